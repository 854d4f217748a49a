/*
 * Checks the top-level windows the Gui layer opens. The main window must have the full overlapped
 * style, sit at the screen origin, have a 520 by 440 client area and a class with CS_DBLCLKS, and
 * a second main window is refused. Dialog windows must have only a caption, the requested owner,
 * and a size and position centred on the screen and clamped to it. Close and size messages must
 * turn into events while the window itself stays open.
 */
#include <algorithm>

#include "win32/gui_fixture.h"

namespace qk::test {
namespace {

using WindowsTest = GuiTest;

RECT outerRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

TEST_F(WindowsTest, MainWindowIsOverlappedAtTheTopLeftWithItsClientSize) {
  HWND main = window(1);
  EXPECT_EQ(GetWindowLongA(main, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(gui.clientSize(1).width, 520);
  EXPECT_EQ(gui.clientSize(1).height, 440);
  EXPECT_EQ(outerRect(main).left, 0);
  EXPECT_EQ(outerRect(main).top, 0);
  EXPECT_EQ(GetClassLongA(main, GCL_STYLE) & CS_DBLCLKS, static_cast<DWORD>(CS_DBLCLKS));
  EXPECT_FALSE(gui.openMainWindow("again", 10, 10));
}

struct DialogCase {
  int clientWidth, clientHeight, owner;
};

TEST_F(WindowsTest, DialogWindowsHaveOnlyACaptionAndAreCentredWithinTheScreen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The cases cover an odd size with the main window as owner, a taller window with no owner, and
  // a width larger than the screen.
  const DialogCase cases[] = {{301, 151, 1}, {260, 333, 0}, {screenWidth + 100, 120, 1}};
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.clientWidth) + " x " + std::to_string(c.clientHeight));
    ASSERT_TRUE(gui.openDialogWindow(2, "Eintrag", c.clientWidth, c.clientHeight, c.owner));
    HWND dialog = window(2);
    LONG style = GetWindowLongA(dialog, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP), 0);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), c.owner ? window(1) : nullptr);
    RECT frame{0, 0, c.clientWidth, c.clientHeight};
    // Turns the requested client size into the outer size that a caption-only frame needs.
    AdjustWindowRectEx(&frame, WS_CAPTION, FALSE, 0);
    // For the third case the outer width is larger than screenWidth, so it is clamped to the
    // screen width and the expected left edge becomes 0.
    int width = std::min<int>(frame.right - frame.left, screenWidth);
    int height = std::min<int>(frame.bottom - frame.top, screenHeight);
    RECT outer = outerRect(dialog);
    EXPECT_EQ(outer.right - outer.left, width);
    EXPECT_EQ(outer.bottom - outer.top, height);
    EXPECT_EQ(outer.left, (screenWidth - width) / 2);
    EXPECT_EQ(outer.top, (screenHeight - height) / 2);
    // Client width is checked only when the window was not clamped, since clamping shrinks the
    // client area.
    if (width < screenWidth) {
      EXPECT_EQ(gui.clientSize(2).width, c.clientWidth);
    }
    gui.destroyWindow(2);
    EXPECT_EQ(window(2), nullptr);
  }
}

TEST_F(WindowsTest, CloseAndSizeMessagesBecomeEventsAndTheWindowStays) {
  ASSERT_TRUE(gui.openDialogWindow(4, "Gruppen", 200, 100, 0));
  ASSERT_TRUE(gui.createControl(4, 301, ControlKind::ListBox, {0, 0, 10, 10}, ""));
  eventsSoFar();
  PostMessageA(window(4), WM_CLOSE, 0, 0);
  // WM_CLOSE is only posted, while resizing sends WM_SIZE straight away, so the size event comes
  // first even though it happens second.
  gui.setClientSize(1, 600, 500);
  std::vector<Event> events = eventsSoFar();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, kEventSize);  // sent at once by SetWindowPos
  EXPECT_EQ(events[0].window, 1);
  EXPECT_EQ(events[1].kind, kEventClose);
  EXPECT_EQ(events[1].window, 4);
  // A close request is only reported; the dialog is not destroyed.
  EXPECT_TRUE(IsWindow(window(4)));
  EXPECT_EQ(gui.clientSize(1).width, 600);
  EXPECT_EQ(gui.clientSize(1).height, 500);
  EXPECT_EQ(outerRect(window(1)).left, 0);
  gui.destroyWindow(4);
  // Destroying the dialog also destroys its list box, and the closed window then reports a client
  // width of 0.
  EXPECT_EQ(control(301), nullptr);
  EXPECT_EQ(gui.clientSize(4).width, 0);
}

}  // namespace
}  // namespace qk::test
