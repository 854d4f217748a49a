// The contract of gui.h on Win32Gui, with real controls under Wine. The
// native build runs the same cases on MemoryGui
// (tests/platform/gui_contract_test.cpp).
#include "platform/gui_contract_cases.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "platform/win32/win32_gui.h"

namespace qk::test {
namespace {

class Win32Harness : public GuiContractHarness {
 public:
  Win32Harness() {
    opened_ = gui_.openMainWindow("Quellkiste Test", 520, 440);
    eventsSoFar();
  }
  bool opened() const { return opened_; }

  Gui& gui() override { return gui_; }

  void clickRow(int control, int row) override {
    POINT at = rowPoint(control, row);
    mouse(control, at, WM_LBUTTONDOWN, MK_LBUTTON);
    mouse(control, at, WM_LBUTTONUP, 0);
  }
  void doubleClickRow(int control, int row) override {
    clickRow(control, row);
    POINT at = rowPoint(control, row);
    mouse(control, at, WM_LBUTTONDBLCLK, MK_LBUTTON);
    mouse(control, at, WM_LBUTTONUP, 0);
  }
  void rightClickRow(int control, int row) override {
    POINT at = row >= 0 ? rowPoint(control, row) : emptySpace(control);
    mouse(control, at, WM_RBUTTONDOWN, MK_RBUTTON);
    mouse(control, at, WM_RBUTTONUP, 0);
  }
  void clickButton(int control) override { PostMessageA(hwnd(control), BM_CLICK, 0, 0); }
  void clickTab(int control, int tab) override {
    RECT rect{};
    SendMessageA(hwnd(control), TCM_GETITEMRECT, static_cast<WPARAM>(tab),
                 reinterpret_cast<LPARAM>(&rect));
    POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    mouse(control, at, WM_LBUTTONDOWN, MK_LBUTTON);
    mouse(control, at, WM_LBUTTONUP, 0);
  }
  // Handles every message posted so far; a close request posted to window 1
  // marks the end of the queue.
  std::vector<Event> eventsSoFar() override {
    std::vector<Event> events;
    HWND main = static_cast<HWND>(gui_.windowHandle(1));
    if (!main) return events;
    PostMessageA(main, WM_CLOSE, 0, 0);
    for (;;) {
      Event event = gui_.waitEvent();
      if (event.kind == kEventClose && event.window == 1) return events;
      events.push_back(event);
    }
  }

  bool windowEnabled(int window) override {
    HWND found = static_cast<HWND>(gui_.windowHandle(window));
    return found && IsWindowEnabled(found);
  }
  std::string windowTitle(int window) override {
    char title[256] = "";
    if (HWND found = static_cast<HWND>(gui_.windowHandle(window)))
      GetWindowTextA(found, title, sizeof title);
    return title;
  }
  bool controlVisible(int control) override {
    return hwnd(control) && IsWindowVisible(hwnd(control));
  }
  bool controlEnabled(int control) override {
    return hwnd(control) && IsWindowEnabled(hwnd(control));
  }
  Rect controlRect(int control) override {
    HWND found = hwnd(control);
    if (!found) return {};
    RECT rect{};
    GetWindowRect(found, &rect);
    MapWindowPoints(nullptr, GetParent(found), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }
  std::string rowText(int control, int row) override {
    HWND found = hwnd(control);
    char text[256] = "";
    char className[64] = "";
    GetClassNameA(found, className, sizeof className);
    const std::string kind = className;
    if (kind == "ListBox") {
      SendMessageA(found, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    } else if (kind == "ComboBox") {
      SendMessageA(found, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    } else if (kind == "SysTabControl32") {
      TCITEMA tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = text;
      tab.cchTextMax = sizeof text;
      SendMessageA(found, TCM_GETITEMA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&tab));
    } else if (HTREEITEM item = treeItem(control, row)) {
      TVITEMA query{};
      query.mask = TVIF_HANDLE | TVIF_TEXT;
      query.hItem = item;
      query.pszText = text;
      query.cchTextMax = sizeof text;
      SendMessageA(found, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    }
    return text;
  }
  int treeParent(int control, int row) override {
    HTREEITEM item = treeItem(control, row);
    return item ? rowOf(control, TreeView_GetParent(hwnd(control), item)) : -1;
  }
  int treeNextSibling(int control, int row) override {
    HTREEITEM item = treeItem(control, row);
    return item ? rowOf(control, TreeView_GetNextSibling(hwnd(control), item)) : -1;
  }
  int treeLevel(int control, int row) override {
    int level = -1;
    for (HTREEITEM item = treeItem(control, row); item;
         item = TreeView_GetParent(hwnd(control), item))
      ++level;
    return level;
  }
  int treeImage(int control, int row) override {
    TVITEMA query{};
    query.mask = TVIF_HANDLE | TVIF_IMAGE;
    query.hItem = treeItem(control, row);
    if (!query.hItem) return -1;
    SendMessageA(hwnd(control), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return query.iImage;
  }
  bool rowExpanded(int control, int row) override {
    HTREEITEM item = treeItem(control, row);
    return item && (TreeView_GetItemState(hwnd(control), item, TVIS_EXPANDED) & TVIS_EXPANDED);
  }
  std::vector<SeenMenuItem> menuItems(int menu) override {
    std::vector<SeenMenuItem> seen;
    HMENU found = static_cast<HMENU>(gui_.menuHandle(menu));
    if (!found) return seen;
    for (int position = 0; position < GetMenuItemCount(found); ++position) {
      char text[128] = "";
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
      info.dwTypeData = text;
      info.cch = sizeof text;
      GetMenuItemInfoA(found, static_cast<UINT>(position), TRUE, &info);
      if (info.fType & MFT_SEPARATOR) {
        seen.push_back({0, "", true, false, false});
        continue;
      }
      seen.push_back({static_cast<int>(info.wID), text, false, (info.fState & MFS_CHECKED) != 0,
                      (info.fState & MFS_GRAYED) != 0});
    }
    return seen;
  }

 private:
  HWND hwnd(int control) const { return static_cast<HWND>(gui_.controlHandle(control)); }

  // The tree item whose lParam holds the row, found by walking the control
  // (after a query, which puts items held back into it).
  HTREEITEM treeItem(int control, int row) {
    gui_.firstRootRow(control);
    HWND tree = hwnd(control);
    for (HTREEITEM item = TreeView_GetRoot(tree); item;) {
      if (rowOf(control, item) == row) return item;
      HTREEITEM next = TreeView_GetChild(tree, item);
      while (!next && item) {
        next = TreeView_GetNextSibling(tree, item);
        if (!next) item = TreeView_GetParent(tree, item);
      }
      item = next;
    }
    return nullptr;
  }
  int rowOf(int control, HTREEITEM item) {
    if (!item) return -1;
    TVITEMA query{};
    query.mask = TVIF_HANDLE | TVIF_PARAM;
    query.hItem = item;
    SendMessageA(hwnd(control), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return static_cast<int>(query.lParam);
  }

  // The middle of a row's text, in the control's client coordinates.
  POINT rowPoint(int control, int row) {
    RECT rect{};
    HWND found = hwnd(control);
    if (HTREEITEM item = treeItem(control, row)) {
      std::memcpy(&rect, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the RECT
      SendMessageA(found, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
    } else {
      SendMessageA(found, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    }
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  POINT emptySpace(int control) {
    RECT client{};
    GetClientRect(hwnd(control), &client);
    return {10, client.bottom - 5};
  }
  // A mouse message as the mouse would post it, with the cursor moved there
  // first (a tree hit-tests at the message's cursor position).
  void mouse(int control, POINT at, UINT message, WPARAM keys) {
    POINT screen = at;
    ClientToScreen(hwnd(control), &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(hwnd(control), message, keys, MAKELPARAM(at.x, at.y));
  }

  Win32Gui gui_;
  bool opened_ = false;
};

INSTANTIATE_TEST_SUITE_P(Win32, GuiContract, ::testing::Values([] {
                           auto harness = std::make_unique<Win32Harness>();
                           return harness->opened()
                                      ? std::unique_ptr<GuiContractHarness>(std::move(harness))
                                      : nullptr;
                         }));

}  // namespace
}  // namespace qk::test
