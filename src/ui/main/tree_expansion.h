#pragma once
// Expanding or collapsing a whole tree (controls 9 and 10).
#include "ui/main/program.h"

namespace qk {

// Expands every item, at every depth, then scrolls the first top-level item
// into view. A tree without items does not change.
void expandAllItems(Program& program, int treeControl);
// Collapses the top-level items; the items below them keep their own state.
void collapseAllItems(Program& program, int treeControl);

}  // namespace qk
