#include "cli/file_name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace qk {
namespace {

struct NameCase {
  std::string name;  // as the host gives it, UTF-8 when well-formed
  NameProblem problem;
};

TEST(FileNameRules, TellsWhichNamesCanBeStored) {
  const NameCase cases[] = {
      {"main.c", NameProblem::None},
      {"\xC3\x84pfel.c", NameProblem::None},  // an umlaut of the code page
      {"a b.c", NameProblem::None},
      {".profil", NameProblem::None},
      {"a.b.c", NameProblem::None},
      {"lat\xE9in.c", NameProblem::NotUtf8},  // a Latin-1 byte
      {"\xC0\x80.c", NameProblem::NotUtf8},    // an overlong form
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA.c", NameProblem::OutsideCodePage},
      {"back\\slash.c", NameProblem::NotForWindows},
      {"q\"uote.c", NameProblem::NotForWindows},
      {"st*r.c", NameProblem::NotForWindows},
      {"frage?.c", NameProblem::NotForWindows},
      {"a<b.c", NameProblem::NotForWindows},
      {"a>b.c", NameProblem::NotForWindows},
      {"a|b.c", NameProblem::NotForWindows},
      {"co:lon.c", NameProblem::NotForWindows},
      {"tab\tx.c", NameProblem::NotForWindows},
      {"lf\ny.c", NameProblem::NotForWindows},
      {std::string("nul\x01.c"), NameProblem::NotForWindows},
      {"punkt.c.", NameProblem::NotForWindows},
      {"blank.c ", NameProblem::NotForWindows},
  };
  for (const NameCase& c : cases) EXPECT_EQ(nameProblem(c.name), c.problem) << c.name;
}

TEST(FileNameRules, ChecksEveryNameBelowTheRootFromTheTopDown) {
  const std::filesystem::path root = "wurzel";
  EXPECT_EQ(pathProblem(root, root / "a" / "b.c"), NameProblem::None);
  EXPECT_EQ(pathProblem(root, root / "a?" / "b.c"), NameProblem::NotForWindows);
#ifndef _WIN32
  // Natively a name is its bytes; on Windows a narrow path is read as ANSI.
  EXPECT_EQ(pathProblem(root, root / "lat\xE9in" / "a?.c"), NameProblem::NotUtf8);
#endif
}

}  // namespace
}  // namespace qk
