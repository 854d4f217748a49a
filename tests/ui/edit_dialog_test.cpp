// The edit-entry dialog: the fields it opens with, what OK keeps and
// replaces, re-pointing a missing file, "Aktualisieren" and the group
// drop-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sources/file_facts.h"
#include "sources/file_types.h"
#include "ui/dialog_fixture.h"
#include "ui/dialogs/texts.h"

namespace qk::test {
namespace {

// Each test first calls selectEntry to add one entry and point the catalog's selection at it. Only
// then does it call openEditDialog, because the dialog opens for whatever entry is selected at
// that moment.
class EditDialogTest : public DialogTest {
 public:
  // The selected entry; its file is `location` as stored.
  CatalogEntry& selectEntry(const std::string& location) {
    // Every field that the dialog or the details panel reads is filled here, so later checks can
    // tell which fields OK keeps and which it replaces. groupId -1 means no group, which is the
    // case where the group drop-down opens with no row selected.
    CatalogEntry& e = addEntry(program.catalog);
    e.name = "haupt.cpp";
    e.location = location;
    e.typeCode = 3;
    e.description = "alt";
    e.modified = static_cast<int32_t>(dateFromFields(2009, 3, 5, 14, 7, 9));
    e.lineCount = 120;
    e.author = "Anna";
    e.groupId = -1;
    // The dialog finds its entry by comparing entryIndex with selectedEntryIndex, not by the
    // entry's position in the list.
    program.catalog.selectedEntryIndex = e.entryIndex;
    return e;
  }
  void addGroups() {
    for (const char* name : {"A", "B", "C"}) addGroup(program.catalog, name);
  }
  // The choose-file button is read straight after opening; it is enabled only when the stored
  // location cannot be opened.
  bool chooseEnabled() { return gui.control(kEditChooseFile)->enabled; }
};

// The location is a relative path that sourceFile never created, so the file is missing. The info
// text is built from the stored fields alone, with the time written before the date.
TEST_F(EditDialogTest, OpensWithTheEntryAndItsInfoText) {
  selectEntry(".\\Quellen\\haupt.cpp");
  openEditDialog(program);
  EXPECT_EQ(gui.text(kEditName), "haupt.cpp");
  EXPECT_EQ(gui.text(kEditAuthor), "Anna");
  EXPECT_EQ(gui.text(kEditDescription), "alt");
  EXPECT_EQ(gui.text(kEditInfo), "Ort: .\\Quellen\\haupt.cpp\n\nTyp: " + typeDisplayName(3) +
                                     "\nDatum: 14:07:09 05.03.2009\nZeilen: 120\n");
  EXPECT_TRUE(chooseEnabled());  // the file is missing
}

TEST_F(EditDialogTest, ChooseButtonIsOfferedOnlyForAFileThatCannotBeOpened) {
  // sourceFile writes a real file with the given number of lines and returns its path, so this
  // entry can be opened and the button stays disabled.
  selectEntry(sourceFile("da.cpp", 1));
  openEditDialog(program);
  EXPECT_FALSE(chooseEnabled());
}

TEST_F(EditDialogTest, WithoutSelectedEntryNothingOpens) {
  selectEntry(".\\x.c");
  // The one entry added has a different entryIndex, so no entry is selected: openEditDialog opens
  // no window and leaves the main window enabled.
  program.catalog.selectedEntryIndex = 4;
  openEditDialog(program);
  EXPECT_FALSE(gui.hasWindow(kEditWindow));
  EXPECT_TRUE(gui.isWindowEnabled(kMainWindow));
}

// Each case holds what the user types into the three edits and what the entry must hold after OK.
struct FieldsCase {
  const char* name;
  std::string typedName, typedAuthor, typedDescription;
  std::string storedName, storedAuthor, storedDescription;
};
// gtest uses this to show the case by its name in test names and failure output.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class EditFieldsTest : public EditDialogTest, public ::testing::WithParamInterface<FieldsCase> {};

// An empty name or author keeps the old value; the description is always
// taken. The details panel then shows the edited entry.
TEST_P(EditFieldsTest, OkStoresTheFieldsAndShowsTheDetails) {
  const FieldsCase& c = GetParam();
  selectEntry(".\\x.c");
  openEditDialog(program);
  gui.userTypes(kEditName, c.typedName);
  gui.userTypes(kEditAuthor, c.typedAuthor);
  gui.userTypes(kEditDescription, c.typedDescription);
  press(kEditOk);
  const CatalogEntry* e = entry(0);
  EXPECT_EQ(e->name, c.storedName);
  EXPECT_EQ(e->author, c.storedAuthor);
  EXPECT_EQ(e->description, c.storedDescription);
  // OK rebuilds the name list from the catalog, so its only row is the stored name.
  EXPECT_EQ(rows(kNameList), std::vector<std::string>{c.storedName});
  EXPECT_NE(gui.text(kDetailsText).find("Name: " + c.storedName + "\n"), std::string::npos);
  EXPECT_EQ(gui.text(kDescriptionText), c.storedDescription);
  EXPECT_FALSE(gui.hasWindow(kEditWindow));
  EXPECT_TRUE(gui.isWindowEnabled(kMainWindow));
}

// With all fields empty, the name and author are kept but the description is cleared. Typed text
// with CR LF is stored exactly as typed. A single blank counts as non-empty, so it replaces all
// three fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditFieldsTest,
    ::testing::Values(FieldsCase{"EmptyFields", "", "", "", "haupt.cpp", "Anna", ""},
                      FieldsCase{"TypedFields", "neu.c", "Bert", "eins\r\nzwei", "neu.c", "Bert",
                                 "eins\r\nzwei"},
                      FieldsCase{"Blanks", " ", " ", " ", " ", " ", " "}),
    CaseName());

// The stored location is missing. Choosing a file replaces only the name and the location; type,
// line count, date and entryIndex stay as they were, and the pending path is empty after OK.
TEST_F(EditDialogTest, NewFileRepointsTheLocationOnly) {
  // This is a copy taken before the dialog runs, so the comparisons below see the old values.
  const CatalogEntry before = selectEntry(".\\Quellen\\weg.cpp");
  const std::string path = sourceFile("modul.php", 7);
  openEditDialog(program);
  // This queues the path that the next file dialog returns, so it must come before the choose
  // button is pressed.
  gui.scriptFileChoice(path);
  press(kEditChooseFile);
  // The file dialog is owned by the edit window and disables only that window, because the main
  // window is already disabled while the edit dialog is up.
  EXPECT_EQ(gui.fileDialogs().at(0).title, kChooseFileTitle);
  EXPECT_EQ(gui.fileDialogs().at(0).owner, kEditWindow);
  EXPECT_EQ(gui.fileDialogs().at(0).disabledWindows, std::vector<int>{kEditWindow});
  // The name edit takes the chosen file's name straight away, before OK is pressed.
  EXPECT_EQ(gui.text(kEditName), "modul.php");
  press(kEditOk);
  const CatalogEntry* e = entry(0);
  EXPECT_EQ(e->name, "modul.php");
  // The location is stored relative to the catalog's base directory, in the form
  // makeRelativeLocation gives.
  EXPECT_EQ(e->location, makeRelativeLocation(program.catalog.baseDirectory, path));
  EXPECT_EQ(e->typeCode, before.typeCode);
  EXPECT_EQ(e->lineCount, before.lineCount);
  EXPECT_EQ(e->modified, before.modified);
  EXPECT_EQ(e->entryIndex, before.entryIndex);
  EXPECT_TRUE(program.catalog.pendingFilePath.empty());
}

// Cancel after choosing a file leaves the location and name as stored and clears the pending path
// as well.
TEST_F(EditDialogTest, AbbruchForgetsTheChosenFile) {
  selectEntry(".\\Quellen\\weg.cpp");
  openEditDialog(program);
  gui.scriptFileChoice(sourceFile("modul.php", 7));
  press(kEditChooseFile);
  press(kEditCancel);
  EXPECT_EQ(entry(0)->location, ".\\Quellen\\weg.cpp");
  EXPECT_EQ(entry(0)->name, "haupt.cpp");
  EXPECT_TRUE(program.catalog.pendingFilePath.empty());
  EXPECT_FALSE(gui.hasWindow(kEditWindow));
}

TEST_F(EditDialogTest, AktualisierenOnAMissingFileWarnsAndKeepsZeroLines) {
  selectEntry(".\\Quellen\\weg.cpp");
  openEditDialog(program);
  // Refresh on a missing file shows exactly one error box and sets the line count shown to zero.
  press(kEditRefresh);
  ASSERT_EQ(gui.messages().size(), 1u);
  EXPECT_EQ(gui.messages()[0].title, kErrorTitle);
  EXPECT_EQ(gui.messages()[0].text,
            "Die Datei .\\Quellen\\weg.cpp scheint nicht mehr aktuell zu existieren\n"
            "Sie wird NICHT automatisch aus der Liste entfernt");
  // Owned by the dialog; window 1 is already disabled, so only window 3 is
  // disabled while the box is up.
  EXPECT_EQ(gui.messages()[0].owner, kEditWindow);
  EXPECT_EQ(gui.messages()[0].disabledWindows, std::vector<int>{kEditWindow});
  EXPECT_NE(gui.text(kEditInfo).find("Zeilen: 0\n"), std::string::npos);
  press(kEditCancel);
  // The zero line count and zero date were written to the entry itself by Refresh, so they stay
  // even though the dialog is then cancelled.
  EXPECT_EQ(entry(0)->lineCount, 0);
  EXPECT_EQ(entry(0)->modified, 0);
}

// The file grows from 3 to 13 lines between opening and Refresh. Refresh rereads it without any
// message, shows 13 at once and stores both the count and the file's modification date in the
// entry.
TEST_F(EditDialogTest, AktualisierenShowsTheGrownFileAtOnce) {
  const std::string path = sourceFile("da.cpp", 3);
  selectEntry(path);
  openEditDialog(program);
  // Calling sourceFile again with the same name rewrites that file, now with 13 lines.
  sourceFile("da.cpp", 13);
  press(kEditRefresh);
  EXPECT_TRUE(gui.messages().empty());
  EXPECT_NE(gui.text(kEditInfo).find("Zeilen: 13\n"), std::string::npos);
  EXPECT_EQ(entry(0)->lineCount, 13);
  EXPECT_EQ(entry(0)->modified, fileModifiedDate(*system, path));
}

// Each case holds the entry's groupId before opening, the drop-down row selected on opening (-1
// for none), the row the user picks and the groupId expected after OK.
struct GroupChoiceCase {
  const char* name;
  int32_t groupBefore;
  int selectedOnOpening;
  int userPicks;  // -1: the user leaves the drop-down alone
  int32_t groupAfter;
};
void PrintTo(const GroupChoiceCase& c, std::ostream* os) { *os << c.name; }

class EditGroupChoiceTest : public EditDialogTest,
                            public ::testing::WithParamInterface<GroupChoiceCase> {};

TEST_P(EditGroupChoiceTest, DropDownShowsAndSetsTheEntrysGroup) {
  const GroupChoiceCase& c = GetParam();
  addGroups();
  // selectEntry returns a reference to the stored entry, so the group is set on the catalog's own
  // entry before the dialog opens.
  selectEntry(".\\x.c").groupId = c.groupBefore;
  openEditDialog(program);
  EXPECT_EQ(rows(kEditGroup), (std::vector<std::string>{"A", "B", "C"}));
  // Row i of the drop-down stands for group i. With groups A, B and C, groupId 1 selects row 1,
  // and a number past the rows selects nothing.
  EXPECT_EQ(gui.selectedRow(kEditGroup), c.selectedOnOpening);
  if (c.userPicks != -1) gui.userSelects(kEditGroup, c.userPicks);
  press(kEditOk);
  EXPECT_EQ(entry(0)->groupId, c.groupAfter);
}

// In KeptStaleNumber, groupId 7 names no group: the drop-down opens with nothing selected, and OK
// without a pick keeps 7. Picking row 2 from no group stores 2.
INSTANTIATE_TEST_SUITE_P(Cases, EditGroupChoiceTest,
                         ::testing::Values(GroupChoiceCase{"KeptGroup", 1, 1, -1, 1},
                                           GroupChoiceCase{"KeptNoGroup", -1, -1, -1, -1},
                                           GroupChoiceCase{"KeptStaleNumber", 7, -1, -1, 7},
                                           GroupChoiceCase{"PickedFromNone", -1, -1, 2, 2},
                                           GroupChoiceCase{"PickedAnother", 1, 1, 0, 0}),
                         CaseName());

}  // namespace
}  // namespace qk::test
