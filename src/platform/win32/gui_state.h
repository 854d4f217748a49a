#pragma once
// What Win32Gui keeps about its windows, controls, menus and the overlay.
// Private to platform/win32: included only by the gui*.cpp files.
#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win32_gui.h"

namespace qk {

// A tree's rows as the program appended them, each with the expanded state
// the program wants for it. The control catches up when the program next
// looks at it or waits for an event (settleTree in gui_tree_sync.cpp).
struct TreeModel {
  struct Item {
    std::string text;
    int image = 0;
    int parent = -1;        // row of the parent, -1 for a top-level item
    bool expanded = false;  // only ever true for a row with children
  };
  std::vector<Item> items;      // by row
  std::vector<int> subtreeEnd;  // by row: the first row after its subtree, -1 for the end
  std::vector<int> path;        // the last item and its ancestors, by level
  bool rowsChanged = false;     // rows cleared or appended since the control caught up
  bool statesChanged = false;   // expanded states asked for since then
  bool refilled = false;        // cleared since then: the control ends as a fresh fill leaves it
};

// Rows are appended depth first, so a row has children exactly when the
// next row is its child.
inline bool rowHasChildren(const std::vector<TreeModel::Item>& items, int row) {
  const size_t next = static_cast<size_t>(row) + 1;
  return row >= 0 && next < items.size() && items[next].parent == row;
}

// What a tree control holds, by row: the rows it showed when it last caught
// up (kept while the program refills the model), each item's handle, its id
// (TVITEM.lParam, which stays with the item while rows around it come and
// go) and its expanded state as the control has it. The control's own
// expanding and collapsing (by the user, or to reveal a selected item) is
// reported by TVN_ITEMEXPANDED and recorded here.
struct ShownTree {
  std::vector<TreeModel::Item> rows;  // the rows before the change in progress
  std::vector<HTREEITEM> handles;
  std::vector<int> ids;
  std::vector<char> expanded;
  std::vector<int> rowOfId;  // by id: the row that shows it, -1 when it is gone
  int nextId = 0;
};

// A list box's rows as the program inserted them, and the rows the control
// held when it last caught up (kept while the program changes them).
struct ListModel {
  std::vector<std::string> rows;
  std::vector<std::string> shownRows;
  bool changed = false;
  bool refilled = false;
};

struct ControlState {
  int window = 0;
  int id = 0;
  ControlKind kind = ControlKind::StaticText;
  HWND hwnd = nullptr;
  bool hasBackground = false;
  COLORREF background = 0;
  bool hiddenBeforeBulk = false;
  TreeModel tree;
  ShownTree shown;
  ListModel list;
};

struct WindowState {
  Win32Gui::State* gui = nullptr;
  int id = 0;
  HWND hwnd = nullptr;
  std::vector<int> controls;  // in creation order
};

struct Win32Gui::State {
  HINSTANCE instance = nullptr;
  std::deque<Event> events;
  std::function<void()> sessionEndHandler;
  bool sessionEnded = false;  // the handler has run
  std::map<int, std::unique_ptr<WindowState>> windows;
  std::map<int, ControlState> controls;
  std::map<COLORREF, HBRUSH> brushes;
  std::map<int, HMENU> menus;
  HIMAGELIST treeImages = nullptr;
  struct Overlay {
    HDC dc = nullptr;
    HWND window = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previousFont = nullptr;
    UINT previousAlign = 0;
  } overlay;

  HWND windowHandle(int window) const;
  int windowNumber(HWND hwnd) const;  // 0 when the window is not one of ours
  ControlState* control(int control);
  ControlState* controlByHandle(HWND hwnd);
  void queueControlEvent(const ControlState& control, int type);
  void forgetWindow(int window);

  // Window procedure work (gui_events.cpp).
  bool translateMessage(WindowState& window, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT& result);
  // Tab and Shift+Tab; true when the message was taken (gui_events.cpp).
  bool takeTabKey(const MSG& message);

  // Trees (gui_tree.cpp, gui_tree_sync.cpp).
  void settleTree(ControlState& tree);
  void noteItemExpanded(ControlState& tree, LPARAM id, bool expanded);
  HTREEITEM treeItem(ControlState& tree, int row);
  int treeRow(ControlState& tree, HTREEITEM item);
  void clearTree(ControlState& tree);
  void selectTreeItemUnderMouse(ControlState& tree);

  // List boxes (gui_list_sync.cpp).
  void settleList(ControlState& list);

  // Brings every list box and tree up to the rows the program gave it; done
  // before the program waits and before a modal loop runs.
  void settleAllViews();

  // Message boxes and the file dialog (gui_modal.cpp): disables the other
  // windows and returns the owner to use.
  HWND beginModal(std::vector<HWND>& disabled);
  void endModal(HWND owner, const std::vector<HWND>& disabled);
};

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qk
