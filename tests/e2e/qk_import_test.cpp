// A source tree catalogued by qk opens in the program with the folder tree
// that tree gives.
#include <filesystem>
#include <sstream>

#include "cli/qk_cli.h"
#include "e2e/journey.h"
#include "platform/system.h"
#include "ui/main/ids.h"

namespace qk::e2e {
namespace {

// One folder-tree item, given as text and depth. Rows compare as a whole, so a wrong level fails
// just like a wrong name.
struct Row {
  std::string text;
  int level;
  bool operator==(const Row& other) const { return text == other.text && level == other.level; }
};

// Prints a row as {text, level} in failure messages.
void PrintTo(const Row& row, std::ostream* out) { *out << "{" << row.text << ", " << row.level << "}"; }

using QkImport = Journey;

// qk imports the working directory into autosave.ksf before the program starts, so the program
// opens that catalog. bild.png is expected nowhere in the tree. The expected order is exact: doku
// and src come before haupt.c at level 1, but inside src netz.c comes before the folder netz.
TEST_F(QkImport, AnImportedTreeOpensWithItsFolders) {
  sourceFile("haupt.c", "int main(void) { return 0; }\r\n");
  sourceFile("src\\netz.c", "a\r\nb\r\n");
  sourceFile("src\\netz\\sock.h", "#pragma once\r\n");
  sourceFile("doku\\liesmich.txt", "Hallo\r\n");
  sourceFile("doku\\bild.png", "kein Quelltext");
  test::writeBytes(settingsFilePath(), settingsText(2, "Vuz"));

  auto system = makeSystem();
  std::ostringstream out, err;
  CliEnvironment environment{*system, out, err};
  // On failure the assertion shows what qk wrote to its error stream.
  ASSERT_EQ(runQk({"import", "-c", file("autosave.ksf"), "--base", workDir.path(), workDir.path()},
                  environment),
            kExitOk)
      << err.str();

  ASSERT_TRUE(program.open(workDir.path()));
  std::vector<Row> rows;
  for (const TreeItem& item : program.treeItems(program.control(kFolderTree)))
    rows.push_back({item.text, item.level});
  EXPECT_EQ(rows, (std::vector<Row>{{"root", 0},
                                    {"doku", 1},
                                    {"liesmich.txt", 2},
                                    {"src", 1},
                                    {"netz.c", 2},
                                    {"netz", 2},
                                    {"sock.h", 3},
                                    {"haupt.c", 1}}));
  closeProgram();
}

}  // namespace
}  // namespace qk::e2e
