// The real qk program, started as a process: its arguments, its output and
// its exit status (natively qk, in the Windows build qk.exe under Wine).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalog/catalog_file.h"
#include "platform/system.h"
#include "support/test_files.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace qk::test {
namespace {

struct Finished {
  int status = -1;
  std::string out;
};

// The program's path as the build names it; under Wine the build's Unix path
// is reached through drive Z:.
std::string programPath() {
#ifdef _WIN32
  std::string path = std::string("Z:") + QK_PROGRAM;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
#else
  return QK_PROGRAM;
#endif
}

class QkProgram : public testing::Test {
 protected:
  // Runs qk in the scratch folder with these arguments (already quoted where
  // they hold blanks); stdout goes to a file, which is returned.
  Finished run(const std::string& arguments) {
    const std::string out = work.file("out.txt");
#ifdef _WIN32
    const std::string command = "cd /d \"" + work.path() + "\" && \"" + programPath() + "\" " +
                                arguments + " > \"" + out + "\" 2>nul";
    const int status = std::system(("\"" + command + "\"").c_str());
#else
    const std::string command = "cd '" + work.path() + "' && '" + programPath() + "' " + arguments +
                                " > '" + out + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    return {status, readBytes(out)};
  }

#ifdef _WIN32
  // Runs qk with arguments given in wide characters, as a Windows shell does;
  // returns its exit status.
  int runWide(const std::wstring& arguments) {
    auto wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
    const std::wstring command = L"cd /d \"" + wide(work.path()) + L"\" && \"" +
                                 wide(programPath()) + L"\" " + arguments + L" >nul 2>nul";
    return _wsystem((L"\"" + command + L"\"").c_str());
  }
#endif

  ScratchDir work;
};

TEST_F(QkProgram, AddsListsChecksAndExportsThroughItsCommandLine) {
  writeBytes(work.file("haupt.c"), "int a;\r\nint b;\r\n");

  Finished added = run("add haupt.c");
  EXPECT_EQ(added.status, 0);
  EXPECT_EQ(added.out, "Aufgenommen: 1, schon im Katalog: 0.\n");

  Catalog catalog;
  auto system = makeSystem();
  ASSERT_EQ(readCatalogFile(*system, catalog, work.file("autosave.ksf")).result, 1);
  ASSERT_EQ(catalog.entries.countElements(), 1);
  EXPECT_EQ(catalog.entries.elements()[0].location, ".\\haupt.c");
  EXPECT_EQ(catalog.entries.elements()[0].lineCount, 2);

  EXPECT_EQ(run("check").status, 0);
  // CSV lines end in CR LF exactly, with nothing added by the console layer.
  Finished csv = run("export --csv");
  EXPECT_EQ(csv.status, 0);
  EXPECT_NE(csv.out.find("\r\nentry,haupt.c,.\\haupt.c,5,,"), std::string::npos) << csv.out;
  EXPECT_EQ(csv.out.find("\r\r\n"), std::string::npos);

  writeBytes(work.file("kaputt.ksf"), "XXXX");
  EXPECT_EQ(run("check kaputt.ksf").status, 1);
  EXPECT_EQ(run("lsit").status, 2);
  // An author the code page cannot hold is refused, not stored as "?ukasz"
  // or "Lukasz" (on Windows it comes on the wide command line).
  const std::string stored = readBytes(work.file("autosave.ksf"));
#ifdef _WIN32
  EXPECT_EQ(runWide(L"add --again --author \u0141ukasz haupt.c"), 2);
#else
  EXPECT_EQ(run("add --again --author \xC5\x81ukasz haupt.c").status, 2);
#endif
  EXPECT_EQ(readBytes(work.file("autosave.ksf")), stored);
#ifdef _WIN32
  // A letter of the code page given wide is stored as its byte.
  EXPECT_EQ(runWide(L"add --again --author M\u00FCller haupt.c"), 0);
  Catalog again;
  ASSERT_EQ(readCatalogFile(*system, again, work.file("autosave.ksf")).result, 1);
  ASSERT_EQ(again.entries.countElements(), 2);
  EXPECT_EQ(again.entries.elements()[1].author, "M\xFCller");
#endif
}

// find, paths and move as the shell runs them: words found regardless of
// case, paths another tool can open, locations that follow a moved folder.
TEST_F(QkProgram, FindsPrintsPathsAndFollowsAMovedFolder) {
  std::filesystem::create_directories(work.file("src"));
  writeBytes(work.file("src/haupt.c"), "int a;\r\n");
  writeBytes(work.file("src/hilfe.h"), "int b;\r\n");
  ASSERT_EQ(run("import src").status, 0);

  Finished found = run("find HAUPT");
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.out.rfind("Name ", 0), 0u) << found.out;
  EXPECT_NE(found.out.find("\nhaupt.c  .\\src\\haupt.c  C Quellcode"), std::string::npos)
      << found.out;
  EXPECT_EQ(found.out.find("hilfe.h"), std::string::npos);
  EXPECT_EQ(run("find --count --in location src").out, "2\n");
  EXPECT_EQ(run("find nirgends").status, 1);

  const std::string separator = work.file("x").substr(work.path().size(), 1);
  const std::string haupt = work.file("src") + separator + "haupt.c";
  const std::string hilfe = work.file("src") + separator + "hilfe.h";
  Finished paths = run("paths -0");
  EXPECT_EQ(paths.status, 0);
  EXPECT_EQ(paths.out, haupt + '\0' + hilfe + '\0');

  std::filesystem::create_directories(work.file("neu"));
  std::filesystem::rename(work.file("src"), work.file("neu/src"));
  EXPECT_EQ(run("paths --missing").status, 1);
  EXPECT_EQ(run("move --dry-run src neu/src").status, 0);
  EXPECT_EQ(run("paths --missing").status, 1);
  Finished moved = run("move src neu/src");
  EXPECT_EQ(moved.status, 0);
  EXPECT_NE(moved.out.find(".\\src\\haupt.c -> .\\neu\\src\\haupt.c\n"), std::string::npos)
      << moved.out;
  Finished missing = run("paths --missing");
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out, "");
}

#ifndef _WIN32
// A name Linux allows and Windows cannot hold is left out by import.
TEST_F(QkProgram, ImportLeavesOutANameWindowsCannotHold) {
  std::filesystem::create_directories(work.file("t"));
  writeBytes(work.file("t/back\\slash.c"), "int a;\n");
  writeBytes(work.file("t/gut.c"), "int a;\n");
  Finished imported = run("import t");
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.out, "Aufgenommen: 1, schon im Katalog: 0, ausgelassen: 1.\n");
}
#endif

}  // namespace
}  // namespace qk::test
