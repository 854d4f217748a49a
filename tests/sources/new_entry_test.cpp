/*
 * Tests addNewEntry, which builds a catalog entry from a chosen file, the catalog's base directory
 * and the user's choices. The fixture writes a three-line main.c in a scratch folder and passes
 * that folder, with a trailing backslash, as the base. The file's facts, such as its line count
 * and time, can only be read through that base. The tests cover how each field is filled, the
 * author fallback, and a file outside the base that does not exist.
 */
#include "sources/new_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/test_files.h"

namespace qk {
namespace {

class NewEntryTest : public ::testing::Test {
 protected:
  NewEntryTest() {
    test::writeBytes(dir.file("main.c"), "int a;\nint b;\nint c;\n");
    // The base directory in the program's form; the scratch folder is not
    // the working directory, so the facts can only come through the base.
    baseDirectory = dir.path() + "\\";
  }
  test::ScratchDir dir;
  std::string baseDirectory;
  std::unique_ptr<System> system = makeSystem();
  Catalog catalog;
};

TEST_F(NewEntryTest, FillsEveryFieldFromTheFileTheBaseAndTheChoices) {
  addEntry(catalog);  // so the new one gets entryIndex 1
  NewEntryChoices choices;
  choices.name = "Haupt";
  choices.description = "Zeile 1\r\nZeile 2";
  choices.author = "Max";
  choices.groupId = 3;

  const CatalogEntry& entry =
      addNewEntry(*system, catalog, baseDirectory, baseDirectory + "main.c", choices);

  EXPECT_EQ(entry.name, "Haupt");
  // The path under the base is stored relative as ".\main.c"; typeCode 5 comes from the ".c"
  // extension.
  EXPECT_EQ(entry.location, ".\\main.c");
  EXPECT_EQ(entry.typeCode, 5);
  EXPECT_EQ(entry.description, "Zeile 1\r\nZeile 2");
  EXPECT_NE(entry.modified, 0);
  // Three newline-ended lines give 3, and a nonzero time shows the file was found.
  EXPECT_EQ(entry.lineCount, 3);
  EXPECT_EQ(entry.author, "Max");
  EXPECT_EQ(entry.groupId, 3);
  EXPECT_EQ(entry.entryIndex, 1);
  EXPECT_EQ(catalog.entries.countElements(), 2);
}

TEST_F(NewEntryTest, AnEmptyAuthorIsTheUnknownAuthorAndABlankOneStays) {
  // Only an empty author becomes kUnknownAuthor; a single blank is kept as typed.
  for (const auto& [chosen, stored] : {std::pair<std::string, std::string>{"", kUnknownAuthor},
                                       {" ", " "}}) {
    NewEntryChoices choices;
    choices.author = chosen;
    EXPECT_EQ(addNewEntry(*system, catalog, baseDirectory, baseDirectory + "main.c", choices).author,
              stored)
        << "chosen: '" << chosen << "'";
  }
  EXPECT_STREQ(kUnknownAuthor, "Unbekannt");
}

TEST_F(NewEntryTest, AFileOutsideTheBaseKeepsItsFullPathAndAMissingOneHasNoFacts) {
  // A path outside the base keeps its full form, and its type still comes from ".pb". The missing
  // file leaves line count and time at 0, and default choices give group -1.
  const std::string elsewhere = "Q:\\nirgends\\fehlt.pb";
  const CatalogEntry& entry =
      addNewEntry(*system, catalog, baseDirectory, elsewhere, NewEntryChoices{});
  EXPECT_EQ(entry.location, elsewhere);
  EXPECT_EQ(entry.typeCode, 1);
  EXPECT_EQ(entry.lineCount, 0);
  EXPECT_EQ(entry.modified, 0);
  EXPECT_EQ(entry.groupId, -1);
}

}  // namespace
}  // namespace qk
