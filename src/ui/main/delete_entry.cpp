/*
 * Removes the selected entry from the catalog in memory, renumbers the remaining entries and
 * rebuilds the views after blanking the details panel.
 */
#include "ui/main/delete_entry.h"

#include "ui/main/ids.h"
#include "ui/main/views.h"

namespace qk {

void deleteSelectedEntry(Program& program) {
  Catalog& catalog = program.catalog;
  if (catalog.selectedEntryIndex == -1) return;
  program.gui.setText(kDetailsText, "");
  program.gui.setText(kDescriptionText, "");
  if (findEntry(catalog, catalog.selectedEntryIndex)) catalog.entries.removeAtCursor();
  // The selection is reset even when findEntry finds no entry.
  catalog.selectedEntryIndex = -1;
  renumberEntries(catalog);
  rebuildViews(program);
}

}  // namespace qk
