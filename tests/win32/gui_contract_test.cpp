// The contract of gui.h on Win32Gui, with real controls under Wine. The
// native build runs the same cases on MemoryGui
// (tests/platform/gui_contract_test.cpp).
#include "platform/gui_contract_cases.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/win32/win32_gui.h"
#include "win32/gui_fixture.h"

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
    click(control, rowPoint(control, row), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1);
  }
  void doubleClickRow(int control, int row) override {
    click(control, rowPoint(control, row), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2);
  }
  void rightClickRow(int control, int row) override {
    POINT at = row >= 0 ? rowPoint(control, row) : emptySpace(control);
    click(control, at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 1);
  }
  void clickButton(int control) override {
    RECT rect{};
    GetClientRect(hwnd(control), &rect);
    click(control, {rect.right / 2, rect.bottom / 2}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1);
  }
  void clickTab(int control, int tab) override {
    RECT rect{};
    SendMessageA(hwnd(control), TCM_GETITEMRECT, static_cast<WPARAM>(tab),
                 reinterpret_cast<LPARAM>(&rect));
    POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    click(control, at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1);
  }
  // The user's keys reach the menu from another thread, since showing it
  // holds this one until it closes: Down to the item (separators are
  // skipped), Enter, and Escape for no choice or when Enter could not
  // choose (a greyed item keeps the menu open).
  void chooseFromPopupMenu(int menu, int owner, int item) override {
    std::vector<UINT> keys;
    if (item != kCloseMenu) {
      bool greyed = false;
      for (const SeenMenuItem& seen : menuItems(menu)) {
        if (seen.separator) continue;
        keys.push_back(VK_DOWN);
        if (seen.id == item) {
          greyed = seen.greyed;
          break;
        }
      }
      keys.push_back(VK_RETURN);
      if (greyed) keys.push_back(VK_ESCAPE);
    } else {
      keys.push_back(VK_ESCAPE);
    }
    std::thread user([keys] {
      HWND shown = nullptr;
      if (!waitFor([&] { return (shown = findOwnWindow("#32768")) != nullptr; })) return;
      for (UINT key : keys) {
        PostMessageA(shown, WM_KEYDOWN, key, 0);
        PostMessageA(shown, WM_KEYUP, key, 0xC0000000);
      }
    });
    gui_.showPopupMenu(menu, owner);
    user.join();
  }
  void focus(int control) override { SetFocus(hwnd(control)); }
  // Tab as the keyboard posts it to the focused control, with Shift held for
  // backward; the Gui's loop takes it while it waits for events.
  void pressTab(bool backward) override {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = backward ? 0x80 : 0;
    SetKeyboardState(keys);
    HWND focused = GetFocus();
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyA(VK_TAB, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(focused, WM_KEYDOWN, VK_TAB, 1 | scanCode);
    PostMessageA(focused, WM_CHAR, VK_TAB, 1);
    PostMessageA(focused, WM_KEYUP, VK_TAB, 0xC0000001 | scanCode);
    held_ = eventsSoFar();  // the Tab is handled now; its events are reported later
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
  // Handles every message posted so far; a close request posted to window 1
  // marks the end of the queue.
  std::vector<Event> eventsSoFar() override {
    std::vector<Event> events;
    events.swap(held_);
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
    gui_.selectedRow(control);  // a query puts rows held back into the control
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
  int focusedControl() override {
    for (HWND at = GetFocus(); at; at = GetParent(at)) {
      const int id = GetDlgCtrlID(at);
      if (id != 0 && hwnd(id) == at) return id;
    }
    return 0;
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

  // The tree item of a row, found by walking the control (after a query,
  // which puts items held back into it).
  HTREEITEM treeItem(int control, int row) {
    gui_.selectedRow(control);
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
  int rowOf(int control, HTREEITEM item) { return item ? gui_.treeRowOfItem(control, item) : -1; }

  // The middle of a row's text, in the control's client coordinates.
  POINT rowPoint(int control, int row) {
    gui_.selectedRow(control);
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
  // Real mouse input at a point of a control: the system decides which
  // window gets it (none, when the control or its window is disabled) and
  // makes a second click at once a double click. A single click right
  // after one at the same place lands a little beside it, as a user's
  // second click would not come within the double-click time. The input is
  // handled here, before any message posted later.
  void click(int control, POINT at, DWORD down, DWORD up, int times) {
    POINT screen = at;
    ClientToScreen(hwnd(control), &screen);
    if (times == 1 && std::abs(screen.x - lastClick_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(screen.y - lastClick_.y) <= GetSystemMetrics(SM_CYDOUBLECLK))
      screen.x += GetSystemMetrics(SM_CXDOUBLECLK) + 1;
    lastClick_ = screen;
    SetCursorPos(screen.x, screen.y);
    for (int i = 0; i < times; ++i) {
      INPUT input[2] = {};
      input[0].type = INPUT_MOUSE;
      input[0].mi.dwFlags = down;
      input[1].type = INPUT_MOUSE;
      input[1].mi.dwFlags = up;
      SendInput(2, input, sizeof input[0]);
    }
    handleInput();
  }
  void handleInput() {
    MSG message;
    while (GetQueueStatus(QS_INPUT) != 0 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  Win32Gui gui_;
  bool opened_ = false;
  POINT lastClick_{-1000, -1000};
  std::vector<Event> held_;
};

std::unique_ptr<GuiContractHarness> makeWin32Harness() {
  auto harness = std::make_unique<Win32Harness>();
  if (!harness->opened()) return nullptr;
  return harness;
}

INSTANTIATE_TEST_SUITE_P(Win32, GuiContract,
                         ::testing::Values(GuiUnderTest{"Win32Gui", makeWin32Harness}), guiName);

}  // namespace
}  // namespace qk::test
