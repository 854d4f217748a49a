#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qk_fixture.h"

namespace qk::test {
namespace {

class PathsCommand : public QkTest {
 protected:
  // a.c in the base directory kat, b.c beside it (..\up\b.c), c.h below it.
  void SetUp() override {
    file("kat/a.c", "int a;\n");
    file("up/b.c", "int b;\n");
    file("kat/sub/c.h", "int c;\n");
    ASSERT_EQ(qk({"add", "-c", path("k.ksf"), "--base", path("kat"), path("kat/sub/c.h"),
                  path("up/b.c"), path("kat/a.c")})
                  .status,
              kExitOk);
  }

  // A path in the form the host's tools take: natively with slashes, on
  // Windows with backslashes.
  std::string hostForm(const std::string& name) const {
#ifdef _WIN32
    return windowsPath(name);
#else
    return path(name);
#endif
  }

  QkResult paths(std::vector<std::string> options) {
    std::vector<std::string> args = {"paths", "-c", path("k.ksf"), "--base", path("kat")};
    args.insert(args.end(), options.begin(), options.end());
    return qk(args);
  }
};

TEST_F(PathsCommand, PrintsTheResolvedPathOfEveryEntryInNameOrder) {
  const std::string a = hostForm("kat/a.c");
  const std::string b = hostForm("kat/../up/b.c");  // as "Editor" resolves ..\up\b.c
  const std::string c = hostForm("kat/sub/c.h");

  const QkResult lines = paths({});
  EXPECT_EQ(lines.status, kExitOk) << lines.err;
  EXPECT_EQ(lines.out, a + "\n" + b + "\n" + c + "\n");

  const QkResult nul = paths({"-0"});
  EXPECT_EQ(nul.out, a + '\0' + b + '\0' + c + '\0');

  // Every path printed names the file: the contents can be searched through it.
  for (const std::string& name : {a, b, c}) EXPECT_TRUE(exists(name)) << name;
}

TEST_F(PathsCommand, MissingPrintsOnlyTheFilesThatAreGone) {
  const QkResult none = paths({"--missing"});
  EXPECT_EQ(none.status, kExitOk);
  EXPECT_EQ(none.out, "");

  std::filesystem::remove(path("kat/sub/c.h"));
  const QkResult gone = paths({"--missing", "-0"});
  EXPECT_EQ(gone.status, kExitFailed);
  const std::string expected = hostForm("kat/sub/c.h") + '\0';
  EXPECT_EQ(gone.out, expected);
}

}  // namespace
}  // namespace qk::test
