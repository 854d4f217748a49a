/*
 * Creates the main window's controls from fixed tables, places them again on each size change,
 * switches the three views per tab and ends dialogs. createMainControls must run before
 * layoutMainWindow, which only moves existing controls. The rectangles in the tables hold until
 * the first layout replaces them with placements().
 */
#include "ui/main/main_window.h"

#include <string>
#include <vector>

#include "ui/main/ids.h"
#include "ui/main/texts.h"

namespace qk {

namespace {

// Background of the read-only description control, set once in create().
constexpr uint32_t kDescriptionBackground = rgb(235, 235, 228);

struct MainControlLayout {
  int control;
  ControlKind kind;
  Rect where;
  const char* text;
};

// Controls 1 to 10 and 12, created before the tab strip.
const MainControlLayout kViewControls[] = {
    {kLibraryFrame, ControlKind::GroupBox, {5, 5, 300, 400}, kLibraryFrameText},
    {kNameList, ControlKind::ListBox, {15, 30, 280, 375}, ""},
    {kDetailsText, ControlKind::StaticText, {315, 15, 200, 205}, ""},
    {kDescriptionText, ControlKind::ReadOnlyMultiLineEdit, {315, 225, 200, 180}, ""},
    {kAddButton, ControlKind::PushButton, {5, 410, 75, 20}, kAddButtonText},
    {kEditButton, ControlKind::PushButton, {80, 410, 75, 20}, kEditButtonText},
    {kDeleteButton, ControlKind::PushButton, {155, 410, 75, 20}, kDeleteButtonText},
    {kEditorButton, ControlKind::PushButton, {230, 410, 75, 20}, kEditorButtonText},
    {kGroupTree, ControlKind::TreeView, {15, 20, 280, 375}, ""},
    {kFolderTree, ControlKind::TreeView, {15, 20, 280, 375}, ""},
    {kGroupsButton, ControlKind::PushButton, {465, 412, 50, 20}, "..."},
};

// The tab strip is created on its own so that its tabs can be inserted and the start view chosen
// between the two tables.
const MainControlLayout kTabStrip = {kViewTabs, ControlKind::TabStrip, {315, 410, 150, 20}, ""};
const char* const kTabTexts[] = {kListTabText, kGroupTabText, kFolderTabText};

// Controls 13 to 15, created after the tab strip has its tab.
const MainControlLayout kLaterButtons[] = {
    {kOptionsButton, ControlKind::PushButton, {305, 410, 75, 20}, kOptionsButtonText},
    {kAutosaveButton, ControlKind::PushButton, {305, 410, 75, 20}, kAutosaveButtonText},
    {kAboutButton, ControlKind::PushButton, {-1, -1, -1, -1}, "?"},
};

// The two trees and the groups button start hidden, and showViewForTab then shows whichever the
// start tab needs.
bool startsHidden(int control) {
  return control == kGroupTree || control == kFolderTree || control == kGroupsButton;
}

void create(Gui& gui, const MainControlLayout& layout) {
  gui.createControl(kMainWindow, layout.control, layout.kind, layout.where, layout.text);
  if (layout.control == kDescriptionText) {
    gui.setText(kDescriptionText, "");
    gui.setControlBackground(kDescriptionText, kDescriptionBackground);
  }
  if (startsHidden(layout.control)) gui.showControl(layout.control, false);
}

struct Placement {
  int control;
  Rect where;
};

// The layout table for a client size of w x h.
std::vector<Placement> placements(int w, int h) {
  // Example for a client size of 520 x 440: the view rectangle is {15, 40, 280, 355}, the frame is
  // {5, 5, 300, 400}, details start at x 315, and the description is 180 high.
  const Rect view{15, 40, w - 240, h - 85};
  return {
      {kLibraryFrame, {5, 5, w - 220, h - 40}},
      {kNameList, view},
      {kGroupTree, view},
      {kFolderTree, view},
      {kDetailsText, {w - 205, 15, 200, 205}},
      {kDescriptionText, {w - 205, 225, 200, h - 260}},
      {kAddButton, {5, h - 30, 75, 20}},
      {kEditButton, {80, h - 30, 75, 20}},
      {kDeleteButton, {155, h - 30, 75, 20}},
      {kEditorButton, {230, h - 30, 75, 20}},
      {kViewTabs, {15, 20, 150, 20}},
      {kGroupsButton, {w - 275, 20, 50, 20}},
      {kOptionsButton, {305, h - 30, 75, 20}},
      {kAutosaveButton, {380, h - 30, 75, 20}},
      {kAboutButton, {w - 25, h - 30, 20, 20}},
  };
}

}  // namespace

void createMainControls(Program& program) {
  Gui& gui = program.gui;
  for (const MainControlLayout& layout : kViewControls) create(gui, layout);
  create(gui, kTabStrip);
  for (int tab = 0; tab < 3; ++tab) gui.insertRow(kViewTabs, tab, kTabTexts[tab]);
  gui.selectRow(kViewTabs, program.options.opt_stdtab);
  showViewForTab(program, program.options.opt_stdtab);
  // Options and autosave share one initial rectangle and About starts at -1s, so only
  // layoutMainWindow separates them.
  for (const MainControlLayout& layout : kLaterButtons) create(gui, layout);
}

void layoutMainWindow(Program& program) {
  Gui& gui = program.gui;
  // Height and width are corrected separately, and the size is read again after each change so the
  // placements use the size actually in effect.
  TextSize size = gui.clientSize(kMainWindow);
  if (size.height < kMainMinHeight) {
    gui.setClientSize(kMainWindow, size.width, kMainMinHeight);
    size = gui.clientSize(kMainWindow);
  }
  if (size.width < kMainMinWidth) {
    gui.setClientSize(kMainWindow, kMainMinWidth, size.height);
    size = gui.clientSize(kMainWindow);
  }
  // Every listed control is moved, hidden ones included, so a view shown later already has its
  // place.
  for (const Placement& placement : placements(size.width, size.height))
    gui.moveControl(placement.control, placement.where);
}

void showViewForTab(Program& program, int tab) {
  // Out-of-range tabs change nothing. After createMainControls, a bad opt_stdtab leaves the list
  // visible and the trees hidden.
  if (tab < 0 || tab > 2) return;
  Gui& gui = program.gui;
  gui.showControl(kNameList, tab == 0);
  gui.showControl(kGroupTree, tab == 1);
  gui.showControl(kFolderTree, tab == 2);
  // The groups button is visible only on the group tab.
  gui.showControl(kGroupsButton, tab == 1);
}

void closeDialog(Program& program, int window) {
  // A request to close the main window through this step is ignored.
  if (window == kMainWindow) return;
  Gui& gui = program.gui;
  gui.enableWindow(kMainWindow, true);
  // Only windows 2 and 3 are owned by the main window; the groups and options dialogs open with
  // owner 0.
  if (window == kAddWindow || window == kEditWindow) gui.activateWindow(kMainWindow);
  gui.destroyWindow(window);
}

}  // namespace qk
