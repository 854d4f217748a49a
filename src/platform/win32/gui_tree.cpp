// Trees: the append rule, rows by item id, the walk operations answered from
// the rows, and the shared 16x16 image list. How the control catches up with
// the rows is in gui_tree_sync.cpp.
#include <algorithm>

#include "platform/win32/gui_state.h"

namespace qk {
namespace {

LRESULT send(const ControlState& tree, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(tree.hwnd, message, wParam, lParam);
}

HBITMAP premultipliedBitmap(const Image16& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 16;
  info.bmiHeader.biHeight = -16;  // rows top to bottom, as in Image16
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* out = static_cast<unsigned char*>(bits);
  for (int i = 0; i < 16 * 16; ++i) {
    const uint8_t* rgba = image.rgba + i * 4;
    unsigned alpha = rgba[3];
    out[i * 4 + 0] = static_cast<unsigned char>(rgba[2] * alpha / 255);
    out[i * 4 + 1] = static_cast<unsigned char>(rgba[1] * alpha / 255);
    out[i * 4 + 2] = static_cast<unsigned char>(rgba[0] * alpha / 255);
    out[i * 4 + 3] = static_cast<unsigned char>(alpha);
  }
  return bitmap;
}

}  // namespace

HTREEITEM Win32Gui::State::treeItem(ControlState& tree, int row) {
  settleTree(tree);
  if (row < 0 || static_cast<size_t>(row) >= tree.shown.handles.size()) return nullptr;
  return tree.shown.handles[static_cast<size_t>(row)];
}

// The item's id travels in lParam; the shown tree knows its row.
int Win32Gui::State::treeRow(ControlState& tree, HTREEITEM item) {
  if (!item) return -1;
  TVITEMA query{};
  query.mask = TVIF_HANDLE | TVIF_PARAM;
  query.hItem = item;
  if (!send(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query))) return -1;
  const std::vector<int>& rowOfId = tree.shown.rowOfId;
  if (query.lParam < 0 || static_cast<size_t>(query.lParam) >= rowOfId.size()) return -1;
  return rowOfId[static_cast<size_t>(query.lParam)];
}

// The control keeps its items until it catches up with the new rows: most
// of them usually stay.
void Win32Gui::State::clearTree(ControlState& tree) {
  TreeModel& model = tree.tree;
  // The emptied buffer of the rows shown before takes the new rows.
  if (!model.rowsChanged) tree.shown.rows.swap(model.items);
  model.items.clear();
  model.subtreeEnd.clear();
  model.path.clear();
  model.rowsChanged = true;
  model.refilled = true;
}

void Win32Gui::State::noteItemExpanded(ControlState& tree, LPARAM id, bool expanded) {
  ShownTree& shown = tree.shown;
  if (id < 0 || static_cast<size_t>(id) >= shown.rowOfId.size()) return;
  const int row = shown.rowOfId[static_cast<size_t>(id)];
  if (row < 0 || static_cast<size_t>(row) >= shown.expanded.size()) return;
  shown.expanded[static_cast<size_t>(row)] = expanded;
  if (!tree.tree.rowsChanged) tree.tree.items[static_cast<size_t>(row)].expanded = expanded;
}

void Win32Gui::State::selectTreeItemUnderMouse(ControlState& tree) {
  DWORD position = GetMessagePos();
  TVHITTESTINFO hit{};
  hit.pt.x = static_cast<short>(LOWORD(position));
  hit.pt.y = static_cast<short>(HIWORD(position));
  ScreenToClient(tree.hwnd, &hit.pt);
  send(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  constexpr UINT kOnItemRow = TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON | TVHT_ONITEMRIGHT;
  if (hit.hItem && (hit.flags & kOnItemRow))
    send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hit.hItem));
}

bool Win32Gui::setTreeImages(const std::vector<Image16>& images) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, static_cast<int>(images.size()), 0);
  if (!list) return false;
  for (const Image16& image : images) {
    HBITMAP bitmap = premultipliedBitmap(image);
    int added = bitmap ? ImageList_Add(list, bitmap, nullptr) : -1;
    if (bitmap) DeleteObject(bitmap);
    if (added < 0) {
      ImageList_Destroy(list);
      return false;
    }
  }
  for (auto& entry : state_->controls)
    if (entry.second.kind == ControlKind::TreeView)
      send(entry.second, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
  if (state_->treeImages) ImageList_Destroy(state_->treeImages);
  state_->treeImages = list;
  return true;
}

void Win32Gui::appendTreeItem(int control, const std::string& text, int image, int level) {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView) return;
  TreeModel& model = tree->tree;
  if (!model.rowsChanged) {
    tree->shown.rows = model.items;
    model.rowsChanged = true;
  }
  // The path holds the previous item at index P and its ancestors below:
  // a level up to P makes a sibling of the item at that level, anything
  // deeper the first child of the previous item.
  size_t effective = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(model.path.size())));
  int row = static_cast<int>(model.items.size());
  for (size_t closed = effective; closed < model.path.size(); ++closed)
    model.subtreeEnd[static_cast<size_t>(model.path[closed])] = row;
  model.path.resize(effective);
  TreeModel::Item& item = model.items.emplace_back();
  item.text = text;
  item.image = image;
  item.parent = model.path.empty() ? -1 : model.path.back();
  model.subtreeEnd.push_back(-1);
  model.path.push_back(row);
}

int Win32Gui::firstRootRow(int control) {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView || tree->tree.items.empty()) return -1;
  return 0;
}

// What TVGN_NEXTVISIBLE answers once the control has caught up, worked out
// from the rows and the expanded states: after an expanded item comes its
// first child, after any other item the first row past its subtree. No
// message is sent: under Wine every message that names an item searches all
// items created before it.
int Win32Gui::nextVisibleRow(int control, int row) {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView) return -1;
  const TreeModel& model = tree->tree;
  if (row < 0 || static_cast<size_t>(row) >= model.items.size()) return -1;
  for (int above = model.items[static_cast<size_t>(row)].parent; above >= 0;
       above = model.items[static_cast<size_t>(above)].parent)
    if (!model.items[static_cast<size_t>(above)].expanded) return -1;  // the row is not visible
  if (model.items[static_cast<size_t>(row)].expanded) return row + 1;
  return model.subtreeEnd[static_cast<size_t>(row)];
}

// Expanding and collapsing are recorded and reach the control together when
// it catches up, in the order that costs least. An item without children is
// not affected.
void Win32Gui::expandRow(int control, int row) {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView || !rowHasChildren(tree->tree.items, row)) return;
  TreeModel::Item& item = tree->tree.items[static_cast<size_t>(row)];
  if (item.expanded) return;
  item.expanded = true;
  tree->tree.statesChanged = true;
}

void Win32Gui::collapseRow(int control, int row) {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView || !rowHasChildren(tree->tree.items, row)) return;
  TreeModel::Item& item = tree->tree.items[static_cast<size_t>(row)];
  if (!item.expanded) return;
  item.expanded = false;
  tree->tree.statesChanged = true;
}

void Win32Gui::ensureRowVisible(int control, int row) {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView) return;
  if (HTREEITEM item = state_->treeItem(*tree, row))
    send(*tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
}

bool Win32Gui::treeRowExpanded(int control, int row) const {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView || row < 0 ||
      static_cast<size_t>(row) >= tree->tree.items.size())
    return false;
  return tree->tree.items[static_cast<size_t>(row)].expanded;
}

int Win32Gui::treeRowOfItem(int control, void* item) const {
  ControlState* tree = state_->control(control);
  if (!tree || tree->kind != ControlKind::TreeView) return -1;
  state_->settleTree(*tree);
  return state_->treeRow(*tree, static_cast<HTREEITEM>(item));
}

}  // namespace qk
