/*
 * Builds the program's two popup menus. The folder tree's menu is made once and keeps its two
 * fixed commands. The group tree's menu is destroyed and built anew each time it is shown, so it
 * lists the current groups and checks the group of the entry that was right-clicked. If creating a
 * menu fails, it is left unbuilt and nothing is shown.
 */
#include "ui/main/popup_menus.h"

#include <vector>

#include "ui/main/ids.h"
#include "ui/main/texts.h"

namespace qk {

namespace {

// The groupId of the entry with this index; -1 when there is none.
int32_t groupOfEntry(Catalog& catalog, int32_t entryIndex) {
  // findEntry leaves the entry current, and the next line reads it through the list's cursor.
  if (!findEntry(catalog, entryIndex)) return -1;
  return catalog.entries.currentElement()->groupId;
}

void appendGroupMenuItems(Program& program, int32_t checkedGroup) {
  Gui& gui = program.gui;
  gui.appendMenuItem(kGroupTreeMenu, kMenuGroupExpandAll, kExpandAllText, false);
  gui.appendMenuItem(kGroupTreeMenu, kMenuGroupCollapseAll, kCollapseAllText, false);
  gui.appendMenuSeparator(kGroupTreeMenu);
  // Each group is appended with its groupId as the menu item id. Only the entry's own group gets
  // the check mark.
  gui.appendMenuSeparator(kGroupTreeMenu);
  gui.appendMenuItem(kGroupTreeMenu, kMenuGroupsHeading, kGroupsHeadingText, false);
  // The heading is greyed, so it labels the group list and cannot be chosen.
  gui.greyMenuItem(kGroupTreeMenu, kMenuGroupsHeading);
  const std::vector<CatalogGroup>& groups = program.catalog.groups.elements();
  for (const CatalogGroup& group : groups)
    gui.appendMenuItem(kGroupTreeMenu, group.groupId, group.name, group.groupId == checkedGroup);
  gui.appendMenuSeparator(kGroupTreeMenu);
  // The "[Keine Gruppe]" item's id is the number of groups; with three groups its id is 3. It is
  // never checked.
  gui.appendMenuItem(kGroupTreeMenu, static_cast<int>(groups.size()), kNoGroupText, false);
}

}  // namespace

void createFolderTreeMenu(Program& program) {
  Gui& gui = program.gui;
  if (!gui.createPopupMenu(kFolderTreeMenu)) return;
  gui.appendMenuItem(kFolderTreeMenu, kMenuFolderExpandAll, kExpandAllText, false);
  gui.appendMenuItem(kFolderTreeMenu, kMenuFolderCollapseAll, kCollapseAllText, false);
}

void showGroupMenu(Program& program, int32_t entryIndex) {
  // Read before the menu is rebuilt. -1, for a missing or ungrouped entry, leaves every group
  // unchecked.
  const int32_t checkedGroup = groupOfEntry(program.catalog, entryIndex);
  Gui& gui = program.gui;
  // A menu from an earlier showing is dropped first, because its groups and check mark may be out
  // of date.
  if (gui.popupMenuExists(kGroupTreeMenu)) gui.destroyPopupMenu(kGroupTreeMenu);
  if (!gui.createPopupMenu(kGroupTreeMenu)) return;
  appendGroupMenuItems(program, checkedGroup);
  gui.showPopupMenu(kGroupTreeMenu, kMainWindow);
}

}  // namespace qk
