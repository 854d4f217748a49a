// The four dialog windows: title, size, owner, centring on the desktop,
// controls in their creation order, and the main window disabled exactly
// while a dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialog_fixture.h"
#include "ui/dialogs/texts.h"

namespace qk::test {
namespace {

// One row per dialog: how to open it, its window number, title, size, owner (0 for none), control
// ids in creation order, and the button that closes it.
struct DialogCase {
  const char* name;
  void (*open)(Program&);
  int window;
  std::string title;
  int width, height, owner;
  std::vector<int> controls;  // in creation order
  int closeButton;
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

const DialogCase kDialogs[] = {
    {"Add", openAddDialog, kAddWindow, kAddDialogTitle, 310, 370, kMainWindow,
     {101, 102, 103, 107, 104, 105, 106}, kAddCancel},
    {"Edit", openEditDialog, kEditWindow, kEditDialogTitle, 515, 340, kMainWindow,
     {201, 202, 203, 204, 205, 206, 207, 208, 209, 210}, kEditCancel},
    {"Groups", openGroupsDialog, kGroupsWindow, kGroupsDialogTitle, 420, 310, 0,
     {301, 302, 303, 304, 305, 306, 307}, kGroupsClose},
    {"Options", openOptionsDialog, kOptionsWindow, kOptionsDialogTitle, 220, 375, 0,
     {401, 402, 403, 404, 405, 406, 407, 408, 409, 412, 413, 410, 411}, kOptionsCancel},
};

class DialogWindowTest : public DialogTest, public ::testing::WithParamInterface<DialogCase> {
 protected:
  DialogWindowTest() {
    // The Edit dialog works on the selected entry, so one is added and selected; its location
    // names a file that is not in the scratch folder.
    CatalogEntry& e = addEntry(program.catalog);
    e.name = "haupt.cpp";
    e.location = dir.file("fehlt.cpp");
    program.catalog.selectedEntryIndex = e.entryIndex;
  }

  // Keeps only this window's controls, in the order the GUI created them.
  std::vector<int> controlsOf(int window) {
    std::vector<int> ids;
    for (int id : gui.creationOrder()) {
      const MemoryGui::Control* c = gui.control(id);
      if (c != nullptr && c->window == window) ids.push_back(id);
    }
    return ids;
  }
};

TEST_P(DialogWindowTest, OpensCentredWithItsControlsAndClosesThroughItsButton) {
  const DialogCase& d = GetParam();
  gui.setDesktopSize({1280, 1024});
  d.open(program);

  const MemoryGui::Window* w = gui.window(d.window);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->dialog);
  EXPECT_EQ(w->title, d.title);
  EXPECT_EQ(w->width, d.width);
  EXPECT_EQ(w->height, d.height);
  EXPECT_EQ(w->owner, d.owner);
  // Centring uses the outer frame size: an outer width of 320 gives (1280 - 320) / 2 = 480.
  EXPECT_EQ(w->outer.left, (1280 - w->outer.width) / 2);
  EXPECT_EQ(w->outer.top, (1024 - w->outer.height) / 2);
  EXPECT_EQ(controlsOf(d.window), d.controls);
  EXPECT_FALSE(gui.isWindowEnabled(kMainWindow));

  press(d.closeButton);
  EXPECT_FALSE(gui.hasWindow(d.window));
  // Closing destroys every control of the dialog as well as the window.
  for (int id : d.controls) EXPECT_FALSE(gui.hasControl(id)) << id;
  EXPECT_TRUE(gui.isWindowEnabled(kMainWindow));
}

TEST_P(DialogWindowTest, WindowThatCannotBeCreatedLeavesTheMainWindowEnabled) {
  const DialogCase& d = GetParam();
  // When window creation fails, the dialog makes no controls and does not disable window 1.
  gui.canCreateWindows = false;
  d.open(program);
  EXPECT_FALSE(gui.hasWindow(d.window));
  EXPECT_TRUE(controlsOf(d.window).empty());
  EXPECT_TRUE(gui.isWindowEnabled(kMainWindow));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogWindowTest, ::testing::ValuesIn(kDialogs), CaseName());

// Every control of the four dialogs with its kind, place and initial text.
// The windows are all open at once here, which the control numbers allow.
TEST_F(DialogTest, ControlsStandWhereTheLayoutPutsThem) {
  struct Placed {
    int control;
    ControlKind kind;
    Rect where;
    std::string text;
  };
  using K = ControlKind;
  // The texts come from the options and the selected entry set up below.
  const Placed layout[] = {
      {101, K::SingleLineEdit, {55, 5, 150, 20}, ""},
      {102, K::PushButton, {205, 5, 50, 20}, "..."},
      {103, K::SingleLineEdit, {90, 30, 100, 20}, "Anna"},
      {107, K::StaticText, {200, 32, 30, 16}, kAuthorCaption},
      {104, K::MultiLineEdit, {5, 55, 300, 280}, ""},
      {105, K::PushButton, {5, 340, 75, 20}, kOkText},
      {106, K::PushButton, {230, 340, 75, 20}, kCancelText},
      {201, K::SingleLineEdit, {5, 5, 250, 20}, "haupt.cpp"},
      {202, K::PushButton, {255, 5, 50, 20}, "..."},
      {203, K::SingleLineEdit, {5, 30, 250, 20}, "Bert"},
      {204, K::StaticText, {260, 32, 30, 16}, kAuthorCaption},
      {205, K::MultiLineEdit, {5, 55, 300, 280}, "zwei\r\nZeilen"},
      {207, K::PushButton, {360, 210, 100, 20}, kRefreshText},
      {208, K::DropDownList, {310, 240, 200, 20}, ""},
      {209, K::PushButton, {360, 315, 100, 20}, kCancelText},
      {210, K::PushButton, {360, 290, 100, 20}, kOkText},
      {301, K::ListBox, {5, 5, 200, 300}, ""},
      {302, K::SingleLineEdit, {215, 5, 150, 20}, ""},
      {303, K::PushButton, {365, 5, 50, 20}, kNewGroupText},
      {304, K::SingleLineEdit, {215, 35, 150, 20}, ""},
      {305, K::PushButton, {365, 35, 50, 20}, kRenameGroupText},
      {306, K::PushButton, {265, 65, 100, 20}, kDeleteGroupText},
      {307, K::PushButton, {265, 285, 100, 20}, kCloseText},
      {401, K::GroupBox, {5, 5, 210, 65}, kTicksFrameText},
      {402, K::CheckBox, {10, 20, 200, 20}, kUngroupNodeText},
      {403, K::CheckBox, {10, 45, 200, 20}, kTreeExpandText},
      {404, K::GroupBox, {5, 75, 210, 45}, kDefaultGroupFrameText},
      {405, K::DropDownList, {10, 90, 200, 25}, ""},
      {406, K::GroupBox, {5, 125, 210, 45}, kDefaultViewFrameText},
      {407, K::DropDownList, {10, 140, 200, 20}, ""},
      {408, K::GroupBox, {5, 175, 210, 45}, kDefaultAuthorFrameText},
      {409, K::SingleLineEdit, {10, 190, 200, 20}, "Anna"},
      {412, K::GroupBox, {5, 225, 210, 120}, kPatternFrameText},
      {413, K::MultiLineEdit, {10, 240, 200, 100}, "|Eigene|*.abc"},
      {410, K::PushButton, {5, 350, 75, 20}, kOkText},
      {411, K::PushButton, {140, 350, 75, 20}, kCancelText},
  };
  program.options.opt_stdautor = "Anna";
  program.options.opt_addpattern = "|Eigene|*.abc";
  CatalogEntry& e = addEntry(program.catalog);
  e.name = "haupt.cpp";
  e.author = "Bert";
  e.description = "zwei\r\nZeilen";
  program.catalog.selectedEntryIndex = e.entryIndex;

  // Each dialog's control ids lie in their own hundred, so all four can be open at once without
  // clashes.
  openAddDialog(program);
  openEditDialog(program);
  openGroupsDialog(program);
  openOptionsDialog(program);
  for (const Placed& p : layout) {
    const MemoryGui::Control* c = gui.control(p.control);
    ASSERT_NE(c, nullptr) << p.control;
    EXPECT_EQ(c->kind, p.kind) << p.control;
    EXPECT_EQ(c->rect, p.where) << p.control;
    EXPECT_EQ(c->text, p.text) << p.control;
  }
  // The info control is checked for kind and place only.
  const MemoryGui::Control* info = gui.control(kEditInfo);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->kind, K::SunkenStaticText);
  EXPECT_EQ(info->rect, (Rect{310, 5, 200, 205}));
}

}  // namespace
}  // namespace qk::test
