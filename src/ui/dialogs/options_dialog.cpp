// Window 5: the six preferences, taken over on OK.
#include <cstdint>

#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/texts.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main/ids.h"
#include "ui/main/main_window.h"

namespace qk {
namespace {


// The groups, then " [Keine Gruppe]" as the last row, which stands for -1. A
// default group that names no row leaves the list without a selection.
void fillDefaultGroupChoice(Program& program) {
  Gui& gui = program.gui;
  const int groupCount = insertGroupRows(gui, kOptionsGroup, program.catalog);
  gui.insertRow(kOptionsGroup, groupCount, kNoGroupRow);
  const int32_t defaultGroup = program.options.opt_stdgruppe;
  // Example with 3 groups: rows 0 to 2 are the groups and row 3 is the no-group row. A default of
  // -1 selects row 3, and a default of 1 selects row 1.
  gui.selectRow(kOptionsGroup, defaultGroup == -1 ? groupCount : defaultGroup);
}

void fillDefaultViewChoice(Gui& gui, int tab) {
  // Row numbers are the tab numbers 0 to 2 that showViewForTab takes, so the selected row is
  // stored as opt_stdtab directly.
  gui.insertRow(kOptionsTab, 0, kListViewRow);
  gui.insertRow(kOptionsTab, 1, kGroupViewRow);
  gui.insertRow(kOptionsTab, 2, kFolderViewRow);
  gui.selectRow(kOptionsTab, tab);
}

void takeOverOptions(Program& program) {
  Gui& gui = program.gui;
  Options& options = program.options;
  // Check states and the selected tab row are narrowed to int8_t and stored as they are.
  options.opt_ungroupnode = static_cast<int8_t>(gui.checkState(kOptionsUngroupNode));
  options.opt_treeexpand = static_cast<int8_t>(gui.checkState(kOptionsTreeExpand));
  options.opt_stdtab = static_cast<int8_t>(gui.selectedRow(kOptionsTab));
  options.opt_stdautor = gui.text(kOptionsAuthor);
  options.opt_addpattern = gui.text(kOptionsPattern);
  const int groupRow = gui.selectedRow(kOptionsGroup);
  // Only a row for which findGroup finds a group is kept. No selection (-1), or any row naming no
  // group, stores -1.
  options.opt_stdgruppe = findGroup(program.catalog, groupRow) ? groupRow : -1;
  // All values are taken over in one step here. Cancel closes without touching the options.
  closeDialog(program, kOptionsWindow);
}

}  // namespace

void openOptionsDialog(Program& program) {
  Gui& gui = program.gui;
  const Options& options = program.options;
  // Like the groups dialog, this window gets 0 as owner.
  if (!gui.openDialogWindow(kOptionsWindow, kOptionsDialogTitle, 220, 375, 0)) return;
  // Each control gets its initial state right after it is created.
  createControls(gui, kOptionsWindow,
                 {
                     {kOptionsTicksFrame, ControlKind::GroupBox, {5, 5, 210, 65},
                      kTicksFrameText},
                     {kOptionsUngroupNode, ControlKind::CheckBox, {10, 20, 200, 20},
                      kUngroupNodeText},
                 });
  // Any non-zero stored flag shows as checked, and zero as unchecked.
  gui.setCheckState(kOptionsUngroupNode, options.opt_ungroupnode != 0 ? 1 : 0);
  createControls(gui, kOptionsWindow,
                 {{kOptionsTreeExpand, ControlKind::CheckBox, {10, 45, 200, 20},
                   kTreeExpandText}});
  gui.setCheckState(kOptionsTreeExpand, options.opt_treeexpand != 0 ? 1 : 0);
  createControls(gui, kOptionsWindow,
                 {
                     {kOptionsGroupFrame, ControlKind::GroupBox, {5, 75, 210, 45},
                      kDefaultGroupFrameText},
                     {kOptionsGroup, ControlKind::DropDownList, {10, 90, 200, 25}, ""},
                 });
  // The drop-down must exist before fillDefaultGroupChoice inserts rows into it.
  fillDefaultGroupChoice(program);
  createControls(gui, kOptionsWindow,
                 {
                     {kOptionsTabFrame, ControlKind::GroupBox, {5, 125, 210, 45},
                      kDefaultViewFrameText},
                     {kOptionsTab, ControlKind::DropDownList, {10, 140, 200, 20}, ""},
                 });
  fillDefaultViewChoice(gui, options.opt_stdtab);
  createControls(gui, kOptionsWindow,
                 {
                     {kOptionsAuthorFrame, ControlKind::GroupBox, {5, 175, 210, 45},
                      kDefaultAuthorFrameText},
                     {kOptionsAuthor, ControlKind::SingleLineEdit, {10, 190, 200, 20},
                      options.opt_stdautor},
                     {kOptionsPatternFrame, ControlKind::GroupBox, {5, 225, 210, 120},
                      kPatternFrameText},
                     {kOptionsPattern, ControlKind::MultiLineEdit, {10, 240, 200, 100},
                      options.opt_addpattern},
                     {kOptionsOk, ControlKind::PushButton, {5, 350, 75, 20}, kOkText},
                     {kOptionsCancel, ControlKind::PushButton, {140, 350, 75, 20}, kCancelText},
                 });
  disableMainWindow(program);
}

bool handleOptionsDialogControl(Program& program, int control) {
  switch (control) {
    case kOptionsOk:
      takeOverOptions(program);
      return true;
    case kOptionsCancel:
      closeDialog(program, kOptionsWindow);
      return true;
    default:
      // OK and Cancel have cases of their own. Other numbers are claimed only from
      // kOptionsTicksFrame to kOptionsPattern.
      return control >= kOptionsTicksFrame && control <= kOptionsPattern;
  }
}

}  // namespace qk
