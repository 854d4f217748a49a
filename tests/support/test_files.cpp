/*
 * Helpers that give tests a unique scratch folder under the system temp folder, write and read
 * files as raw bytes, and set a file's last-write time from local wall-clock fields. The folder is
 * created in the constructor and removed with its content in the destructor. setLocalWriteTime
 * uses the Win32 file-time calls on Windows and mktime with utime elsewhere.
 */
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <utime.h>

#include <ctime>
#endif

namespace fs = std::filesystem;

namespace qk::test {

namespace {
std::string uniqueName() {
  // The counter keeps two names in the same clock tick apart, since the clock alone might repeat.
  static std::atomic<unsigned> counter{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::ostringstream name;
  name << "qk-test-" << now << "-" << counter++;
  return name.str();
}
}  // namespace

ScratchDir::ScratchDir() {
  fs::path dir = fs::temp_directory_path() / uniqueName();
  // The throwing overload is used, so a folder that cannot be made stops the test at construction.
  fs::create_directories(dir);
  path_ = dir.string();
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ScratchDir::file(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps "\n" unchanged on Windows, so line counts match the written bytes.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // A failing ASSERT here returns from writeBytes only; the calling test keeps running but is
  // marked failed.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool exists(const std::string& path) { return fs::exists(path); }

bool setLocalWriteTime(const std::string& path, const LocalTime& t) {
#ifdef _WIN32
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(t.year);
  local.wMonth = static_cast<WORD>(t.month);
  local.wDay = static_cast<WORD>(t.day);
  local.wHour = static_cast<WORD>(t.hour);
  local.wMinute = static_cast<WORD>(t.minute);
  local.wSecond = static_cast<WORD>(t.second);
  FILETIME localTime, utcTime;
  // SetFileTime takes UTC, so the local fields go through a local FILETIME and are then converted.
  if (!SystemTimeToFileTime(&local, &localTime) || !LocalFileTimeToFileTime(&localTime, &utcTime)) {
    return false;
  }
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The null creation and access pointers leave those times as they are; only the last-write time
  // changes.
  const bool set = SetFileTime(file, nullptr, nullptr, &utcTime);
  CloseHandle(file);
  return set;
#else
  std::tm fields{};
  // tm counts years from 1900 and months from 0, so 2009-03 becomes 109 and 2; tm_isdst -1 lets
  // mktime decide daylight saving.
  fields.tm_year = t.year - 1900;
  fields.tm_mon = t.month - 1;
  fields.tm_mday = t.day;
  fields.tm_hour = t.hour;
  fields.tm_min = t.minute;
  fields.tm_sec = t.second;
  fields.tm_isdst = -1;
  const std::time_t when = std::mktime(&fields);
  // utime sets both access and modification time, so both get the same value.
  const utimbuf times{when, when};
  return utime(path.c_str(), &times) == 0;
#endif
}

}  // namespace qk::test
