#include "platform/literal_path.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

TEST(LiteralPath, CompletesAndCleansPathsAndPrefixesThem) {
  struct Case {
    const char* path;
    const char* currentDirectory;
    const char* literal;
  };
  const Case cases[] = {
      // Device names and long paths are the reason for the form; they pass as
      // they are.
      {"C:\\src\\aux.h", "D:\\x", "\\\\?\\C:\\src\\aux.h"},
      {".\\include\\con.c", "C:\\linux", "\\\\?\\C:\\linux\\include\\con.c"},
      {"nul.c", "C:\\linux\\", "\\\\?\\C:\\linux\\nul.c"},
      {"..\\lpt1.h", "C:\\a\\b", "\\\\?\\C:\\a\\lpt1.h"},
      {"..\\..\\..\\com1.c", "C:\\a", "\\\\?\\C:\\com1.c"},
      {"C:/src//./prn.h", "", "\\\\?\\C:\\src\\prn.h"},
      {"\\src\\x.c", "E:\\work", "\\\\?\\E:\\src\\x.c"},
      {"e:x.c", "E:\\work", "\\\\?\\E:\\work\\x.c"},
      {"F:x.c", "E:\\work", "\\\\?\\F:\\x.c"},
      {"C:\\", "", "\\\\?\\C:\\"},
      // Network paths: the share is the root, ".." stops there.
      {"\\\\server\\share\\dir\\aux.h", "C:\\", "\\\\?\\UNC\\server\\share\\dir\\aux.h"},
      {"..\\..\\y.c", "\\\\server\\share\\a", "\\\\?\\UNC\\server\\share\\y.c"},
      {"\\z.c", "\\\\server\\share\\a", "\\\\?\\UNC\\server\\share\\z.c"},
      // Already literal, or nothing to complete a relative path with.
      {"\\\\?\\C:\\a\\..\\b", "C:\\", "\\\\?\\C:\\a\\..\\b"},
      {"\\\\.\\COM1", "C:\\", "\\\\.\\COM1"},
      {"x.c", "", "x.c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(literalPath(c.path, c.currentDirectory), c.literal)
        << c.path << " in " << c.currentDirectory;
  }
}

TEST(LiteralPath, KeepsLongPathsWhole) {
  const std::string folder(280, 'd');
  EXPECT_EQ(literalPath(".\\" + folder + "\\lang.c", "C:\\w"),
            "\\\\?\\C:\\w\\" + folder + "\\lang.c");
}

}  // namespace
}  // namespace qk
