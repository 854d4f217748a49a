#pragma once
// What a chosen popup-menu item does: expand or collapse a tree, or put the
// selected entry into a group.
#include "ui/main/program.h"

namespace qk {

// The menu event of an item id: 64996 to 64999 expand or collapse a tree,
// ids of 64994 and below assign a group, other ids do nothing.
void handleMenuEvent(Program& program, int item);

// Puts the selected entry into the group with this id, or into none when no
// group has it ("[Keine Gruppe]"), then rebuilds the views.
void assignGroupFromMenu(Program& program, int item);

}  // namespace qk
