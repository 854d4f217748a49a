#pragma once
// The program's two popup menus: menu 1 of the folder tree, made once, and
// menu 3 of the group tree, made anew for every showing.
#include <cstdint>

#include "ui/main/program.h"

namespace qk {

// Popup menu 1 with "Alles Ausklappen" and "Alles Einklappen", created once
// at start-up.
void createFolderTreeMenu(Program& program);

// Builds popup menu 3 for an entry (the two commands, the greyed heading,
// one item per group with a check mark on the entry's group, "[Keine
// Gruppe]") and shows it at the mouse cursor.
void showGroupMenu(Program& program, int32_t entryIndex);

}  // namespace qk
