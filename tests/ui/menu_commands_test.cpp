/*
 * Runs menu commands through handleMenuEvent once the main window is open. Picking a group from
 * the group menu stores it in the selected entry and rebuilds the views while keeping the
 * selection and details, and the expand-all and collapse-all items act on a whole tree.
 */
#include "ui/main/menu_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"
#include "ui/main/details.h"
#include "ui/main/ids.h"
#include "ui/main/views.h"

namespace qk {
namespace {

class MenuCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { f.openMainWindow(); }
  test::ProgramFixture f;
};

// Menu id 1 assigns group 1 to the selected entry. The rebuild then places Beta at row 2, under
// the group at row 1, while the selected entry and the details text stay as they were.
TEST_F(MenuCommandsTest, AssigningAGroupRebuildsTheViews) {
  addGroup(f.program.catalog, "Netz");
  addGroup(f.program.catalog, "Werkzeuge");
  f.addEntry("Beta", ".\\b.c", -1);
  rebuildViews(f.program);
  f.program.catalog.selectedEntryIndex = 0;
  showEntryDetails(f.program, 0);
  const std::string details = f.gui.text(kDetailsText);
  handleMenuEvent(f.program, 1);
  EXPECT_EQ(f.program.catalog.entries.elements()[0].groupId, 1);
  EXPECT_EQ(f.control(kGroupTree).items[2].text, "Beta");
  EXPECT_EQ(f.control(kGroupTree).items[2].parent, 1);
  EXPECT_EQ(f.program.catalog.selectedEntryIndex, 0);
  EXPECT_EQ(f.gui.text(kDetailsText), details);

  f.gui.selectRow(kGroupTree, 2);
  handleMenuEvent(f.program, 1);  // the group it is in already: still a rebuild
  // Even picking the group the entry already has rebuilds the views, which clears the tree
  // selection.
  EXPECT_EQ(f.gui.selectedRow(kGroupTree), -1);
  // Ids 65000 and 64995 leave the entry's group unchanged.
  handleMenuEvent(f.program, 65000);
  handleMenuEvent(f.program, 64995);
  EXPECT_EQ(f.program.catalog.entries.elements()[0].groupId, 1);
}

// Two entries sit in nested folders in group G and one ungrouped entry sits outside the working
// folder, so both trees have rows that can collapse.
class TreeMenuTest : public MenuCommandsTest {
 protected:
  void SetUp() override {
    MenuCommandsTest::SetUp();
    addGroup(f.program.catalog, "G");
    f.addEntry("a", ".\\lib\\sub\\a.c", 0);
    f.addEntry("b", ".\\lib\\b.c", 0);
    f.addEntry("c", "..\\x\\c.c", -1);
    rebuildViews(f.program);
  }
  // Counts the rows that are shown, meaning rows not hidden under a collapsed parent.
  int visibleRows(int tree) {
    int visible = 0;
    for (int row = 0; row < f.gui.rowCount(tree); ++row) visible += f.gui.rowVisible(tree, row);
    return visible;
  }
};

TEST_F(TreeMenuTest, ExpandAndCollapseAllThroughTheMenus) {
  const int folderRows = f.gui.rowCount(kFolderTree);
  handleMenuEvent(f.program, kMenuFolderExpandAll);
  EXPECT_EQ(visibleRows(kFolderTree), folderRows);
  EXPECT_EQ(f.control(kFolderTree).scrolledTo, 0);

  handleMenuEvent(f.program, kMenuFolderCollapseAll);
  EXPECT_EQ(visibleRows(kFolderTree), 1);  // only "root"
  // Collapse-all closes only the root row. Expanding the root again shows every row, so the inner
  // folders kept their expanded state.
  f.gui.expandRow(kFolderTree, 0);         // the folders below kept their state
  EXPECT_EQ(visibleRows(kFolderTree), folderRows);

  handleMenuEvent(f.program, kMenuGroupExpandAll);
  EXPECT_EQ(visibleRows(kGroupTree), f.gui.rowCount(kGroupTree));
  handleMenuEvent(f.program, kMenuGroupCollapseAll);
  EXPECT_EQ(visibleRows(kGroupTree), 2);  // G and c
}

}  // namespace
}  // namespace qk
