#include "ui/main/tree_expansion.h"

namespace qk {

namespace {

// Walks a tree's visible items from its first top-level item, opening or
// closing each before moving past it, then scrolls that first item into
// view.
template <typename Step>
void walkVisibleItems(Gui& gui, int tree, Step step) {
  const int first = gui.firstRootRow(tree);
  if (first == -1) return;
  for (int row = first; row != -1; row = gui.nextVisibleRow(tree, row)) step(row);
  gui.ensureRowVisible(tree, first);
}

}  // namespace

void expandAllItems(Program& program, int treeControl) {
  Gui& gui = program.gui;
  walkVisibleItems(gui, treeControl, [&](int row) { gui.expandRow(treeControl, row); });
}

void collapseAllItems(Program& program, int treeControl) {
  Gui& gui = program.gui;
  walkVisibleItems(gui, treeControl, [&](int row) { gui.collapseRow(treeControl, row); });
}

}  // namespace qk
