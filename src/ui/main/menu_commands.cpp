/*
 * Handles menu items. Four fixed items expand or collapse every node of the group or folder tree.
 * Any other item up to kMenuLastGroupItem is taken as a groupId to assign to the selected entry.
 */
#include "ui/main/menu_commands.h"

#include "ui/main/ids.h"
#include "ui/main/tree_expansion.h"
#include "ui/main/views.h"

namespace qk {

void assignGroupFromMenu(Program& program, int item) {
  Catalog& catalog = program.catalog;
  int32_t groupId = -1;
  // An item matching no group's id assigns -1, taking the entry out of any group. The views are
  // rebuilt even without a selected entry.
  for (const CatalogGroup& group : catalog.groups.elements()) {
    if (group.groupId == item) {
      groupId = group.groupId;
      break;
    }
  }
  if (findEntry(catalog, catalog.selectedEntryIndex))
    catalog.entries.currentElement()->groupId = groupId;
  rebuildViews(program);
}

void handleMenuEvent(Program& program, int item) {
  switch (item) {
    case kMenuGroupExpandAll:
      expandAllItems(program, kGroupTree);
      return;
    case kMenuGroupCollapseAll:
      collapseAllItems(program, kGroupTree);
      return;
    case kMenuFolderExpandAll:
      expandAllItems(program, kFolderTree);
      return;
    case kMenuFolderCollapseAll:
      collapseAllItems(program, kFolderTree);
      return;
    default:
      // Numbers above kMenuLastGroupItem that match no case are ignored.
      if (item <= kMenuLastGroupItem) assignGroupFromMenu(program, item);
      return;
  }
}

}  // namespace qk
