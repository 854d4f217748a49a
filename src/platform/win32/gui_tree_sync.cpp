// How a tree control catches up with the rows the program gave it. Into an
// empty control every row goes, in an order that names only early items (Wine
// checks each item handle it is given by a search through all items in the
// order they were created). Into a filled control only the difference goes:
// the items that no longer belong are removed, new ones inserted, changed
// texts and images set, and siblings that changed places sorted into order. After the program cleared and refilled the rows, the
// control is then left as a fresh fill leaves it: nothing selected, the first
// item at the top. Expanded states follow last, set so that the control does
// not work out its visible items again for every item.
#include <algorithm>

#include "platform/row_diff.h"
#include "platform/win32/gui_state.h"

namespace qk {
namespace {

// Beyond this many removed and inserted rows (a quarter of the rows, at
// least 2,000), clearing the control and filling it again costs less than
// changing it item by item: under Wine both cost a search per item.
int maxChangedRows(size_t rows) { return std::max(2000, static_cast<int>(rows / 4)); }

LRESULT send(const ControlState& tree, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(tree.hwnd, message, wParam, lParam);
}

void setItemState(const ControlState& tree, HTREEITEM item, bool expanded) {
  TVITEMA change{};
  change.mask = TVIF_HANDLE | TVIF_STATE;
  change.hItem = item;
  change.state = expanded ? TVIS_EXPANDED : 0;
  change.stateMask = TVIS_EXPANDED;
  send(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

HTREEITEM insertItem(const ControlState& tree, const TreeModel::Item& item, int id,
                     HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  insert.item.pszText = const_cast<char*>(item.text.c_str());
  insert.item.iImage = item.image;
  insert.item.iSelectedImage = item.image;
  insert.item.lParam = id;
  insert.item.state = item.expanded ? TVIS_EXPANDED : 0;
  insert.item.stateMask = TVIS_EXPANDED;
  return reinterpret_cast<HTREEITEM>(send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Inserts the rows that are not in the control yet (`present` false) so that
// every message names only items that existed before: first the new rows
// with children in row order, then the other new rows in reverse row order,
// each right after its nearest earlier sibling that is already in the
// control, or first. Siblings thus end up in row order.
//
// Top-level rows are the exception when the control has none yet: Wine moves
// its first visible item to every item inserted first at the top level, at a
// cost that grows with the items already there, so tens of thousands of
// top-level entries (a group tree without groups) would take minutes. There
// the leading rows without children go in first, in row order, each at the
// end, and the top-level rows with children that would have gone first go at
// the end after them.
void insertMissingRows(ControlState& tree, const std::vector<char>& present) {
  const std::vector<TreeModel::Item>& items = tree.tree.items;
  ShownTree& shown = tree.shown;
  const int count = static_cast<int>(items.size());
  std::vector<int> anchor(static_cast<size_t>(count), -1);
  std::vector<int> lastPlaced(static_cast<size_t>(count) + 1, -1);  // by parent row + 1
  bool topLevelEmpty = true;
  for (int row = 0; row < count; ++row) {
    const size_t slot = static_cast<size_t>(items[static_cast<size_t>(row)].parent + 1);
    anchor[static_cast<size_t>(row)] = lastPlaced[slot];
    if (present[static_cast<size_t>(row)] || rowHasChildren(items, row)) lastPlaced[slot] = row;
    if (present[static_cast<size_t>(row)] && slot == 0) topLevelEmpty = false;
  }
  auto appendsAtTopLevel = [&](int row) {
    return topLevelEmpty && items[static_cast<size_t>(row)].parent < 0 &&
           anchor[static_cast<size_t>(row)] < 0;
  };
  auto place = [&](int row) {
    const TreeModel::Item& item = items[static_cast<size_t>(row)];
    const int after = anchor[static_cast<size_t>(row)];
    HTREEITEM where = after >= 0 ? shown.handles[static_cast<size_t>(after)]
                      : appendsAtTopLevel(row) ? TVI_LAST
                                               : TVI_FIRST;
    shown.handles[static_cast<size_t>(row)] = insertItem(
        tree, item, shown.ids[static_cast<size_t>(row)],
        item.parent < 0 ? TVI_ROOT : shown.handles[static_cast<size_t>(item.parent)], where);
  };
  for (int row = 0; row < count; ++row)
    if (!present[static_cast<size_t>(row)] && !rowHasChildren(items, row) && appendsAtTopLevel(row))
      place(row);
  for (int row = 0; row < count; ++row)
    if (!present[static_cast<size_t>(row)] && rowHasChildren(items, row)) place(row);
  for (int row = count - 1; row >= 0; --row)
    if (!present[static_cast<size_t>(row)] && !rowHasChildren(items, row) && !appendsAtTopLevel(row))
      place(row);
}

void indexIds(ShownTree& shown) {
  shown.rowOfId.assign(static_cast<size_t>(shown.nextId), -1);
  for (size_t row = 0; row < shown.ids.size(); ++row)
    shown.rowOfId[static_cast<size_t>(shown.ids[row])] = static_cast<int>(row);
}

void fillEmptyControl(ControlState& tree) {
  const std::vector<TreeModel::Item>& items = tree.tree.items;
  ShownTree& shown = tree.shown;
  const size_t count = items.size();
  shown.handles.assign(count, nullptr);
  shown.ids.resize(count);
  shown.expanded.resize(count);
  for (size_t row = 0; row < count; ++row) {
    shown.ids[row] = static_cast<int>(row);
    shown.expanded[row] = items[row].expanded;
  }
  shown.nextId = static_cast<int>(count);
  insertMissingRows(tree, std::vector<char>(count, 0));
  indexIds(shown);
}

void clearControl(ControlState& tree) {
  ShownTree& shown = tree.shown;
  // One delete of the root: under Wine clearing costs a search per item.
  if (!shown.handles.empty()) send(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  shown.handles.clear();
  shown.ids.clear();
  shown.expanded.clear();
  shown.rowOfId.clear();
  shown.nextId = 0;
}

std::vector<PlanRow> planRows(const std::vector<TreeModel::Item>& items) {
  std::vector<PlanRow> rows;
  rows.reserve(items.size());
  for (const TreeModel::Item& item : items) rows.push_back({item.text, item.image, item.parent});
  return rows;
}

void setTextAndImage(const ControlState& tree, HTREEITEM handle, const TreeModel::Item& item) {
  TVITEMA change{};
  change.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  change.hItem = handle;
  change.pszText = const_cast<char*>(item.text.c_str());
  change.iImage = item.image;
  change.iSelectedImage = item.image;
  send(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

int CALLBACK compareRows(LPARAM first, LPARAM second, LPARAM rowOfId) {
  const std::vector<int>& rows = *reinterpret_cast<const std::vector<int>*>(rowOfId);
  return rows[static_cast<size_t>(first)] - rows[static_cast<size_t>(second)];
}

// Kept items that changed places among their siblings are moved by sorting
// the siblings by row (their ids travel in lParam): one message for the
// parent instead of removing and inserting every item below them.
void putChildrenInRowOrder(ControlState& tree, int parent) {
  TVSORTCB sort{};
  sort.hParent = parent < 0 ? TVI_ROOT : tree.shown.handles[static_cast<size_t>(parent)];
  sort.lpfnCompare = compareRows;
  sort.lParam = reinterpret_cast<LPARAM>(&tree.shown.rowOfId);
  send(tree, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void applyPlan(ControlState& tree, const RowPlan& plan) {
  const std::vector<TreeModel::Item>& items = tree.tree.items;
  ShownTree& shown = tree.shown;
  const std::vector<TreeModel::Item>& before = shown.rows;
  // A removed item takes the items below it along.
  for (size_t b = 0; b < before.size(); ++b) {
    const int parent = before[b].parent;
    if (plan.afterOfBefore[b] < 0 && (parent < 0 || plan.afterOfBefore[static_cast<size_t>(parent)] >= 0))
      send(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(shown.handles[b]));
  }
  std::vector<HTREEITEM> handles(items.size(), nullptr);
  std::vector<int> ids(items.size(), -1);
  std::vector<char> expanded(items.size(), 0);
  std::vector<char> present(items.size(), 0);
  for (size_t a = 0; a < items.size(); ++a) {
    const int b = plan.beforeOfAfter[a];
    if (b < 0) {
      ids[a] = shown.nextId++;
      expanded[a] = items[a].expanded;
      continue;
    }
    handles[a] = shown.handles[static_cast<size_t>(b)];
    ids[a] = shown.ids[static_cast<size_t>(b)];
    expanded[a] = shown.expanded[static_cast<size_t>(b)];
    present[a] = 1;
    const TreeModel::Item& old = before[static_cast<size_t>(b)];
    if (old.image != items[a].image || !sameText(old.text, items[a].text))
      setTextAndImage(tree, handles[a], items[a]);
  }
  shown.handles = std::move(handles);
  shown.ids = std::move(ids);
  shown.expanded = std::move(expanded);
  insertMissingRows(tree, present);
  indexIds(shown);
  for (int parent : plan.reorderedParents) putChildrenInRowOrder(tree, parent);
}

bool shownAsVisible(const ControlState& tree, int row) {
  const std::vector<TreeModel::Item>& items = tree.tree.items;
  for (int above = items[static_cast<size_t>(row)].parent; above >= 0;
       above = items[static_cast<size_t>(above)].parent)
    if (!tree.shown.expanded[static_cast<size_t>(above)]) return false;
  return true;
}

// Collapsing goes top down: a visible item is collapsed by TVM_EXPAND, which
// also drops its subtree from the control's visible items; below it the
// items are hidden then and only get their state changed, as does an item
// without children. Expanding only sets the state: the control works out its
// visible items once, when redrawing is turned back on.
void syncExpandedStates(ControlState& tree) {
  const std::vector<TreeModel::Item>& items = tree.tree.items;
  ShownTree& shown = tree.shown;
  const int count = static_cast<int>(items.size());
  for (int row = 0; row < count; ++row) {
    const bool wanted = items[static_cast<size_t>(row)].expanded && rowHasChildren(items, row);
    if (!shown.expanded[static_cast<size_t>(row)] || wanted) continue;
    HTREEITEM handle = shown.handles[static_cast<size_t>(row)];
    if (rowHasChildren(items, row) && shownAsVisible(tree, row))
      send(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(handle));
    else
      setItemState(tree, handle, false);
    shown.expanded[static_cast<size_t>(row)] = 0;
  }
  for (int row = 0; row < count; ++row) {
    const bool wanted = items[static_cast<size_t>(row)].expanded && rowHasChildren(items, row);
    if (shown.expanded[static_cast<size_t>(row)] || !wanted) continue;
    setItemState(tree, shown.handles[static_cast<size_t>(row)], true);
    shown.expanded[static_cast<size_t>(row)] = 1;
  }
}

void catchUpWithRows(ControlState& tree) {
  ShownTree& shown = tree.shown;
  if (shown.handles.empty()) {
    fillEmptyControl(tree);
  } else if (tree.tree.items.empty()) {
    clearControl(tree);
  } else {
    const RowPlan plan = planRowChanges(planRows(shown.rows), planRows(tree.tree.items),
                                        maxChangedRows(tree.tree.items.size()), SiblingOrder::MayChange);
    if (plan.refill) {
      clearControl(tree);
      fillEmptyControl(tree);
    } else {
      applyPlan(tree, plan);
    }
  }
  shown.rows.clear();
}

}  // namespace

void Win32Gui::State::settleTree(ControlState& tree) {
  TreeModel& model = tree.tree;
  if (!model.rowsChanged && !model.statesChanged) return;
  const bool refreshing = model.refilled && !tree.shown.handles.empty();
  const bool hidden = !(GetWindowLongA(tree.hwnd, GWL_STYLE) & WS_VISIBLE);
  send(tree, WM_SETREDRAW, FALSE);
  if (model.rowsChanged) {
    // Nothing is selected after a refill; done first, since a removed
    // selected item would pass the selection on to another item.
    if (model.refilled && send(tree, TVM_GETNEXTITEM, TVGN_CARET))
      send(tree, TVM_SELECTITEM, TVGN_CARET, 0);
    catchUpWithRows(tree);
  }
  syncExpandedStates(tree);
  model.rowsChanged = false;
  model.statesChanged = false;
  model.refilled = false;
  send(tree, WM_SETREDRAW, TRUE);
  if (hidden) ShowWindow(tree.hwnd, SW_HIDE);
  if (refreshing && !tree.shown.handles.empty()) {
    send(tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(tree.shown.handles[0]));
    send(tree, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0));
  }
  InvalidateRect(tree.hwnd, nullptr, TRUE);
}

}  // namespace qk
