#include "ui/main/tree_images.h"
#include "win32/gui_fixture.h"

namespace qk::test {
namespace {

constexpr int kTree = 10;

struct Appended {
  const char* text;
  int image;
  int level;
};

// Containers and leaves mixed at every depth, a jump of several levels and
// a level below 0.
const Appended kItems[] = {
    {"root", 2, 0}, {"a.c", 1, 1},    {"lib", 0, 1}, {"b.c", 1, 2}, {"sub", 0, 2}, {"c.c", 1, 5},
    {"d.c", 1, 2},  {"e.c", 1, 1}, {"Gruppe", 0, 0}, {"f.c", 1, 1}, {"g.c", 1, 0}, {"h.c", 1, -3},
};
constexpr int kItemCount = sizeof kItems / sizeof kItems[0];

class TreeTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(gui.createControl(1, kTree, ControlKind::TreeView, {15, 40, 280, 355}, ""));
  }
  void append(int from, int to) {
    for (int row = from; row < to; ++row)
      gui.appendTreeItem(kTree, kItems[row].text, kItems[row].image, kItems[row].level);
  }
  // A question to the Gui makes the control catch up with the rows given.
  void caughtUp() { gui.selectedRow(kTree); }
  // The row of an item: its lParam holds an id that stays with the item,
  // which the layer maps to the row.
  int rowOf(HTREEITEM item) { return gui.treeRowOfItem(kTree, item); }
  // The item of a row, found by walking every item of the control.
  HTREEITEM findRow(HTREEITEM first, int row) {
    HWND tree = control(kTree);
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
      if (rowOf(item) == row) return item;
      if (HTREEITEM below = findRow(TreeView_GetChild(tree, item), row)) return below;
    }
    return nullptr;
  }
  // Every row's expanded state as the layer records it equals the control's.
  void expectRecordedExpansionAsShown() {
    caughtUp();
    for (int row = 0; row < kItemCount; ++row) {
      HTREEITEM item = itemOf(row);
      const bool shown =
          item && (TreeView_GetItemState(control(kTree), item, TVIS_EXPANDED) & TVIS_EXPANDED);
      EXPECT_EQ(gui.treeRowExpanded(kTree, row), shown) << "row " << row;
    }
  }
  std::vector<int> visibleRows() {
    std::vector<int> rows;
    for (int row = gui.firstRootRow(kTree); row >= 0; row = gui.nextVisibleRow(kTree, row))
      rows.push_back(row);
    return rows;
  }
  // The rows the control itself walks with TVGN_NEXTVISIBLE.
  std::vector<int> controlVisibleRows() {
    caughtUp();
    std::vector<int> rows;
    HWND tree = control(kTree);
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextVisible(tree, item))
      rows.push_back(rowOf(item));
    return rows;
  }
  HTREEITEM itemOf(int row) {
    caughtUp();
    return findRow(TreeView_GetRoot(control(kTree)), row);
  }
};

TEST_F(TreeTest, NextVisibleRowAnswersAsTheControlDoes) {
  append(0, kItemCount);
  gui.endRows(kTree);
  EXPECT_EQ(visibleRows(), controlVisibleRows());
  gui.selectRow(kTree, 5);  // expands rows 0, 2 and 4
  EXPECT_EQ(visibleRows(), controlVisibleRows());
  gui.collapseRow(kTree, 2);
  EXPECT_EQ(visibleRows(), controlVisibleRows());
  expectRecordedExpansionAsShown();
  EXPECT_EQ(gui.nextVisibleRow(kTree, 3), -1);  // below the collapsed row 2
  // Expanded by the user, not through the Gui.
  TreeView_Expand(control(kTree), itemOf(8), TVE_EXPAND);
  EXPECT_EQ(visibleRows(), controlVisibleRows());
  expectRecordedExpansionAsShown();
  EXPECT_EQ(gui.nextVisibleRow(kTree, kItemCount - 1), -1);
  EXPECT_EQ(gui.nextVisibleRow(kTree, kItemCount), -1);
}

TEST_F(TreeTest, TheSharedImageListHoldsTheThreeImages) {
  ASSERT_TRUE(gui.setTreeImages(decodeTreeImages()));
  ASSERT_TRUE(gui.createControl(1, 9, ControlKind::TreeView, {0, 0, 50, 50}, ""));
  auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(control(9), TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list, reinterpret_cast<HIMAGELIST>(
                      SendMessageA(control(kTree), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)));
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  int width = 0, height = 0;
  ImageList_GetIconSize(list, &width, &height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
}

}  // namespace
}  // namespace qk::test
