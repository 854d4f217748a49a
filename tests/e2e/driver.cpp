/*
 * Drives a GUI program under Wine from the test process: it starts the program, finds its
 * top-level windows by process id, class and title, and sends messages with timeouts so a hung
 * program cannot block the test. It posts mouse and keyboard input and reads list, tree and tab
 * controls, copying through a block of the program's own memory when a message needs a pointer. It
 * also saves screenshots as PNG once the picture has settled. Most waiting runs through
 * waitUntil's polling. Program::start fills info_, which every later method uses;
 * waitForMainWindow sets window_, which close and closeBySending need.
 */
#include "e2e/driver.h"

#include <png.h>
#include <shlobj.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <filesystem>

namespace qk::e2e {

namespace {

// Each sendA and sendW gives up after this long; SMTO_ABORTIFHUNG also returns at once when the
// system considers the target hung.
constexpr UINT kSendTimeoutMs = 5000;
constexpr int kFileNameField = 0x47C;
constexpr int kMessageBoxText = 0xFFFF;

// result is meaningful only when this returns true.
bool sendTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &result) != 0;
}

// -1 marks a failed or timed-out send. Callers treat it as nothing: windowText returns empty and a
// list count of -1 yields no rows.
LRESULT sendA(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  return sendTimeout(window, message, wParam, lParam, result) ? static_cast<LRESULT>(result) : -1;
}

// Wide-character send, used for the list box queries; listRows converts the wide text with toAnsi.
LRESULT sendW(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                           &result)) {
    return -1;
  }
  return static_cast<LRESULT>(result);
}

std::string toAnsi(const std::wstring& wide) {
  // Handled first because WideCharToMultiByte fails when given a length of zero.
  if (wide.empty()) return {};
  // First pass measures the needed bytes, second pass fills the string.
  int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), size,
                      nullptr, nullptr);
  return ansi;
}

std::string className(HWND window) {
  char name[256] = {};
  // Names longer than 255 characters are cut; the class names compared below ("#32770", "#32768")
  // are short.
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The build passes Unix paths; Wine shows the Unix root as drive Z:.
std::string windowsPath(const char* unixPath) {
  // For example "/tmp/w/qk.exe" becomes "Z:\tmp\w\qk.exe".
  std::string path = "Z:" + std::string(unixPath);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// x goes into the low word and y into the high word, each cut to 16 bits.
LPARAM clientPoint(POINT point) { return MAKELPARAM(point.x, point.y); }

// Moves the real cursor, then also posts the move, so the program has seen the pointer at the
// point before the button messages posted after it.
void moveCursorTo(HWND window, POINT point) {
  POINT screen = point;
  ClientToScreen(window, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageA(window, WM_MOUSEMOVE, 0, clientPoint(point));
}

// Carried to matchTopLevel through EnumWindows' LPARAM; found stays null until a match.
struct WindowSearch {
  DWORD processId;
  std::function<bool(HWND)> matches;
  HWND found;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && search->matches(window)) {
    search->found = window;
    // Returning FALSE stops the enumeration, so found is the first match in EnumWindows' order.
    return FALSE;
  }
  return TRUE;
}

// Returns nullptr when no top-level window of the process matches.
HWND findTopLevel(DWORD processId, std::function<bool(HWND)> matches) {
  WindowSearch search{processId, std::move(matches), nullptr};
  EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A block of memory in another process, freed when it goes.
class RemoteBlock {
 public:
  // If VirtualAllocEx fails, address_ is null, write returns false, and the destructor frees
  // nothing.
  RemoteBlock(HANDLE process, size_t size)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
  ~RemoteBlock() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  char* address() const { return static_cast<char*>(address_); }
  // offset counts from the block's start; offset plus size must stay within the block.
  bool write(const void* data, size_t size, size_t offset = 0) const {
    return address_ && WriteProcessMemory(process_, address() + offset, data, size, nullptr);
  }
  bool read(void* data, size_t size, const void* from) const {
    return ReadProcessMemory(process_, from, data, size, nullptr) != 0;
  }

 private:
  HANDLE process_;
  void* address_;
};

}  // namespace

// The condition is tried at least once and then every 10 ms. Unsigned subtraction of tick counts
// stays correct across GetTickCount wrapping. On timeout the message names what was awaited.
testing::AssertionResult waitUntil(const std::string& what, const std::function<bool()>& condition,
                                   DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs) {
      return testing::AssertionFailure() << "timed out after " << timeoutMs << " ms waiting for "
                                         << what;
    }
    Sleep(10);
  }
  return testing::AssertionSuccess();
}

// QK_PROGRAM_PATH is a Unix path set by the build.
std::string programPath() { return windowsPath(QK_PROGRAM_PATH); }

std::string profileFolder() {
  char path[MAX_PATH] = {};
  SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROFILE, FALSE);
  return path;
}

std::string settingsFilePath() { return profileFolder() + "\\Quellkiste.ini"; }

// gethostname needs Winsock started. A failure gives an empty name.
std::string hostName() {
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
  char name[1024] = {};
  std::string result = gethostname(name, sizeof name) == 0 ? name : "";
  WSACleanup();
  return result;
}

std::string windowText(HWND window) {
  LRESULT length = sendA(window, WM_GETTEXTLENGTH);
  if (length <= 0) return {};
  // One more character than the reported length, for the terminator that WM_GETTEXT counts in its
  // buffer size.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied = sendA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  // Keeps only the copied characters; a failed copy gives an empty string.
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void setText(HWND window, const std::string& text) {
  sendA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool isVisible(HWND window) { return IsWindowVisible(window) != 0; }

bool isEnabled(HWND window) { return IsWindowEnabled(window) != 0; }

RECT rectIn(HWND window, HWND parent) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // The RECT is treated as two POINTs and moved from screen coordinates into the parent's client
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

SIZE clientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right, rect.bottom};
}

void setClientSize(HWND window, int width, int height) {
  RECT outer{0, 0, width, height};
  // Grows the wanted client size by the frame the window's current styles add; FALSE because no
  // menu bar is counted.
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)));
  // Only the size changes: position, z-order and activation stay.
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<std::string> listRows(HWND list) {
  std::vector<std::string> rows;
  LRESULT count = sendW(list, LB_GETCOUNT);
  for (LRESULT row = 0; row < count; ++row) {
    LRESULT length = sendW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row));
    // LB_GETTEXTLEN answers -1 on error; clamping to 0 keeps the buffer at one character.
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    LRESULT copied =
        sendW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    rows.push_back(toAnsi(text));
  }
  return rows;
}

int listSelection(HWND list) { return static_cast<int>(sendW(list, LB_GETCURSEL)); }

RECT listRowRect(HWND list, int row) {
  RECT rect{};
  // The rectangle is in the list's client coordinates, as click expects.
  sendA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

void selectComboRow(HWND combo, int row) { sendA(combo, CB_SETCURSEL, static_cast<WPARAM>(row)); }

// Posted, not sent: this returns before the program handles the click, so callers wait for its
// effect.
void click(HWND window, POINT point) {
  moveCursorTo(window, point);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(point));
  PostMessageA(window, WM_LBUTTONUP, 0, clientPoint(point));
}

// Windows' own order for a double click: down, up, double-click, up.
void doubleClick(HWND window, POINT point) {
  click(window, point);
  PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, clientPoint(point));
  PostMessageA(window, WM_LBUTTONUP, 0, clientPoint(point));
}

void rightClick(HWND window, POINT point) {
  moveCursorTo(window, point);
  PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, clientPoint(point));
  PostMessageA(window, WM_RBUTTONUP, 0, clientPoint(point));
}

POINT centerOf(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Posted, so a button that opens a modal dialog cannot hold the test thread inside the program's
// modal loop.
void pressButton(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

std::string messageBoxText(HWND box) { return windowText(GetDlgItem(box, kMessageBoxText)); }

void pressOk(HWND box) { pressButton(GetDlgItem(box, IDOK)); }

// When the field is a combo box with an edit inside, the path is typed into that edit, otherwise
// into the field itself; OK then confirms the dialog.
void chooseFile(HWND dialog, const std::string& fullPath) {
  HWND field = GetDlgItem(dialog, kFileNameField);
  HWND edit = reinterpret_cast<HWND>(sendA(field, CBEM_GETEDITCONTROL));
  setText(edit ? edit : field, fullPath);
  pressOk(dialog);
}

void chooseMenuItem(HWND menu, int downPresses) {
  for (int i = 0; i < downPresses; ++i) {
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    // 0xC0000000 sets the previous-state and transition bits, as for a key being released.
    PostMessageA(menu, WM_KEYUP, VK_DOWN, 0xC0000000);
  }
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageA(menu, WM_KEYUP, VK_RETURN, 0xC0000000);
}

namespace {

// 8-bit RGB rows, top to bottom.
bool writePng(const std::string& path, int width, int height, const std::vector<png_byte>& rgb) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
    }
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
  return written;
}

// The screen under a window's rectangle (popups over it included), as RGB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
  // Pixel-exact comparison, used by settledPicture to tell pictures apart.
  bool operator==(const Picture& o) const {
    return width == o.width && height == o.height && rgb == o.rgb;
  }
};

Picture pictureOf(HWND window) {
  Picture picture;
  RECT rect{};
  GetWindowRect(window, &rect);
  picture.width = rect.right - rect.left;
  picture.height = rect.bottom - rect.top;
  // A window of zero width or height gives an empty picture, which settledPicture treats as not
  // yet settled.
  if (picture.width <= 0 || picture.height <= 0) return {};

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = picture.width;
  format.bmiHeader.biHeight = -picture.height;  // top-down rows
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Copies from the screen rather than from the window, so whatever lies over the window's
  // rectangle is captured too.
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();

  // BGRA as GDI leaves it (alpha 0) to RGB.
  const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  picture.rgb.resize(pixels * 3);
  const auto* bgra = static_cast<const png_byte*>(bits);
  // Each pixel's bytes B, G, R, A become R, G, B; for example 10, 20, 30, 0 becomes 30, 20, 10.
  for (size_t i = 0; i < pixels; ++i) {
    picture.rgb[i * 3] = bgra[i * 4 + 2];
    picture.rgb[i * 3 + 1] = bgra[i * 4 + 1];
    picture.rgb[i * 3 + 2] = bgra[i * 4];
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

// How long a picture must show nothing new to count as finished: longer than
// a caret's blink cycle (about 1 s), since a blinking caret switches between
// two pictures for as long as the window is open.
constexpr DWORD kSettledMs = 1500;

// The window's picture once its program is ready and the picture has stopped
// changing: each look first waits until the program answers a message sent
// to the window (so a program still loading, or one with paints pending, is
// waited for); then, for kSettledMs, every look must show the last picture or
// the one before it (a caret on or off), never a third one.
testing::AssertionResult settledPicture(HWND window, Picture& picture, DWORD timeoutMs) {
  // before and picture hold the last two distinct pictures; nothingNewSince is when a third one
  // last appeared.
  Picture before;
  DWORD nothingNewSince = GetTickCount();
  return waitUntil("the picture of the window to stop changing", [&] {
    DWORD_PTR answer = 0;
    // A look counts only after the program has answered WM_NULL within timeoutMs.
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer)) return false;
    Picture now = pictureOf(window);
    if (now.rgb.empty()) return false;
    if (now == before) {
      // A return to the older picture is a caret blink: the two swap, so picture is again the
      // latest. Sequence A, B, A, B settles 1500 ms after B first appeared.
      std::swap(before, picture);
    } else if (!(now == picture)) {
      // A third picture shifts the pair along and restarts the settling clock.
      before = std::move(picture);
      picture = std::move(now);
      nothingNewSince = GetTickCount();
      return false;
    }
    return GetTickCount() - nothingNewSince >= kSettledMs;
  }, timeoutMs);
}

}  // namespace

// Returns an empty string when the picture does not settle or cannot be written; a folder that
// could not be made shows up as a failed write.
std::string saveScreenshot(HWND window, const std::string& name) {
  std::string folder = windowsPath(QK_SCREENSHOT_DIR);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string path = folder + "\\" + name + ".png";
  return saveScreenshotAs(window, path, kWaitMs) ? path : std::string();
}

testing::AssertionResult saveScreenshotAs(HWND window, const std::string& path,
                                          DWORD timeoutMs) {
  Picture picture;
  auto settled = settledPicture(window, picture, timeoutMs);
  if (!settled) return settled;
  if (!writePng(path, picture.width, picture.height, picture.rgb)) {
    return testing::AssertionFailure() << "cannot write " << path;
  }
  return testing::AssertionSuccess();
}

COLORREF screenPixel(HWND window, POINT point) {
  ClientToScreen(window, &point);
  HDC screen = GetDC(nullptr);
  COLORREF colour = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

Program::~Program() {
  // A program that was never started has no handle and nothing to clean up.
  if (!info_.hProcess) return;
  // A program still running, for example after a failed test, is terminated so no process outlives
  // the test.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, kWaitMs);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

testing::AssertionResult Program::start(const std::string& workDir, const std::string& parameters) {
  std::string commandLine = "\"" + programPath() + "\"";
  if (!parameters.empty()) commandLine += " " + parameters;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // No handles are inherited; workDir becomes the program's current directory.
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workDir.c_str(), &startup, &info_)) {
    return testing::AssertionFailure() << "cannot start " << commandLine << " in " << workDir
                                       << " (error " << GetLastError() << ")";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Program::waitForMainWindow(const std::string& title) {
  DWORD exitCode = 0;
  auto found = waitUntil("a window titled \"" + title + "\" (is an X display set?)", [&] {
    window_ = findTopLevel(info_.dwProcessId, [&](HWND w) {
      return className(w) != "#32770" && windowText(w) == title;
    });
    // Ends the wait either when the window appears or when the process has exited; the check below
    // tells the two apart.
    return window_ != nullptr || (GetExitCodeProcess(info_.hProcess, &exitCode) &&
                                  exitCode != STILL_ACTIVE);
  });
  if (!found) return found;
  if (!window_) return testing::AssertionFailure() << "the program ended with code " << exitCode;
  // Then waits for a child with id 15 and for input idle before handing the window to the test.
  auto complete = waitUntil("control 15 of the main window",
                            [&] { return GetDlgItem(window_, 15) != nullptr; });
  if (!complete) return complete;
  return waitForIdle();
}

testing::AssertionResult Program::open(const std::string& workDir, const std::string& parameters,
                                       const std::string& title) {
  auto started = start(workDir, parameters);
  return started ? waitForMainWindow(title) : started;
}

std::string Program::mainWindowClass() const { return className(window_); }

testing::AssertionResult Program::waitForIdle() {
  // 0 means the program is waiting for input; a timeout or failure gives a nonzero result.
  DWORD result = WaitForInputIdle(info_.hProcess, kWaitMs);
  if (result != 0) {
    return testing::AssertionFailure() << "the program did not wait for input within " << kWaitMs
                                       << " ms";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Program::close(DWORD& exitCode) {
  // Posted, so the test does not wait inside the program's close handling; waitForExit then allows
  // kWaitMs.
  PostMessageA(window_, WM_CLOSE, 0, 0);
  return waitForExit(exitCode);
}

testing::AssertionResult Program::closeBySending(DWORD& exitCode) {
  DWORD_PTR answer = 0;
  // Unlike close, this fails when the program does not handle WM_CLOSE within kWaitMs.
  if (!SendMessageTimeoutA(window_, WM_CLOSE, 0, 0, SMTO_NORMAL, kWaitMs, &answer)) {
    return testing::AssertionFailure() << "the program did not take the sent WM_CLOSE";
  }
  return waitForExit(exitCode);
}

testing::AssertionResult Program::endSessionBySending() {
  std::vector<HWND> windows;
  // The matcher always returns false, so every top-level window of the process is visited and
  // collected.
  findTopLevel(info_.dwProcessId, [&](HWND w) {
    windows.push_back(w);
    return false;
  });
  if (windows.empty()) return testing::AssertionFailure() << "the program has no windows";
  // Every window gets WM_QUERYENDSESSION before any gets WM_ENDSESSION, which carries TRUE meaning
  // the session really ends.
  for (UINT message : {WM_QUERYENDSESSION, WM_ENDSESSION}) {
    for (HWND window : windows) {
      DWORD_PTR answer = 0;
      const WPARAM wParam = message == WM_ENDSESSION ? TRUE : 0;
      if (!SendMessageTimeoutA(window, message, wParam, 0, SMTO_NORMAL, kWaitMs, &answer)) {
        if (!IsWindow(window)) continue;  // gone since it was found, as windows come and go
        return testing::AssertionFailure() << "a window of class " << className(window)
                                           << " did not answer message " << message;
      }
      // An answer of zero to the query is a refusal and fails the test.
      if (message == WM_QUERYENDSESSION && !answer) {
        return testing::AssertionFailure() << "a window of class " << className(window)
                                           << " refused to let the session end";
      }
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Program::endSessionThroughWineboot(DWORD& exitCode) {
  // A writable array, since CreateProcessA may modify the command line it is given.
  char commandLine[] = "wineboot.exe --end-session";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION wineboot{};
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &wineboot)) {
    return testing::AssertionFailure() << "wineboot could not be started";
  }
  const DWORD waited = WaitForSingleObject(wineboot.hProcess, kWaitMs);
  CloseHandle(wineboot.hThread);
  CloseHandle(wineboot.hProcess);
  if (waited != WAIT_OBJECT_0) {
    return testing::AssertionFailure() << "wineboot --end-session did not end within " << kWaitMs
                                       << " ms";
  }
  // wineboot finishing only ends its own process; the program must still exit by itself within
  // kWaitMs.
  return waitForExit(exitCode);
}

testing::AssertionResult Program::waitForExit(DWORD& exitCode) {
  if (WaitForSingleObject(info_.hProcess, kWaitMs) != WAIT_OBJECT_0) {
    return testing::AssertionFailure() << "the program did not end within " << kWaitMs << " ms";
  }
  GetExitCodeProcess(info_.hProcess, &exitCode);
  return testing::AssertionSuccess();
}

testing::AssertionResult Program::waitForWindow(const char* wantedClass, const std::string& title,
                                                HWND& found, DWORD timeoutMs) {
  return waitUntil("a window of class " + std::string(wantedClass) + " titled \"" + title + "\"",
                   [&] {
                     found = findTopLevel(info_.dwProcessId, [&](HWND w) {
                       // Hidden windows never match, so a window kept hidden after use is not
                       // found again.
                       return isVisible(w) && className(w) == wantedClass && windowText(w) == title;
                     });
                     return found != nullptr;
                   },
                   timeoutMs);
}

testing::AssertionResult Program::waitForMessageBox(const std::string& title, HWND& box) {
  auto shown = waitForWindow("#32770", title, box);
  if (!shown) return shown;
  // The box window can exist before its buttons; waiting for IDOK makes messageBoxText and pressOk
  // usable at once.
  return waitUntil("the OK button of the message box \"" + title + "\"",
                   [&] { return GetDlgItem(box, IDOK) != nullptr; });
}

testing::AssertionResult Program::waitForFileDialog(HWND& dialog) {
  return waitUntil("the file-open dialog", [&] {
    dialog = findTopLevel(info_.dwProcessId, [](HWND w) {
      // A file-open dialog is recognised as a visible dialog that has the file name field.
      return isVisible(w) && className(w) == "#32770" && GetDlgItem(w, kFileNameField) != nullptr;
    });
    return dialog != nullptr;
  });
}

testing::AssertionResult Program::waitForPopupMenu(HWND& menu) {
  return waitUntil("a popup menu", [&] {
    menu = findTopLevel(info_.dwProcessId,
                        [](HWND w) { return isVisible(w) && className(w) == "#32768"; });
    return menu != nullptr;
  });
}

testing::AssertionResult Program::waitForGone(HWND window, const std::string& what) {
  // A window destroyed or merely hidden both count as gone.
  return waitUntil(what + " to close", [&] { return !IsWindow(window) || !isVisible(window); });
}

std::vector<TreeItem> Program::treeItems(HWND tree) const {
  constexpr size_t kTextSize = 1024;
  // The text buffer follows the TVITEMA in the same remote block, so the pointer placed in pszText
  // is valid inside the program.
  RemoteBlock block(info_.hProcess, sizeof(TVITEMA) + kTextSize);
  std::vector<TreeItem> items;
  // Depth-first: the first child, else the next sibling of the item or of
  // the nearest ancestor that has one.
  std::vector<HTREEITEM> ancestors;
  auto next = [&](UINT relation, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(
        sendA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
  };
  // Example: root A with children A1 and A2, then root B, gives A (level 0), A1 (1), A2 (1), B
  // (0). After A2 has no sibling, A's sibling B is taken and A is dropped from ancestors.
  for (HTREEITEM item = next(TVGN_ROOT, nullptr); item;) {
    TVITEMA query{};
    query.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_STATE;
    query.hItem = item;
    query.stateMask = static_cast<UINT>(-1);
    query.pszText = block.address() + sizeof(TVITEMA);
    query.cchTextMax = kTextSize;
    TreeItem read;
    read.handle = item;
    read.level = static_cast<int>(ancestors.size());
    // Only when the query is written, answered and read back are text, image and state filled in;
    // otherwise the item keeps just its handle and level.
    if (block.write(&query, sizeof query) &&
        sendA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(block.address())) > 0 &&
        block.read(&query, sizeof query, block.address())) {
      char text[kTextSize] = {};
      // Reads one byte less than the buffer, so the local copy always stays terminated.
      block.read(text, kTextSize - 1, query.pszText);
      read.text = text;
      read.image = query.iImage;
      read.state = query.state;
    }
    items.push_back(read);

    HTREEITEM child = next(TVGN_CHILD, item);
    if (child) {
      ancestors.push_back(item);
      item = child;
      continue;
    }
    item = next(TVGN_NEXT, item);
    while (!item && !ancestors.empty()) {
      item = next(TVGN_NEXT, ancestors.back());
      ancestors.pop_back();
    }
  }
  return items;
}

LRESULT Program::sendWithRemoteBuffer(HWND window, UINT message, WPARAM wParam, void* data,
                                      size_t size) const {
  // The data is copied into the program, the message gets the remote address, and the program's
  // answer is copied back into data; a failed write returns 0 without sending.
  RemoteBlock block(info_.hProcess, size);
  if (!block.write(data, size)) return 0;
  LRESULT result = sendA(window, message, wParam, reinterpret_cast<LPARAM>(block.address()));
  block.read(data, size, block.address());
  return result;
}

bool Program::treeItemRect(HWND tree, HTREEITEM item, RECT& rect) const {
  // The RECT goes in holding the item's handle in its first bytes.
  rect = {};
  *reinterpret_cast<HTREEITEM*>(&rect) = item;
  // TRUE asks for the rectangle of the item's text only.
  return sendWithRemoteBuffer(tree, TVM_GETITEMRECT, TRUE, &rect, sizeof rect) > 0;
}

bool Program::tabRect(HWND tabs, int index, RECT& rect) const {
  rect = {};
  return sendWithRemoteBuffer(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), &rect,
                              sizeof rect) > 0;
}

testing::AssertionResult Program::clickTab(HWND tabs, int index) {
  // Each attempt clicks once and allows 200 ms for the selection; the outer wait repeats attempts
  // until its default timeout.
  auto selected = [&] { return sendA(tabs, TCM_GETCURSEL) == index; };
  return waitUntil("tab " + std::to_string(index) + " to be selected", [&] {
    if (selected()) return true;
    // Wine gives no rectangle for a tab scrolled out to the left.
    RECT tab{};
    bool shown = tabRect(tabs, index, tab) && tab.right > tab.left;
    // While the tabs do not fit, an arrow control covers the strip's right end.
    HWND arrows = FindWindowExA(tabs, nullptr, UPDOWN_CLASSA, nullptr);
    LONG visibleEnd = clientSize(tabs).cx;
    RECT arrowRect{};
    if (arrows && isVisible(arrows)) {
      arrowRect = rectIn(arrows, tabs);
      visibleEnd = arrowRect.left;
    }
    // No usable rectangle gives x = -1, which sends the click to the arrows' left half.
    POINT center = shown ? centerOf(tab) : POINT{-1, 0};
    if (center.x >= 0 && center.x < visibleEnd) {
      click(tabs, center);
    } else if (arrows) {
      // Left half scrolls towards the first tab, right half towards the last.
      SIZE arrowSize = clientSize(arrows);
      // For example, with arrows 32 pixels wide the click lands at x = 8 to scroll back or at x =
      // 24 to scroll on.
      POINT arrow{center.x < 0 ? arrowSize.cx / 4 : arrowSize.cx * 3 / 4, arrowSize.cy / 2};
      click(arrows, arrow);
    }
    // Give the program the posted input before looking again.
    return static_cast<bool>(waitUntil("the tab strip to take the click", selected, 200));
  });
}

}  // namespace qk::e2e
