// Journeys through the dialogs: adding an entry through the real file-open
// dialog, editing it, managing groups, the options, and the about overlay.
#include <filesystem>

#include "catalog/catalog_file.h"
#include "e2e/journey.h"
#include "platform/system.h"
#include "ui/dialogs/texts.h"
#include "ui/main/ids.h"

namespace qk::e2e {
namespace {

// Flattens the tree into texts in the order treeItems gives them (depth-first), so nesting shows
// only as order: root, then src, then neu.c.
std::vector<std::string> texts(const std::vector<TreeItem>& items) {
  std::vector<std::string> result;
  for (const TreeItem& item : items) result.push_back(item.text);
  return result;
}

// Fixture that only shortens the way to the program's controls by id.
class Dialogs : public Journey {
 protected:
  HWND control(int id) const { return program.control(id); }
};

TEST_F(Dialogs, AddAnEntryThroughTheFileOpenDialog) {
  // Places the source under src in the working directory, so its stored location comes out
  // relative as ".\src\neu.c".
  std::filesystem::create_directory(file("src"));
  test::writeBytes(file("src\\neu.c"), "int a;\nint b;\nint c;\n");
  ASSERT_TRUE(program.open(workDir.path()));

  HWND dialog = openDialog(kAddButton, kAddDialogTitle, 106);
  ASSERT_TRUE(dialog);
  // The control 103 comes pre-filled with the host name, which later becomes the entry's author.
  EXPECT_EQ(windowText(GetDlgItem(dialog, 103)), hostName());
  // Control 102 opens the file-open dialog. The press is posted, so the test goes on while the
  // dialog opens.
  pressButton(GetDlgItem(dialog, 102));
  HWND fileDialog = nullptr;
  ASSERT_TRUE(program.waitForFileDialog(fileDialog));
  keepPicture(fileDialog, "file-open-dialog");
  chooseFile(fileDialog, file("src\\neu.c"));
  ASSERT_TRUE(program.waitForGone(fileDialog, "the file-open dialog"));
  // Choosing the file fills control 101 with the file's bare name.
  EXPECT_TRUE(waitUntil("the file name in the name field",
                        [&] { return windowText(GetDlgItem(dialog, 101)) == "neu.c"; }));
  setText(GetDlgItem(dialog, 104), "Drei Zeilen");
  keepPicture(dialog, "add-dialog");
  // Closing through control 105 keeps the entry; the lists, trees and saved catalog below all show
  // it.
  closeDialog(dialog, 105);

  EXPECT_EQ(listRows(control(kNameList)), std::vector<std::string>{"neu.c"});
  // An entry without a group still appears in the group tree, at top level; the folder tree nests
  // it under root and src.
  EXPECT_EQ(texts(program.treeItems(control(kGroupTree))), std::vector<std::string>{"neu.c"});
  EXPECT_EQ(texts(program.treeItems(control(kFolderTree))),
            (std::vector<std::string>{"root", "src", "neu.c"}));
  // Closing the program writes the catalog that savedCatalog reads back.
  closeProgram();

  Catalog saved = savedCatalog();
  ASSERT_EQ(saved.entries.countElements(), 1);
  const CatalogEntry& entry = saved.entries.elements()[0];
  EXPECT_EQ(entry.name, "neu.c");
  EXPECT_EQ(entry.location, ".\\src\\neu.c");
  EXPECT_EQ(entry.typeCode, 5);
  EXPECT_EQ(entry.description, "Drei Zeilen");
  EXPECT_EQ(entry.lineCount, 3);
  EXPECT_NE(entry.modified, 0);
  EXPECT_EQ(entry.author, hostName());
  // -1 as stored for an entry added without choosing a group.
  EXPECT_EQ(entry.groupId, -1);
}

TEST_F(Dialogs, EditAnEntry) {
  // Starts from a one-entry catalog as autosave.ksf and a settings file naming Anna, with view 0.
  writeCatalog(catalogOf({"Beta"}), "autosave.ksf");
  test::writeBytes(settingsFilePath(), settingsText(0, "Anna"));
  ASSERT_TRUE(program.open(workDir.path()));
  // The details text starts with "Name: Beta" only once the click on row 0 has been handled.
  click(control(kNameList), centerOf(listRowRect(control(kNameList), 0)));
  ASSERT_TRUE(waitUntil("Beta to be chosen", [&] {
    return windowText(control(kDetailsText)).rfind("Name: Beta\n", 0) == 0;
  }));

  HWND dialog = openDialog(kEditButton, "Quellcode Daten bearbeiten", 210);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(windowText(GetDlgItem(dialog, 201)), "Beta");
  // Changes the name, the author and the description in one pass.
  setText(GetDlgItem(dialog, 201), "Beta neu");
  setText(GetDlgItem(dialog, 203), "Vera");
  setText(GetDlgItem(dialog, 205), "Neue Beschreibung");
  keepPicture(dialog, "edit-dialog");
  closeDialog(dialog, 210);

  EXPECT_EQ(listRows(control(kNameList)), std::vector<std::string>{"Beta neu"});
  EXPECT_EQ(windowText(control(kDetailsText)).rfind("Name: Beta neu\n", 0), 0u);
  closeProgram();
  Catalog saved = savedCatalog();
  ASSERT_EQ(saved.entries.countElements(), 1);
  EXPECT_EQ(saved.entries.elements()[0].name, "Beta neu");
  EXPECT_EQ(saved.entries.elements()[0].author, "Vera");
  EXPECT_EQ(saved.entries.elements()[0].description, "Neue Beschreibung");
  // Renaming does not move the entry: its location still names the original file.
  EXPECT_EQ(saved.entries.elements()[0].location, ".\\Beta.c");
}

TEST_F(Dialogs, CreateRenameAndDeleteGroups) {
  ASSERT_TRUE(program.open(workDir.path()));
  HWND dialog = openDialog(kGroupsButton, "Gruppenverwaltung", 307);
  ASSERT_TRUE(dialog);
  HWND list = GetDlgItem(dialog, 301);

  // Each new group is appended at the end of the list, so the last row identifies it.
  for (const char* name : {"Netz", "Werkzeuge"}) {
    setText(GetDlgItem(dialog, 302), name);
    pressButton(GetDlgItem(dialog, 303));
    EXPECT_TRUE(waitUntil(std::string("the group ") + name, [&] {
      auto rows = listRows(list);
      return !rows.empty() && rows.back() == name;
    }));
  }
  // Selecting row 0 enables the rename field and copies the group's name into it; both are awaited
  // before typing.
  click(list, centerOf(listRowRect(list, 0)));
  ASSERT_TRUE(waitUntil("the rename field to take the group's name", [&] {
    return isEnabled(GetDlgItem(dialog, 304)) && windowText(GetDlgItem(dialog, 304)) == "Netz";
  }));
  setText(GetDlgItem(dialog, 304), "Netzwerk");
  pressButton(GetDlgItem(dialog, 305));
  EXPECT_TRUE(waitUntil("the renamed group", [&] {
    return listRows(list) == std::vector<std::string>{"Netzwerk", "Werkzeuge"};
  }));

  // Row 1 is Werkzeuge; the delete button becomes enabled only once a group is selected.
  click(list, centerOf(listRowRect(list, 1)));
  ASSERT_TRUE(waitUntil("L\xF6schen to be enabled",
                        [&] { return isEnabled(GetDlgItem(dialog, 306)); }));
  keepPicture(dialog, "groups-dialog");
  pressButton(GetDlgItem(dialog, 306));
  EXPECT_TRUE(waitUntil("Werkzeuge to go", [&] {
    return listRows(list) == std::vector<std::string>{"Netzwerk"};
  }));
  closeDialog(dialog, 307);

  EXPECT_EQ(texts(program.treeItems(control(kGroupTree))), std::vector<std::string>{"Netzwerk"});
  closeProgram();
  Catalog saved = savedCatalog();
  ASSERT_EQ(saved.groups.countElements(), 1);
  EXPECT_EQ(saved.groups.elements()[0].name, "Netzwerk");
}

TEST_F(Dialogs, TheDefaultViewChosenInTheOptionsOpensAtTheNextStart) {
  ASSERT_TRUE(program.open(workDir.path()));
  HWND dialog = openDialog(kOptionsButton, "Optionen", 411);
  ASSERT_TRUE(dialog);
  // Row 2 of combo 407; the settings file then records view 2 together with the host name.
  selectComboRow(GetDlgItem(dialog, 407), 2);
  keepPicture(dialog, "options-dialog");
  closeDialog(dialog, 410);
  closeProgram();
  EXPECT_EQ(test::readBytes(settingsFilePath()), settingsText(2, hostName()));

  // A second instance in the same working directory reads those settings at start: tab 2 is
  // selected and it shows the folder tree instead of the group tree.
  Program again;
  ASSERT_TRUE(again.open(workDir.path()));
  EXPECT_TRUE(isVisible(again.control(kFolderTree)));
  EXPECT_FALSE(isVisible(again.control(kGroupTree)));
  EXPECT_EQ(SendMessageA(again.control(kViewTabs), TCM_GETCURSEL, 0, 0), 2);
  DWORD exitCode = 1;
  ASSERT_TRUE(again.close(exitCode));
}

// The black pixels on the screen line through the screen's centre, 50 to
// either side of it.
int blackPixelsAcrossTheCentre(HWND window) {
  // The screen's centre in client coordinates; screenPixel maps each point back to the screen, so
  // 101 points are sampled.
  POINT centre{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
  ScreenToClient(window, &centre);
  int black = 0;
  for (int dx = -50; dx <= 50; ++dx) {
    black += screenPixel(window, {centre.x + dx, centre.y}) == RGB(0, 0, 0);
  }
  return black;
}

TEST_F(Dialogs, TheAboutOverlayIsPaintedOverTheWindow) {
  ASSERT_TRUE(program.open(workDir.path()));
  // The overlay is centred on the screen: a window nearly as large as the
  // screen shows it whole.
  setClientSize(program.window(), GetSystemMetrics(SM_CXSCREEN) - 20,
                GetSystemMetrics(SM_CYSCREEN) - 40);
  // The layout is done once the about button's left edge sits 25 pixels from the client area's
  // right edge.
  ASSERT_TRUE(waitUntil("the layout for the large window", [&] {
    RECT about = rectIn(program.control(kAboutButton), program.window());
    return about.left == clientSize(program.window()).cx - 25;
  }));
  ASSERT_TRUE(program.waitForIdle());
  // Before the press no black pixel crosses the centre, so the 30 or more awaited afterwards come
  // from the overlay.
  EXPECT_EQ(blackPixelsAcrossTheCentre(program.window()), 0);

  pressButton(control(kAboutButton));
  EXPECT_TRUE(waitUntil("the black box of the overlay",
                        [&] { return blackPixelsAcrossTheCentre(program.window()) >= 30; }));
  keepPicture(program.window(), "about-overlay");
  closeProgram();
}

}  // namespace
}  // namespace qk::e2e
