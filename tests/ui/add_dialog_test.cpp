// The add-entry dialog: choosing a file, the "Achtung" cases and the nine
// fields of the new entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sources/file_facts.h"
#include "sources/file_types.h"
#include "ui/dialog_fixture.h"
#include "ui/dialogs/texts.h"
#include "sources/texts.h"

namespace qk::test {
namespace {


class AddDialogTest : public DialogTest {
 public:
  // The scripted path is what the next file dialog returns; an empty path acts as a cancelled
  // choice.
  void chooseFile(const std::string& path) {
    gui.scriptFileChoice(path);
    press(kAddChooseFile);
  }
  bool nameListShows(const std::string& name) {
    const std::vector<std::string> list = rows(kNameList);
    return std::find(list.begin(), list.end(), name) != list.end();
  }
};

TEST_F(AddDialogTest, ChosenFileBecomesAnEntryWithAllItsFields) {
  const std::string path = sourceFile("haupt.cpp", 3);
  // The default author, default group and extra pattern from the options should reach the dialog
  // and the new entry.
  program.options.opt_stdautor = "Anna";
  program.options.opt_stdgruppe = 2;
  program.options.opt_addpattern = "|Eigene|*.abc";
  openAddDialog(program);
  EXPECT_EQ(gui.text(kAddAuthor), "Anna");

  // A name typed before choosing is replaced by the chosen file's name.
  gui.userTypes(kAddName, "vorher getippt");
  chooseFile(path);
  ASSERT_EQ(gui.fileDialogs().size(), 1u);
  EXPECT_EQ(gui.fileDialogs()[0].title, kChooseFileTitle);
  EXPECT_EQ(gui.fileDialogs()[0].filter, toDialogFilter(buildOpenFilter("|Eigene|*.abc")));
  // Owned by the dialog; window 1 is already disabled, so only window 2 is
  // disabled while the file dialog is up.
  EXPECT_EQ(gui.fileDialogs()[0].owner, kAddWindow);
  EXPECT_EQ(gui.fileDialogs()[0].disabledWindows, std::vector<int>{kAddWindow});
  EXPECT_EQ(gui.text(kAddName), "haupt.cpp");
  // The chosen path is held in the catalog until OK uses it.
  EXPECT_EQ(program.catalog.pendingFilePath, path);

  gui.userTypes(kAddDescription, "erste\r\nzweite");
  press(kAddOk);

  EXPECT_TRUE(gui.messages().empty());
  ASSERT_EQ(program.catalog.entries.countElements(), 1);
  const CatalogEntry* e = entry(0);
  ASSERT_NE(e, nullptr);
  // The stored location is the path made relative to the catalog's base, and the date is read back
  // through that location.
  const std::string location = makeRelativeLocation(program.catalog.baseDirectory, path);
  EXPECT_EQ(e->name, "haupt.cpp");
  EXPECT_EQ(e->location, location);
  EXPECT_EQ(e->typeCode, classifyByExtension(path));
  EXPECT_NE(e->typeCode, 0);
  EXPECT_EQ(e->description, "erste\r\nzweite");
  EXPECT_EQ(e->author, "Anna");
  EXPECT_EQ(e->lineCount, 3);
  EXPECT_EQ(e->modified, fileModifiedDate(*system, location));
  EXPECT_NE(e->modified, 0);
  EXPECT_EQ(e->groupId, 2);
  // The first entry takes index 0, so the next free index is 1; the new entry is not selected.
  EXPECT_EQ(program.catalog.nextEntryIndex, 1);
  EXPECT_EQ(program.catalog.selectedEntryIndex, -1);
  // OK clears the pending path, closes the dialog and enables window 1 again.
  EXPECT_TRUE(program.catalog.pendingFilePath.empty());
  EXPECT_TRUE(nameListShows("haupt.cpp"));
  EXPECT_FALSE(gui.hasWindow(kAddWindow));
  EXPECT_TRUE(gui.isWindowEnabled(kMainWindow));
}

struct AuthorCase {
  const char* name;
  std::string typedAuthor;
  int32_t defaultGroup;
  std::string storedAuthor;
};
// PrintTo gives GoogleTest a readable case name in its output.
void PrintTo(const AuthorCase& c, std::ostream* os) { *os << c.name; }

class AddAuthorTest : public AddDialogTest, public ::testing::WithParamInterface<AuthorCase> {};

TEST_P(AddAuthorTest, AuthorAndGroupOfTheNewEntry) {
  const AuthorCase& c = GetParam();
  program.options.opt_stdgruppe = c.defaultGroup;
  openAddDialog(program);
  chooseFile(sourceFile("x.c", 1));
  // A name typed after the choice wins over the file name.
  gui.userTypes(kAddName, "anders benannt");
  gui.userTypes(kAddAuthor, c.typedAuthor);
  press(kAddOk);
  const CatalogEntry* e = entry(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name, "anders benannt");
  EXPECT_EQ(e->author, c.storedAuthor);
  // The group always comes from opt_stdgruppe, whatever it is, including -1.
  EXPECT_EQ(e->groupId, c.defaultGroup);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddAuthorTest,
                         ::testing::Values(AuthorCase{"Empty", "", -1, kUnknownAuthor},
                                           AuthorCase{"OneBlank", " ", 2, " "},
                                           AuthorCase{"Typed", "Carla", 0, "Carla"}),
                         CaseName());

// Each case ends with the dialog open and OK pressed; the "Achtung" message
// must appear and nothing may change.
struct AchtungCase {
  const char* name;
  std::function<void(AddDialogTest&, const std::string& path)> steps;
};
void PrintTo(const AchtungCase& c, std::ostream* os) { *os << c.name; }

class AddAchtungTest : public AddDialogTest,
                       public ::testing::WithParamInterface<AchtungCase> {};

// In every case the single message is owned by the dialog, no entry is added, the dialog stays
// open and window 1 stays disabled.
TEST_P(AddAchtungTest, OkWithoutNameOrFileWarnsAndKeepsTheDialog) {
  const std::string path = sourceFile("haupt.cpp", 2);
  openAddDialog(program);
  GetParam().steps(*this, path);
  press(kAddOk);
  ASSERT_EQ(gui.messages().size(), 1u);
  EXPECT_EQ(gui.messages()[0].title, kAddMessageTitle);
  EXPECT_EQ(gui.messages()[0].text, kNoFileMessage);
  EXPECT_EQ(gui.messages()[0].owner, kAddWindow);
  EXPECT_EQ(gui.messages()[0].disabledWindows, std::vector<int>{kAddWindow});
  EXPECT_EQ(program.catalog.entries.countElements(), 0);
  EXPECT_TRUE(gui.hasWindow(kAddWindow));
  EXPECT_FALSE(gui.isWindowEnabled(kMainWindow));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddAchtungTest,
    ::testing::Values(
        AchtungCase{"NameButNoFile",
                    [](AddDialogTest& t, const std::string&) { t.gui.userTypes(kAddName, "x"); }},
        AchtungCase{"FileButNameCleared",
                    [](AddDialogTest& t, const std::string& path) {
                      t.chooseFile(path);
                      t.gui.userTypes(kAddName, "");
                    }},
        AchtungCase{"SecondChoiceCancelled",
                    [](AddDialogTest& t, const std::string& path) {
                      t.chooseFile(path);
                      // The cancelled second choice keeps the name but drops the first file, so OK
                      // still has no file.
                      t.chooseFile("");
                      EXPECT_EQ(t.gui.text(kAddName), "haupt.cpp");
                    }},
        AchtungCase{"FileForgottenByAbbruch",
                    [](AddDialogTest& t, const std::string& path) {
                      t.chooseFile(path);
                      // Cancel forgets the chosen file. The reopened dialog has none, even though
                      // the same name is typed again.
                      t.press(kAddCancel);
                      EXPECT_FALSE(t.gui.hasWindow(kAddWindow));
                      EXPECT_TRUE(t.gui.isWindowEnabled(kMainWindow));
                      openAddDialog(t.program);
                      t.gui.userTypes(kAddName, "haupt.cpp");
                    }}),
    CaseName());

// Adding the same file twice is allowed; the two entries share a location and get indexes 0 and 1.
TEST_F(AddDialogTest, SameFileAddedTwiceGetsConsecutiveIndexes) {
  const std::string path = sourceFile("haupt.cpp", 2);
  for (int i = 0; i < 2; ++i) {
    openAddDialog(program);
    chooseFile(path);
    press(kAddOk);
  }
  ASSERT_EQ(program.catalog.entries.countElements(), 2);
  ASSERT_NE(entry(0), nullptr);
  ASSERT_NE(entry(1), nullptr);
  EXPECT_EQ(entry(0)->location, entry(1)->location);
  EXPECT_EQ(program.catalog.nextEntryIndex, 2);
}

}  // namespace
}  // namespace qk::test
