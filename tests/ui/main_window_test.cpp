/*
 * Checks the main window that openMainWindow builds on the in-memory GUI: which controls it
 * creates, in what order, where they sit and which are visible, and which view the start tab
 * shows. It also covers how layoutMainWindow places the controls at the minimum size and at a
 * larger size, and how a window shrunk below the minimum is pushed back. Finally it checks the
 * folder tree's menu and the order of window calls closeDialog makes for each dialog. The
 * fixture's open sets opt_stdtab before the window is built so the start view follows it; tests
 * that try several start values build a fresh ProgramFixture for each case.
 */
#include "ui/main/main_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "ui/main/ids.h"
#include "ui/main/texts.h"

namespace qk {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  // The default value 1 opens the window on the group view.
  void open(int stdtab = 1) {
    f.program.options.opt_stdtab = static_cast<int8_t>(stdtab);
    f.openMainWindow();
  }
  bool visible(int control) { return f.control(control).visible; }
  test::ProgramFixture f;
};

// One control's expected kind, rectangle, text and visibility right after creation.
struct Created {
  int control;
  ControlKind kind;
  Rect where;
  std::string text;
  bool visible;
};

// The window is opened on tab 0, the list view, so both trees and the "..." button start hidden.
// The expected list is in creation order, which is why control 12 precedes 11. Control 15 starts
// with a -1 rectangle; layout places it later.
TEST_F(MainWindowTest, CreatesTheFifteenControlsInOrder) {
  open(0);
  const std::vector<Created> expected{
      {1, ControlKind::GroupBox, {5, 5, 300, 400}, kLibraryFrameText, true},
      {2, ControlKind::ListBox, {15, 30, 280, 375}, "", true},
      {3, ControlKind::StaticText, {315, 15, 200, 205}, "", true},
      {4, ControlKind::ReadOnlyMultiLineEdit, {315, 225, 200, 180}, "", true},
      {5, ControlKind::PushButton, {5, 410, 75, 20}, kAddButtonText, true},
      {6, ControlKind::PushButton, {80, 410, 75, 20}, kEditButtonText, true},
      {7, ControlKind::PushButton, {155, 410, 75, 20}, kDeleteButtonText, true},
      {8, ControlKind::PushButton, {230, 410, 75, 20}, kEditorButtonText, true},
      {9, ControlKind::TreeView, {15, 20, 280, 375}, "", false},
      {10, ControlKind::TreeView, {15, 20, 280, 375}, "", false},
      {12, ControlKind::PushButton, {465, 412, 50, 20}, "...", false},
      {11, ControlKind::TabStrip, {315, 410, 150, 20}, "", true},
      {13, ControlKind::PushButton, {305, 410, 75, 20}, kOptionsButtonText, true},
      {14, ControlKind::PushButton, {305, 410, 75, 20}, kAutosaveButtonText, true},
      {15, ControlKind::PushButton, {-1, -1, -1, -1}, "?", true},
  };
  // The ids are collected in list order and then compared with the GUI's recorded creation order.
  std::vector<int> order;
  for (const Created& c : expected) {
    order.push_back(c.control);
    const MemoryGui::Control& made = f.control(c.control);
    EXPECT_EQ(made.window, kMainWindow) << c.control;
    EXPECT_EQ(made.kind, c.kind) << c.control;
    EXPECT_EQ(made.rect, c.where) << c.control;
    EXPECT_EQ(made.text, c.text) << c.control;
    EXPECT_EQ(made.visible, c.visible) << c.control;
  }
  EXPECT_EQ(f.gui.creationOrder(), order);
  EXPECT_TRUE(f.control(kDescriptionText).hasBackground);
  EXPECT_EQ(f.control(kDescriptionText).background, rgb(235, 235, 228));
  // The tab strip's rows 0, 1 and 2 are the values opt_stdtab selects.
  EXPECT_EQ(f.control(kViewTabs).rows, (std::vector<std::string>{"Standart", "Gruppe", "Ordner"}));
}

// The value 7 lies outside the three tabs and falls back to tab 0 with the name list shown. The
// groups button is visible only together with the group tree.
TEST_F(MainWindowTest, TheStartTabDecidesWhatIsVisible) {
  struct Case {
    int stdtab, selectedTab;
    bool list, groups, folders, groupsButton;
  };
  for (Case c : {Case{0, 0, true, false, false, false}, Case{1, 1, false, true, false, true},
                 Case{2, 2, false, false, true, false}, Case{7, 0, true, false, false, false}}) {
    test::ProgramFixture fresh;
    fresh.program.options.opt_stdtab = static_cast<int8_t>(c.stdtab);
    fresh.openMainWindow();
    SCOPED_TRACE("opt_stdtab " + std::to_string(c.stdtab));
    EXPECT_EQ(fresh.gui.selectedRow(kViewTabs), c.selectedTab);
    EXPECT_EQ(fresh.control(kNameList).visible, c.list);
    EXPECT_EQ(fresh.control(kGroupTree).visible, c.groups);
    EXPECT_EQ(fresh.control(kFolderTree).visible, c.folders);
    EXPECT_EQ(fresh.control(kGroupsButton).visible, c.groupsButton);
  }
}

// showViewForTab acts only on 0 to 2. After it switches to tab 1, the values 3 and -1 leave the
// group view and its button as they were.
TEST_F(MainWindowTest, ShowViewForTabLeavesOtherNumbersAlone) {
  open(2);
  showViewForTab(f.program, 1);
  EXPECT_TRUE(visible(kGroupTree));
  EXPECT_TRUE(visible(kGroupsButton));
  EXPECT_FALSE(visible(kFolderTree));
  showViewForTab(f.program, 3);
  showViewForTab(f.program, -1);
  EXPECT_FALSE(visible(kNameList));
  EXPECT_TRUE(visible(kGroupTree));
  EXPECT_TRUE(visible(kGroupsButton));
}

struct Placed {
  int control;
  Rect where;
};

// At the minimum client size, layout moves the list and both trees down to y 40, and the tab strip
// moves into the frame at (15, 20). Control 14 moves to the right of 13, and control 15 gets a 20
// by 20 box at the bottom right.
TEST_F(MainWindowTest, LayoutAt520x440) {
  open();
  layoutMainWindow(f.program);
  for (Placed p :
       {Placed{1, {5, 5, 300, 400}}, Placed{2, {15, 40, 280, 355}}, Placed{9, {15, 40, 280, 355}},
        Placed{10, {15, 40, 280, 355}}, Placed{3, {315, 15, 200, 205}},
        Placed{4, {315, 225, 200, 180}}, Placed{5, {5, 410, 75, 20}}, Placed{6, {80, 410, 75, 20}},
        Placed{7, {155, 410, 75, 20}}, Placed{8, {230, 410, 75, 20}}, Placed{12, {245, 20, 50, 20}},
        Placed{11, {15, 20, 150, 20}}, Placed{13, {305, 410, 75, 20}},
        Placed{14, {380, 410, 75, 20}}, Placed{15, {495, 410, 20, 20}}})
    EXPECT_EQ(f.control(p.control).rect, p.where) << p.control;
}

// The frame grows with the window by width-220 and height-40, giving 580 by 560 here. The details
// text keeps width 200 at x = width-205, the description's height becomes height-260, and the
// bottom buttons sit at y = height-30.
TEST_F(MainWindowTest, LayoutAt800x600) {
  open();
  f.gui.resizeByUser(kMainWindow, 800, 600);
  layoutMainWindow(f.program);
  for (Placed p :
       {Placed{1, {5, 5, 580, 560}}, Placed{2, {15, 40, 560, 515}}, Placed{10, {15, 40, 560, 515}},
        Placed{3, {595, 15, 200, 205}}, Placed{4, {595, 225, 200, 340}},
        Placed{5, {5, 570, 75, 20}}, Placed{12, {525, 20, 50, 20}}, Placed{14, {380, 570, 75, 20}},
        Placed{15, {775, 570, 20, 20}}})
    EXPECT_EQ(f.control(p.control).rect, p.where) << p.control;
}

// Each dimension below the minimum of 520 by 440 is raised to it, and each correction leaves one
// more size event queued. 300 by 200 corrects both dimensions and leaves 2 events, 700 by 300 and
// 400 by 500 leave one each, and the exact minimum leaves none.
TEST_F(MainWindowTest, TooSmallSpringsBackWithOneMoreSizeEventPerCorrection) {
  struct Case {
    int width, height;
    TextSize after;
    size_t sizeEvents;
  };
  for (Case c : {Case{300, 200, {520, 440}, 2}, Case{700, 300, {700, 440}, 1},
                 Case{400, 500, {520, 500}, 1}, Case{520, 440, {520, 440}, 0}}) {
    test::ProgramFixture fresh;
    fresh.openMainWindow();
    fresh.gui.resizeByUser(kMainWindow, c.width, c.height);
    // waitEvent consumes the user's own resize event first, so pendingEvents counts only what
    // layout adds.
    fresh.gui.waitEvent();
    layoutMainWindow(fresh.program);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TextSize size = fresh.gui.clientSize(kMainWindow);
    EXPECT_EQ(size.width, c.after.width);
    EXPECT_EQ(size.height, c.after.height);
    EXPECT_EQ(fresh.gui.pendingEvents(), c.sizeEvents);
    // The about button follows the corrected size, placed 25 from the right edge and 30 from the
    // bottom.
    EXPECT_EQ(fresh.control(kAboutButton).rect,
              (Rect{c.after.width - 25, c.after.height - 30, 20, 20}));
  }
}

TEST_F(MainWindowTest, FolderTreeMenuHasItsTwoItems) {
  open();
  const std::vector<MemoryGui::MenuItem>* menu = f.gui.menu(kFolderTreeMenu);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->size(), 2u);
  EXPECT_EQ((*menu)[0].id, 64998);
  EXPECT_EQ((*menu)[0].text, kExpandAllText);
  EXPECT_EQ((*menu)[1].id, 64999);
  EXPECT_EQ((*menu)[1].text, kCollapseAllText);
}

// closeDialog always enables the main window before destroying the dialog. The main window is
// activated in between only for dialogs opened with it as owner; owner 0 leaves no window active.
TEST_F(MainWindowTest, ClosingADialogEnablesTheMainWindowFirst) {
  open();
  using Call = MemoryGui::WindowCall;
  struct Case {
    int window, owner, activeAfter;
    std::vector<Call> calls;
  };
  const Case cases[] = {
      {kAddWindow, kMainWindow, kMainWindow,
       {{Call::Enable, kMainWindow}, {Call::Activate, kMainWindow}, {Call::Destroy, kAddWindow}}},
      {kEditWindow, kMainWindow, kMainWindow,
       {{Call::Enable, kMainWindow}, {Call::Activate, kMainWindow}, {Call::Destroy, kEditWindow}}},
      {kGroupsWindow, 0, 0, {{Call::Enable, kMainWindow}, {Call::Destroy, kGroupsWindow}}},
      {kOptionsWindow, 0, 0, {{Call::Enable, kMainWindow}, {Call::Destroy, kOptionsWindow}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(f.gui.openDialogWindow(c.window, "Dialog", 200, 100, c.owner));
    // The main window is disabled here as an open dialog leaves it, so the check can see
    // closeDialog enable it again.
    f.gui.enableWindow(kMainWindow, false);
    // Only the calls closeDialog makes are compared: the list is sliced from this count onwards.
    const size_t before = f.gui.windowCalls().size();
    closeDialog(f.program, c.window);
    const std::vector<Call> calls(f.gui.windowCalls().begin() + static_cast<std::ptrdiff_t>(before),
                                  f.gui.windowCalls().end());
    EXPECT_EQ(calls, c.calls) << c.window;
    EXPECT_FALSE(f.gui.hasWindow(c.window)) << c.window;
    EXPECT_TRUE(f.gui.isWindowEnabled(kMainWindow)) << c.window;
    EXPECT_EQ(f.gui.activeWindow(), c.activeAfter) << c.window;
  }
  const size_t before = f.gui.windowCalls().size();
  // Passing the main window itself makes no window call at all and leaves the window open.
  closeDialog(f.program, kMainWindow);
  EXPECT_TRUE(f.gui.hasWindow(kMainWindow));
  EXPECT_EQ(f.gui.windowCalls().size(), before);
}

}  // namespace
}  // namespace qk
