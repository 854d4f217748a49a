/*
 * Checks how the Gui layer creates controls. A CBT hook records the class and styles that each
 * child window is created with. The test compares these records, and the live class name, tab
 * stop, control id and font, against a table holding one row per ControlKind. Two more tests check
 * that a control created later sits above an earlier group box in the sibling order, and that a
 * control given a background colour answers WM_CTLCOLORSTATIC with that colour and one reused
 * brush.
 */
#include <iterator>

#include "win32/gui_fixture.h"

namespace qk::test {
namespace {

struct KindCase {
  ControlKind kind;
  const char* className;
  DWORD style;
  DWORD extendedStyle;
};

constexpr DWORD kBase = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kBase | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;
constexpr DWORD kMultiLine =
    kEdit | WS_VSCROLL | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE | ES_CENTER | ES_RIGHT;

// Rows are in the order the test creates the controls, with ids counting up from 20. The
// comparison loop matches row i to the i-th recorded creation, so reordering rows only works if
// the ids follow.
const KindCase kKinds[] = {
    {ControlKind::SingleLineEdit, "Edit", kEdit, WS_EX_CLIENTEDGE},
    {ControlKind::MultiLineEdit, "Edit", kMultiLine, WS_EX_CLIENTEDGE},
    {ControlKind::ReadOnlyMultiLineEdit, "Edit", kMultiLine | ES_READONLY, WS_EX_CLIENTEDGE},
    {ControlKind::PushButton, "Button", kBase | WS_TABSTOP | WS_GROUP, 0},
    {ControlKind::StaticText, "Static", kBase | WS_GROUP, 0},
    {ControlKind::SunkenStaticText, "Static", kBase | WS_GROUP, WS_EX_CLIENTEDGE},
    {ControlKind::GroupBox, "Button", kBase | WS_GROUP | BS_GROUPBOX, 0},
    {ControlKind::CheckBox, "Button", kBase | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0},
    {ControlKind::ListBox, "ListBox",
     kBase | WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_HASSTRINGS |
         LBS_NOINTEGRALHEIGHT,
     WS_EX_CLIENTEDGE},
    {ControlKind::DropDownList, "ComboBox",
     kBase | WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_BORDER | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
     WS_EX_CLIENTEDGE},
    {ControlKind::TreeView, "SysTreeView32",
     kBase | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
     WS_EX_CLIENTEDGE},
    {ControlKind::TabStrip, "SysTabControl32", kBase | WS_GROUP | WS_TABSTOP, WS_EX_TRANSPARENT},
};

using ControlsTest = GuiTest;

// The class and styles each control is created with, as CreateWindowExA got
// them: some controls change their own style afterwards (a combo box draws
// its own border, a tab strip adds WS_CLIPSIBLINGS).
struct Created {
  std::string className;
  DWORD style;
  DWORD extendedStyle;
};
std::vector<Created> gCreated;

// Runs on the test thread for every window about to be created. Only WS_CHILD windows are kept, so
// top-level windows opened during the test never reach gCreated.
LRESULT CALLBACK recordCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    // lpszClass may hold an atom instead of a string pointer, in which case its high word is zero;
    // such creations are recorded with an empty class name instead of reading the atom as a
    // string.
    if (create->style & WS_CHILD)
      gCreated.push_back({HIWORD(reinterpret_cast<UINT_PTR>(create->lpszClass))
                              ? create->lpszClass
                              : "",
                          static_cast<DWORD>(create->style), create->dwExStyle});
  }
  // Passing the call on lets creation and any other CBT hooks go ahead as usual.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ControlsTest, EachKindIsItsClassWithExactlyItsStylesAndTheGuiFont) {
  gCreated.clear();
  // The hook is limited to this thread, which is why no module handle is needed: recordCreation
  // lives in the calling process.
  HHOOK hook = SetWindowsHookExA(WH_CBT, recordCreation, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  int number = 20;
  for (const KindCase& kind : kKinds)
    ASSERT_TRUE(gui.createControl(1, number++, kind.kind, {5, 5, 120, 60}, "x"));
  UnhookWindowsHookEx(hook);
  number = 20;
  std::vector<Created> created;
  // Without this filter the extra ComboLBox record would shift every later row by one and break
  // the size check.
  for (const Created& c : gCreated)  // a combo box also makes its drop-down list
    if (c.className != "ComboLBox") created.push_back(c);
  ASSERT_EQ(created.size(), std::size(kKinds));
  for (size_t i = 0; i < created.size(); ++i, ++number) {
    const KindCase& kind = kKinds[i];
    SCOPED_TRACE(kind.className + std::string(" #") + std::to_string(number));
    EXPECT_EQ(created[i].className, kind.className);
    EXPECT_EQ(created[i].style, kind.style);
    EXPECT_EQ(created[i].extendedStyle, kind.extendedStyle);
    HWND hwnd = control(number);
    char className[64] = "";
    GetClassNameA(hwnd, className, sizeof className);
    EXPECT_STREQ(className, kind.className);
    // Only WS_TABSTOP is compared against the live style, because some controls change other style
    // bits after creation.
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP, kind.style & WS_TABSTOP);
    EXPECT_EQ(GetDlgCtrlID(hwnd), number);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));
  }
  // Id 20 is already taken by the first control above, so creation is refused.
  EXPECT_FALSE(gui.createControl(1, 20, ControlKind::PushButton, {}, "taken"));
  // Window 7 was never opened, so there is no parent and creation fails.
  EXPECT_FALSE(gui.createControl(7, 99, ControlKind::PushButton, {}, "no window"));
}

TEST_F(ControlsTest, ALaterControlLiesAboveTheFrameAroundIt) {
  // The group box is created first and its frame encloses the tab strip's rectangle.
  ASSERT_TRUE(gui.createControl(1, 1, ControlKind::GroupBox, {5, 5, 300, 400}, "Meine Bibliothek"));
  ASSERT_TRUE(gui.createControl(1, 11, ControlKind::TabStrip, {15, 20, 150, 20}, ""));
  // GW_CHILD returns the topmost child, so the tab strip created second must come before the group
  // box in the sibling order.
  EXPECT_EQ(GetWindow(window(1), GW_CHILD), control(11));
  EXPECT_EQ(GetWindow(control(11), GW_HWNDNEXT), control(1));
}

TEST_F(ControlsTest, BackgroundColourComesFromCtlColorStatic) {
  ASSERT_TRUE(gui.createControl(1, 4, ControlKind::ReadOnlyMultiLineEdit, {0, 0, 50, 50}, ""));
  ASSERT_TRUE(gui.createControl(1, 3, ControlKind::StaticText, {60, 0, 50, 50}, ""));
  gui.setControlBackground(4, rgb(235, 235, 228));
  HDC dc = GetDC(control(4));
  // Sent to the parent window just as the edit control would send it before painting.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
      window(1), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control(4))));
  EXPECT_EQ(GetBkColor(dc), rgb(235, 235, 228));
  LOGBRUSH info{};
  ASSERT_TRUE(GetObjectA(brush, sizeof info, &info));
  EXPECT_EQ(info.lbColor, rgb(235, 235, 228));
  // The same brush every time, and none of it for a control without a background.
  EXPECT_EQ(SendMessageA(window(1), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control(4))),
            reinterpret_cast<LRESULT>(brush));
  // The static text, id 3, had no background set, so it must not get the edit's brush.
  EXPECT_NE(SendMessageA(window(1), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control(3))),
            reinterpret_cast<LRESULT>(brush));
  ReleaseDC(control(4), dc);
}

}  // namespace
}  // namespace qk::test
