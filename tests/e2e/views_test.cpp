// Journeys through the three views, the details panel and the group menu,
// with the five entries Alpha, Beta, Delta, Epsilon and Gamma.
#include "catalog/catalog_file.h"
#include "e2e/journey.h"
#include "platform/system.h"
#include "ui/main/ids.h"

namespace qk::e2e {
namespace {

// Reduces a tree item to its text, level and image, so whole trees can be compared with == while
// handles and states are left out.
struct Row {
  std::string text;
  int level;
  int image;
  bool operator==(const Row& other) const {
    return text == other.text && level == other.level && image == other.image;
  }
};

// Googletest picks this up by argument-dependent lookup and uses it to print Rows when an
// EXPECT_EQ on them fails.
void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.text << ", level " << row.level << ", image " << row.image << "}";
}

// Keeps the items' order, so a comparison also checks where each item sits in the tree.
std::vector<Row> rowsOf(const std::vector<TreeItem>& items) {
  std::vector<Row> rows;
  for (const TreeItem& item : items) rows.push_back({item.text, item.level, item.image});
  return rows;
}

// Returns the first item with this text, or nullptr. The pointer points into `items`, so it is
// valid only while that vector lives; callers keep the vector in a local for that reason.
const TreeItem* itemNamed(const std::vector<TreeItem>& items, const std::string& text) {
  for (const TreeItem& item : items) {
    if (item.text == text) return &item;
  }
  return nullptr;
}

// Alpha .\a.c, Beta .\tools\b.c, Delta .\lib\sub\d.c, Epsilon .\lib\e.c and
// Gamma ..\x\g.c; groups Netz (Gamma) and Werkzeuge (Beta, Delta).
Catalog fiveEntries() {
  // Netz is added first and Werkzeuge second, which is why the entries below use groupId 0 for
  // Netz, 1 for Werkzeuge and -1 for no group.
  Catalog catalog;
  addGroup(catalog, "Netz");
  addGroup(catalog, "Werkzeuge");
  struct Entry {
    const char* name;
    const char* location;
    int groupId;
  };
  // The entries go in already in name order, which is the order ShowTheEntriesRowForRow expects in
  // the name list.
  for (Entry wanted : {Entry{"Alpha", ".\\a.c", -1}, Entry{"Beta", ".\\tools\\b.c", 1},
                    Entry{"Delta", ".\\lib\\sub\\d.c", 1}, Entry{"Epsilon", ".\\lib\\e.c", -1},
                    Entry{"Gamma", "..\\x\\g.c", 0}}) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = wanted.name;
    entry.location = wanted.location;
    entry.typeCode = 5;
    // The CR-LF is kept on purpose: AClickOnAnEntryFillsTheDetailsAndHighlightsItEverywhere reads
    // the same text back from the description control.
    entry.description = std::string("Beschreibung von ") + wanted.name + "\r\nzweite Zeile";
    entry.modified = 1236262029;  // 14:07:09 05.03.2009
    entry.lineCount = 120;
    entry.author = "Vuz";
    entry.groupId = wanted.groupId;
  }
  return catalog;
}

class Views : public Journey {
 protected:
  // Starts the program on the five entries in autosave.ksf, with these
  // settings.
  void openWith(int stdtab, int ungroupnode, int treeexpand) {
    writeCatalog(fiveEntries(), "autosave.ksf");
    // The tests open with stdtab 1 before clicking in the group tree and with 0 before clicking in
    // the name list, matching the tab numbers used in EachViewShowsTheChosenEntry.
    test::writeBytes(settingsFilePath(), settingsText(stdtab, "Vuz", ungroupnode, -1, treeexpand));
    ASSERT_TRUE(program.open(workDir.path()));
  }

  HWND control(int id) const { return program.control(id); }

  // Clicks (or right-clicks) the item of the tree with this text.
  void clickItem(int tree, const std::string& text, bool right = false) {
    std::vector<TreeItem> items = program.treeItems(control(tree));
    const TreeItem* item = itemNamed(items, text);
    ASSERT_NE(item, nullptr) << text << " not in tree " << tree;
    RECT rect{};
    // Fails for an item that is not on screen. Tests that click items below the top level
    // therefore open with treeexpand 1.
    ASSERT_TRUE(program.treeItemRect(control(tree), item->handle, rect)) << text << " not shown";
    (right ? rightClick : click)(control(tree), centerOf(rect));
  }

  // False both when no item has this text and when the item lacks the TVIS_SELECTED bit.
  bool isSelectedIn(int tree, const std::string& text) const {
    std::vector<TreeItem> items = program.treeItems(control(tree));
    const TreeItem* item = itemNamed(items, text);
    return item && (item->state & TVIS_SELECTED);
  }
};

// With treeexpand 0 the expected rows still include the nested items, so treeItems lists collapsed
// children too. With ungroupnode 1, the entries with groupId -1 (Alpha and Epsilon) end up under
// the "Ungruppiert" box.
TEST_F(Views, ShowTheEntriesRowForRow) {
  openWith(1, 1, 0);

  EXPECT_EQ(listRows(control(kNameList)),
            (std::vector<std::string>{"Alpha", "Beta", "Delta", "Epsilon", "Gamma"}));
  EXPECT_EQ(rowsOf(program.treeItems(control(kFolderTree))),
            (std::vector<Row>{{"root", 0, kImageBox},
                              {"tools", 1, kImageFolder},
                              {"Beta", 2, kImageDocument},
                              {"lib", 1, kImageFolder},
                              {"Epsilon", 2, kImageDocument},
                              {"sub", 2, kImageFolder},
                              {"Delta", 3, kImageDocument},
                              {"x", 1, kImageFolder},
                              {"Gamma", 2, kImageDocument},
                              {"Alpha", 1, kImageDocument}}));
  EXPECT_EQ(rowsOf(program.treeItems(control(kGroupTree))),
            (std::vector<Row>{{"Netz", 0, kImageFolder},
                              {"Gamma", 1, kImageDocument},
                              {"Werkzeuge", 0, kImageFolder},
                              {"Beta", 1, kImageDocument},
                              {"Delta", 1, kImageDocument},
                              {"Ungruppiert", 0, kImageBox},
                              {"Alpha", 1, kImageDocument},
                              {"Epsilon", 1, kImageDocument}}));
  closeProgram();
}

TEST_F(Views, AClickOnAnEntryFillsTheDetailsAndHighlightsItEverywhere) {
  openWith(1, 1, 1);
  clickItem(kGroupTree, "Beta");

  ASSERT_TRUE(waitUntil("the details of Beta", [&] {
    return windowText(control(kDetailsText)) ==
           "Name: Beta\n\nOrt: .\\tools\\b.c\n\nTyp: C Quellcode\nDatum: 14:07:09 05.03.2009\n"
           "Zeilen: 120\nAutor: Vuz";
  }));
  EXPECT_EQ(windowText(control(kDescriptionText)), "Beschreibung von Beta\r\nzweite Zeile");
  // Beta is the second row of the name list, so index 1.
  EXPECT_EQ(listSelection(control(kNameList)), 1);
  EXPECT_TRUE(isSelectedIn(kFolderTree, "Beta"));
  closeProgram();
}

// Delta is chosen in the group tree. The loop then visits tabs 1, 0 and 2, checks that each view
// marks Delta (row 2 of the name list), and keeps a picture of each view.
TEST_F(Views, EachViewShowsTheChosenEntry) {
  openWith(1, 1, 1);
  clickItem(kGroupTree, "Delta");
  ASSERT_TRUE(waitUntil("Delta to be chosen", [&] {
    return windowText(control(kDetailsText)).rfind("Name: Delta\n", 0) == 0;
  }));
  struct Case {
    int tab, view;
    const char* picture;
  };
  for (Case c : {Case{1, kGroupTree, "view-groups"}, Case{0, kNameList, "view-names"},
                 Case{2, kFolderTree, "view-folders"}}) {
    SCOPED_TRACE(c.picture);
    ASSERT_TRUE(program.clickTab(control(kViewTabs), c.tab));
    ASSERT_TRUE(waitUntil("the view to show", [&] { return isVisible(control(c.view)); }));
    if (c.view == kNameList) {
      EXPECT_EQ(listSelection(control(kNameList)), 2);
    } else {
      EXPECT_TRUE(isSelectedIn(c.view, "Delta"));
    }
    keepPicture(program.window(), c.picture);
  }
  closeProgram();
}

TEST_F(Views, AClickInTheNameListFillsTheDetails) {
  openWith(0, 0, 0);
  click(control(kNameList), centerOf(listRowRect(control(kNameList), 3)));

  // rfind with position 0 is a prefix test, so only the name and location lines of the details are
  // checked.
  EXPECT_TRUE(waitUntil("the details of Epsilon", [&] {
    return windowText(control(kDetailsText)).rfind("Name: Epsilon\n\nOrt: .\\lib\\e.c\n\n", 0) == 0;
  }));
  EXPECT_EQ(listSelection(control(kNameList)), 3);
  closeProgram();
}

TEST_F(Views, ChoosingAGroupFromTheGroupMenuMovesTheEntry) {
  openWith(1, 1, 1);
  clickItem(kGroupTree, "Alpha", true);
  HWND menu = nullptr;
  ASSERT_TRUE(program.waitForPopupMenu(menu));
  // Down through "Alles Ausklappen", "Alles Einklappen" and the heading
  // "Gruppen" (separators are skipped) to the first group, "Netz".
  chooseMenuItem(menu, 4);

  // Alpha now sits under Netz before Gamma, and Epsilon is left alone under "Ungruppiert".
  std::vector<Row> expected{{"Netz", 0, kImageFolder},     {"Alpha", 1, kImageDocument},
                            {"Gamma", 1, kImageDocument},     {"Werkzeuge", 0, kImageFolder},
                            {"Beta", 1, kImageDocument},      {"Delta", 1, kImageDocument},
                            {"Ungruppiert", 0, kImageBox}, {"Epsilon", 1, kImageDocument}};
  EXPECT_TRUE(waitUntil("Alpha under Netz", [&] {
    return rowsOf(program.treeItems(control(kGroupTree))) == expected;
  }));
  closeProgram();
  // Read after closing, so this checks what the program wrote out: entry 0 is still Alpha, now
  // with groupId 0 (Netz).
  Catalog saved = savedCatalog();
  ASSERT_TRUE(findEntry(saved, 0));
  EXPECT_EQ(saved.entries.currentElement()->name, "Alpha");
  EXPECT_EQ(saved.entries.currentElement()->groupId, 0);
}

TEST_F(Views, LoeschenRemovesTheSelectedEntry) {
  openWith(1, 1, 1);
  clickItem(kGroupTree, "Delta");
  ASSERT_TRUE(waitUntil("Delta to be chosen", [&] {
    return windowText(control(kDetailsText)).rfind("Name: Delta\n", 0) == 0;
  }));

  pressButton(control(kDeleteButton));
  EXPECT_TRUE(waitUntil("Delta to leave the name list", [&] {
    return listRows(control(kNameList)) ==
           std::vector<std::string>{"Alpha", "Beta", "Epsilon", "Gamma"};
  }));
  // With the chosen entry gone, the details field is expected to be empty rather than to show
  // another entry.
  EXPECT_EQ(windowText(control(kDetailsText)), "");
  EXPECT_EQ(itemNamed(program.treeItems(control(kFolderTree)), "Delta"), nullptr);
  closeProgram();
  // The deletion must also reach the saved catalog, leaving four of the five entries.
  EXPECT_EQ(savedCatalog().entries.countElements(), 4);
}

}  // namespace
}  // namespace qk::e2e
