// Window 2: a new entry from a file chosen in the file-open dialog.
#include "sources/new_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/texts.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main/ids.h"
#include "ui/main/main_window.h"
#include "ui/main/views.h"

namespace qk {
namespace {

// Commits the add dialog only when both the name field and pendingFilePath are non-empty.
// Otherwise a message box appears and the dialog stays open with any chosen path kept.
// chooseSourceFile fills the name from the chosen file, but the user can clear it again.
void addChosenFile(Program& program) {
  Gui& gui = program.gui;
  Catalog& catalog = program.catalog;
  if (gui.text(kAddName).empty() || catalog.pendingFilePath.empty()) {
    gui.messageBox(kAddMessageTitle, kNoFileMessage);
    return;
  }
  NewEntryChoices choices;
  choices.name = gui.text(kAddName);
  choices.description = gui.text(kAddDescription);
  choices.author = gui.text(kAddAuthor);
  // New entries go to the default group from the options. That value can be -1, which the options
  // dialog stores for no group.
  choices.groupId = program.options.opt_stdgruppe;
  addNewEntry(program.system, catalog, catalog.baseDirectory, catalog.pendingFilePath, choices);

  // Views are rebuilt before the path is cleared and the dialog closed. The path must be cleared
  // because the edit dialog treats a non-empty pendingFilePath as a new file for its entry.
  rebuildViews(program);
  catalog.pendingFilePath.clear();
  closeDialog(program, kAddWindow);
}

// Cancel drops any chosen path for the same reason. closeDialog then re-enables the main window.
void cancelAdd(Program& program) {
  program.catalog.pendingFilePath.clear();
  closeDialog(program, kAddWindow);
}

}  // namespace

void openAddDialog(Program& program) {
  Gui& gui = program.gui;
  // Window 2 is owned by the main window. If it cannot be opened, nothing is created and the main
  // window stays enabled.
  if (!gui.openDialogWindow(kAddWindow, kAddDialogTitle, 310, 370, kMainWindow)) {
    return;
  }
  // The author field starts with the default author from the options. The name field stays empty
  // until a file is chosen.
  createControls(gui, kAddWindow,
                 {
                     {kAddName, ControlKind::SingleLineEdit, {55, 5, 150, 20}, ""},
                     {kAddChooseFile, ControlKind::PushButton, {205, 5, 50, 20}, "..."},
                     {kAddAuthor, ControlKind::SingleLineEdit, {90, 30, 100, 20},
                      program.options.opt_stdautor},
                     {kAddAuthorLabel, ControlKind::StaticText, {200, 32, 30, 16}, kAuthorCaption},
                     {kAddDescription, ControlKind::MultiLineEdit, {5, 55, 300, 280}, ""},
                     {kAddOk, ControlKind::PushButton, {5, 340, 75, 20}, kOkText},
                     {kAddCancel, ControlKind::PushButton, {230, 340, 75, 20}, kCancelText},
                 });
  disableMainWindow(program);
}

bool handleAddDialogControl(Program& program, int control) {
  switch (control) {
    case kAddChooseFile:
      chooseSourceFile(program, kAddName);
      return true;
    case kAddOk:
      addChosenFile(program);
      return true;
    case kAddCancel:
      cancelAdd(program);
      return true;
    default:
      // Any other number is claimed for this window only if it lies from kAddName to
      // kAddAuthorLabel, and such controls get no handler.
      return control >= kAddName && control <= kAddAuthorLabel;
  }
}

}  // namespace qk
