// Window 3: name, author, description, group and file of the selected entry,
// with its stored facts and their refresh.
#include <string>

#include "sources/catalog_paths.h"
#include "sources/file_facts.h"
#include "sources/file_types.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/texts.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main/details.h"
#include "ui/main/ids.h"
#include "ui/main/main_window.h"
#include "ui/main/views.h"

namespace qk {
namespace {

// The edited entry is always the selected one; the main window is disabled
// while the dialog is open, so the selection cannot change meanwhile.
CatalogEntry* selectedEntry(Catalog& catalog) {
  // findEntry positions the entries' cursor, and currentElement reads the entry under it. Nothing
  // may move the cursor between the two calls. The result is null when the selected index names no
  // entry.
  if (!findEntry(catalog, catalog.selectedEntryIndex)) return nullptr;
  return catalog.entries.currentElement();
}

// Shows the same facts as the main details panel but without name and author, since this dialog
// has edit fields for those.
std::string infoText(const CatalogEntry& entry) {
  return kLocationLabel + entry.location + "\n\n" + kTypeLabel +
         typeDisplayName(entry.typeCode) + "\n" + kDateLabel + formatDate(kDateMask, entry.modified) + "\n" +
         kLinesLabel + std::to_string(entry.lineCount) + "\n";
}

bool fileCanBeOpened(System& system, const std::string& location) {
  return system.openForReading(location) != nullptr;
}

// Because rows are groupIds, selecting row groupId selects the entry's group. With -1 or an id
// naming no group, the list has no selection, and applyEdits then keeps the group.
void fillGroupChoice(Program& program, int32_t groupId) {
  insertGroupRows(program.gui, kEditGroup, program.catalog);
  if (groupId != -1 && findGroup(program.catalog, groupId)) {
    program.gui.selectRow(kEditGroup, groupId);
  }
}

void refreshFacts(Program& program) {
  Catalog& catalog = program.catalog;
  // Each message refreshEntry returns gets its own box. Afterwards the info panel is rewritten
  // from the entry as it now stands.
  for (const std::string& message :
       refreshEntry(program.system, catalog, catalog.selectedEntryIndex)) {
    program.gui.messageBox(kRefreshMessageTitle, message);
  }
  if (CatalogEntry* entry = selectedEntry(catalog)) program.gui.setText(kEditInfo, infoText(*entry));
}

void applyEdits(Program& program, CatalogEntry& entry) {
  Gui& gui = program.gui;
  Catalog& catalog = program.catalog;
  const std::string name = gui.text(kEditName);
  // An emptied name or author field keeps the old value, while an emptied description clears the
  // stored one.
  if (!name.empty()) entry.name = name;
  const std::string author = gui.text(kEditAuthor);
  if (!author.empty()) entry.author = author;
  entry.description = gui.text(kEditDescription);
  // A pending path can only come from the "..." button here. It is stored via makeRelativeLocation
  // against the catalog's base directory.
  if (!catalog.pendingFilePath.empty()) {
    entry.location = makeRelativeLocation(catalog.baseDirectory, catalog.pendingFilePath);
  }
  // Rows are groupIds; without a chosen row the entry keeps its group.
  const int groupRow = gui.selectedRow(kEditGroup);
  if (groupRow != -1) entry.groupId = groupRow;
}

void confirmEdit(Program& program) {
  // Without a selected entry, OK still clears the path, rebuilds the views and closes. The details
  // panel is re-shown so the main window reflects the edits.
  if (CatalogEntry* entry = selectedEntry(program.catalog)) applyEdits(program, *entry);
  program.catalog.pendingFilePath.clear();
  rebuildViews(program);
  showEntryDetails(program, program.catalog.selectedEntryIndex);
  closeDialog(program, kEditWindow);
}

void cancelEdit(Program& program) {
  program.catalog.pendingFilePath.clear();
  closeDialog(program, kEditWindow);
}

}  // namespace

void openEditDialog(Program& program) {
  Gui& gui = program.gui;
  // The entry is copied before the window opens, so the controls' initial texts come from this
  // snapshot.
  CatalogEntry* found = selectedEntry(program.catalog);
  if (found == nullptr) return;
  const CatalogEntry entry = *found;
  // A missing entry or a window that cannot open returns before disableMainWindow, so the main
  // window is never left disabled.
  if (!gui.openDialogWindow(kEditWindow, kEditDialogTitle, 515, 340, kMainWindow)) {
    return;
  }
  createControls(gui, kEditWindow,
                 {
                     {kEditName, ControlKind::SingleLineEdit, {5, 5, 250, 20}, entry.name},
                     {kEditChooseFile, ControlKind::PushButton, {255, 5, 50, 20}, "..."},
                     {kEditAuthor, ControlKind::SingleLineEdit, {5, 30, 250, 20}, entry.author},
                     {kEditAuthorLabel, ControlKind::StaticText, {260, 32, 30, 16}, kAuthorCaption},
                     {kEditDescription, ControlKind::MultiLineEdit, {5, 55, 300, 280},
                      entry.description},
                 });
  // Another file is offered only for an entry whose file cannot be opened.
  if (fileCanBeOpened(program.system, entry.location)) gui.enableControl(kEditChooseFile, false);
  // Controls are created in batches so that each step needing a control runs once that control
  // exists: disabling "..." above, filling the group list below.
  createControls(gui, kEditWindow,
                 {
                     {kEditInfo, ControlKind::SunkenStaticText, {310, 5, 200, 205}, infoText(entry)},
                     {kEditRefresh, ControlKind::PushButton, {360, 210, 100, 20}, kRefreshText},
                     {kEditGroup, ControlKind::DropDownList, {310, 240, 200, 20}, ""},
                 });
  fillGroupChoice(program, entry.groupId);
  createControls(gui, kEditWindow,
                 {
                     {kEditCancel, ControlKind::PushButton, {360, 315, 100, 20}, kCancelText},
                     {kEditOk, ControlKind::PushButton, {360, 290, 100, 20}, kOkText},
                 });
  disableMainWindow(program);
}

bool handleEditDialogControl(Program& program, int control) {
  switch (control) {
    case kEditChooseFile:
      chooseSourceFile(program, kEditName);
      return true;
    case kEditRefresh:
      refreshFacts(program);
      return true;
    case kEditCancel:
      cancelEdit(program);
      return true;
    case kEditOk:
      confirmEdit(program);
      return true;
    default:
      // Any other number is claimed only if it lies from kEditName to kEditOk.
      return control >= kEditName && control <= kEditOk;
  }
}

}  // namespace qk
