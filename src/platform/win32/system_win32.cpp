// System on the real Win32 API, ANSI functions throughout.
#include <winsock2.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "platform/literal_path.h"
#include "platform/system.h"

namespace qk {
namespace {

constexpr DWORD kPathBufferChars = 260;
constexpr int kHostNameBufferBytes = 1024;
// One ReadFile or WriteFile call moves at most this many bytes.
constexpr size_t kMaxTransfer = 1u << 30;

class Win32ReadableFile : public ReadableFile {
 public:
  explicit Win32ReadableFile(HANDLE handle) : handle_(handle) {}
  ~Win32ReadableFile() override { CloseHandle(handle_); }
  long read(char* buffer, size_t size) override {
    DWORD got = 0;
    DWORD wanted = static_cast<DWORD>(std::min(size, kMaxTransfer));
    if (!ReadFile(handle_, buffer, wanted, &got, nullptr)) return -1;
    return static_cast<long>(got);
  }

 private:
  HANDLE handle_;
};

class Win32WritableFile : public WritableFile {
 public:
  explicit Win32WritableFile(HANDLE handle) : handle_(handle) {}
  ~Win32WritableFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool write(const char* data, size_t size) override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    while (size > 0) {
      DWORD wanted = static_cast<DWORD>(std::min(size, kMaxTransfer));
      DWORD put = 0;
      if (!WriteFile(handle_, data, wanted, &put, nullptr) || put != wanted) return false;
      data += put;
      size -= put;
    }
    return true;
  }
  bool flush() override {
    return handle_ != INVALID_HANDLE_VALUE && FlushFileBuffers(handle_);
  }
  bool close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    bool ended = SetEndOfFile(handle_);
    bool closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return ended && closed;
  }

 private:
  HANDLE handle_;
};

// The working directory however long it is (GetCurrentDirectoryA with a
// buffer of the size it asks for). Empty when it cannot be read.
std::string fullCurrentDirectory() {
  std::string buffer(kPathBufferChars, '\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return {};
    if (length < buffer.size()) return buffer.substr(0, length);
    buffer.assign(length, '\0');  // the size it needs, its NUL included
  }
}

// The path every file operation hands to Windows: the literal form of its
// full path, so that a file named like a device (aux.h, con.c, ...) is that
// file and a path longer than 259 characters is found. It goes to the W
// functions, converted from the ANSI code page exactly as the A functions
// would convert it, because the A functions still stop at 259 characters.
std::wstring literalWidePath(const std::string& path) {
  const std::string literal = literalPath(path, fullCurrentDirectory());
  const int size = MultiByteToWideChar(CP_ACP, 0, literal.data(), static_cast<int>(literal.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(CP_ACP, 0, literal.data(), static_cast<int>(literal.size()), wide.data(),
                        size);
  }
  return wide;
}

// Frees an item list through the shell's allocator, as the shell asks.
void freeItemList(LPITEMIDLIST list) {
  IMalloc* allocator = nullptr;
  if (SUCCEEDED(SHGetMalloc(&allocator))) {
    allocator->Free(list);
    allocator->Release();
  }
}

// Windows Sockets are started once per process, with version 1.1.
bool socketsStarted() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(1, 1), &data) == 0;
  }();
  return started;
}

class Win32System : public System {
 public:
  std::unique_ptr<ReadableFile> openForReading(const std::string& path) override {
    HANDLE handle = CreateFileW(literalWidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32ReadableFile>(handle);
  }

  std::unique_ptr<WritableFile> createFile(const std::string& path) override {
    HANDLE handle = CreateFileW(literalWidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32WritableFile>(handle);
  }

  bool replaceFile(const std::string& from, const std::string& to) override {
    return MoveFileExW(literalWidePath(from).c_str(), literalWidePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }

  bool removeFile(const std::string& path) override {
    return DeleteFileW(literalWidePath(path).c_str());
  }

  bool fileExists(const std::string& path) override {
    DWORD attributes = GetFileAttributesW(literalWidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool lastWriteTime(const std::string& path, LocalTime& out) override {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(literalWidePath(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    FILETIME local;
    SYSTEMTIME fields;
    if (!FileTimeToLocalFileTime(&found.ftLastWriteTime, &local)) return false;
    if (!FileTimeToSystemTime(&local, &fields)) return false;
    out.year = fields.wYear;
    out.month = fields.wMonth;
    out.day = fields.wDay;
    out.hour = fields.wHour;
    out.minute = fields.wMinute;
    out.second = fields.wSecond;
    return true;
  }

  std::string currentDirectory() override {
    char buffer[kPathBufferChars];
    DWORD length = GetCurrentDirectoryA(kPathBufferChars, buffer);
    // 0 is a failure; a length of the buffer or more is the size it would need.
    if (length == 0 || length >= kPathBufferChars) return {};
    return std::string(buffer, length);
  }

  std::string profileFolder() override {
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_PROFILE, &list)) || !list) return {};
    char buffer[MAX_PATH];
    bool found = SHGetPathFromIDListA(list, buffer);
    freeItemList(list);
    return found ? std::string(buffer) : std::string();
  }

  std::string hostName() override {
    if (!socketsStarted()) return {};
    char buffer[kHostNameBufferBytes];
    if (gethostname(buffer, sizeof buffer) != 0) return {};
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
  }

  bool startProgram(const std::string& commandLine) override {
    // CreateProcessA may write into its command line, so it gets a copy.
    std::string writable = commandLine;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process)) {
      return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }

  bool shellOpen(const std::string& file, const std::string& directory) override {
    SHELLEXECUTEINFOA request = {};
    request.cbSize = sizeof request;
    // SEE_MASK_FLAG_NO_UI: a file nothing is associated with fails silently
    // instead of raising the shell's own modal error or "Open with" window.
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    request.lpVerb = "Open";
    request.lpFile = file.c_str();
    request.lpParameters = "";
    request.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    request.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&request)) return false;
    if (request.hProcess) CloseHandle(request.hProcess);
    return true;
  }
};

}  // namespace

std::unique_ptr<System> makeSystem() { return std::make_unique<Win32System>(); }

void showAnsiTextOnConsole() { SetConsoleOutputCP(GetACP()); }

std::vector<std::string> commandLineArgumentsUtf8(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? static_cast<size_t>(size) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);  // the terminating NUL
    arguments.push_back(utf8);
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace qk
