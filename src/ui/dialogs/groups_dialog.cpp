// Window 4: creating, renaming and deleting groups. Rows of list 301 are
// groupIds.
#include <string>

#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/texts.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main/ids.h"
#include "ui/main/main_window.h"
#include "ui/main/views.h"

namespace qk {
namespace {

// The list is cleared first because insertGroupRows only inserts. Refilling after each change
// keeps rows equal to the current groupIds.
void fillGroupList(Program& program) {
  program.gui.clearRows(kGroupsList);
  insertGroupRows(program.gui, kGroupsList, program.catalog);
}

// The rename field, the rename button and the delete button act on the selected group, so they are
// enabled only while one is selected.
void enableRenameAndDelete(Gui& gui, bool enabled) {
  gui.enableControl(kGroupsRenameName, enabled);
  gui.enableControl(kGroupsRename, enabled);
  gui.enableControl(kGroupsDelete, enabled);
}

void endRenameAndDelete(Gui& gui) {
  gui.setText(kGroupsRenameName, "");
  enableRenameAndDelete(gui, false);
}

// Copies the selected group's current name into the rename field and enables renaming and
// deleting. A row naming no group changes nothing.
void selectGroup(Program& program) {
  const int row = program.gui.selectedRow(kGroupsList);
  if (row == -1 || !findGroup(program.catalog, row)) return;
  program.gui.setText(kGroupsRenameName, program.catalog.groups.currentElement()->name);
  enableRenameAndDelete(program.gui, true);
}

// An empty name adds nothing. Otherwise the new-name field is cleared and the list refilled so the
// new row appears.
void createGroup(Program& program) {
  const std::string name = program.gui.text(kGroupsNewName);
  if (name.empty()) return;
  addGroup(program.catalog, name);
  program.gui.setText(kGroupsNewName, "");
  fillGroupList(program);
}

// The field's text is used unchanged, an empty one included. Afterwards the selection ends: the
// field is emptied, the buttons disabled and the list refilled.
void renameGroup(Program& program) {
  const int row = program.gui.selectedRow(kGroupsList);
  if (row == -1) return;
  if (findGroup(program.catalog, row)) {
    program.catalog.groups.currentElement()->name = program.gui.text(kGroupsRenameName);
  }
  endRenameAndDelete(program.gui);
  fillGroupList(program);
}

// The default group of new entries follows the renumbering as the entries
// do: it loses a deleted group, moves down with the groups after it, and a
// number that named no group stays as it is.
void followDeletedGroup(int32_t& defaultGroup, int32_t deleted, int groupsBefore) {
  // Example with 5 groups (0 to 4) and group 2 deleted: a default of 2 becomes -1, 3 becomes 2, 4
  // becomes 3, and 1 stays 1. A default of 7, which names no group, stays 7.
  if (defaultGroup == deleted) {
    defaultGroup = -1;
  } else if (defaultGroup > deleted && defaultGroup < groupsBefore) {
    --defaultGroup;
  }
}

void deleteGroup(Program& program) {
  const int row = program.gui.selectedRow(kGroupsList);
  if (row != -1) {
    // The count is taken before removal because followDeletedGroup needs the old range.
    const int groupsBefore = program.catalog.groups.countElements();
    // The default group follows only when removeGroup reports a removal.
    if (removeGroup(program.catalog, row)) {
      followDeletedGroup(program.options.opt_stdgruppe, row, groupsBefore);
    }
    endRenameAndDelete(program.gui);
    fillGroupList(program);
  }
  // rebuildViews runs even when no row was selected.
  rebuildViews(program);
}

}  // namespace

void openGroupsDialog(Program& program) {
  Gui& gui = program.gui;
  // Unlike windows 2 and 3, this window gets 0 as owner, so closeDialog does not activate the main
  // window for it.
  if (!gui.openDialogWindow(kGroupsWindow, kGroupsDialogTitle, 420, 310, 0)) return;
  createControls(gui, kGroupsWindow,
                 {
                     {kGroupsList, ControlKind::ListBox, {5, 5, 200, 300}, ""},
                     {kGroupsNewName, ControlKind::SingleLineEdit, {215, 5, 150, 20}, ""},
                     {kGroupsNew, ControlKind::PushButton, {365, 5, 50, 20}, kNewGroupText},
                     {kGroupsRenameName, ControlKind::SingleLineEdit, {215, 35, 150, 20}, ""},
                     {kGroupsRename, ControlKind::PushButton, {365, 35, 50, 20}, kRenameGroupText},
                     {kGroupsDelete, ControlKind::PushButton, {265, 65, 100, 20}, kDeleteGroupText},
                     {kGroupsClose, ControlKind::PushButton, {265, 285, 100, 20},
                      kCloseText},
                 });
  // Nothing is selected yet, so the rename and delete controls start disabled.
  enableRenameAndDelete(gui, false);
  fillGroupList(program);
  disableMainWindow(program);
}

bool handleGroupsDialogControl(Program& program, int control) {
  switch (control) {
    case kGroupsList:
      selectGroup(program);
      return true;
    case kGroupsNew:
      createGroup(program);
      return true;
    case kGroupsRename:
      renameGroup(program);
      return true;
    case kGroupsDelete:
      deleteGroup(program);
      return true;
    case kGroupsClose:
      closeDialog(program, kGroupsWindow);
      return true;
    default:
      return control >= kGroupsList && control <= kGroupsClose;
  }
}

}  // namespace qk
