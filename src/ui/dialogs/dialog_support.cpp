/*
 * Implements the helpers the dialogs share: control creation from a table, group lists whose rows
 * equal groupIds, the file-open step and disabling the main window. The chosen path is kept in
 * catalog.pendingFilePath, which the add and edit dialogs' OK and cancel steps read and clear.
 */
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/texts.h"

#include "sources/catalog_paths.h"
#include "sources/file_types.h"
#include "ui/main/ids.h"

namespace qk {

void createControls(Gui& gui, int window, const std::vector<ControlLayout>& layouts) {
  for (const ControlLayout& layout : layouts) {
    gui.createControl(window, layout.control, layout.kind, layout.where, layout.text);
  }
}

int insertGroupRows(Gui& gui, int control, Catalog& catalog) {
  for (const CatalogGroup& group : catalog.groups.elements()) {
    gui.insertRow(control, group.groupId, group.name);
  }
  // Returns the count, not the highest row; the options dialog inserts its no-group row at that
  // index.
  return catalog.groups.countElements();
}

void chooseSourceFile(Program& program, int nameControl) {
  // The pattern is read from the options at each choice, so a changed pattern applies to the next
  // file-open dialog.
  const std::string filter = toDialogFilter(buildOpenFilter(program.options.opt_addpattern));
  program.catalog.pendingFilePath = program.gui.chooseFileToOpen(kChooseFileTitle, filter);
  if (!program.catalog.pendingFilePath.empty()) {
    program.gui.setText(nameControl, filePart(program.catalog.pendingFilePath));
  }
}

void disableMainWindow(Program& program) { program.gui.enableWindow(kMainWindow, false); }

}  // namespace qk
