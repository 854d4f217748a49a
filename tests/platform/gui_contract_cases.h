/*
 * Builds a parameterized gtest suite in which a runner's GuiUnderTest factory supplies a fresh
 * GuiContractHarness for every case through SetUp. Each case calls gui() the way the program does,
 * works the controls through the hand methods of h() the way a user does, and reads the outcome
 * through gui() queries and the harness's eyes. Fixture helpers create a tree control, fill it
 * from a list of asked levels and check its shape row by row against expected parent indices.
 * Cases that count events first drain the queue with eventsSoFar(), because opening windows and
 * earlier steps may have queued some. Because TEST_P bodies are defined in the header, including
 * it in two sources of one program would define them twice.
 */
#pragma once
// The contract of gui.h, written once against the Gui interface and run on
// both implementations: natively on MemoryGui (tests/platform) and under
// Wine on Win32Gui with real controls (tests/win32). Every UI test of the
// program runs on MemoryGui, so these cases are what makes those tests true
// of the real program.
//
// A runner gives a harness: the implementation with window 1 open, a hand
// that works its controls as the mouse does, and eyes for what the Gui
// interface does not report (visibility, tree structure, menu items). The
// suite is instantiated once per runner as GuiContract, so every case reads
// Memory/GuiContract.<Case>/MemoryGui or Win32/GuiContract.<Case>/Win32Gui.
//
// Include this header in one source file per test program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui.h"

namespace qk::test {

// A separator has no id, text or state of its own: it reads 0, "", false.
struct SeenMenuItem {
  // Menu item id as given to appendMenuItem; 0 is an ordinary id, so only `separator` tells a
  // separator apart.
  int id = 0;
  std::string text;
  bool separator = false;
  bool checked = false;
  bool greyed = false;
  // Compares all five fields, so EXPECT_EQ on whole vectors of seen items catches a wrong check
  // mark or grey state as well as a wrong text.
  bool operator==(const SeenMenuItem& o) const {
    return id == o.id && text == o.text && separator == o.separator && checked == o.checked &&
           greyed == o.greyed;
  }
};

// gtest finds this by argument-dependent lookup and uses it in failure messages; an item greyed
// with id 65000 prints as 65000 "Gruppen" greyed, and a separator as separator 0 "".
inline void PrintTo(const SeenMenuItem& item, std::ostream* out) {
  *out << (item.separator ? "separator " : "") << item.id << " \"" << item.text << "\""
       << (item.checked ? " checked" : "") << (item.greyed ? " greyed" : "");
}

// One harness per case, made by the runner; it owns or reaches the implementation and acts on its
// real controls, so hand methods raise events while gui() calls must not.
class GuiContractHarness {
 public:
  // Harnesses are deleted through unique_ptr<GuiContractHarness>, so the derived destructor must
  // run through this virtual one.
  virtual ~GuiContractHarness() = default;
  // The implementation under test, window 1 open at 520 x 440 and the events
  // of its opening taken.
  virtual Gui& gui() = 0;

  // The hand. Rows are clicked on their text; they must be visible.
  virtual void clickRow(int control, int row) = 0;
  // The cases require a click event followed by a double-click event, and on a tree item with
  // children a double click must also open or close it.
  virtual void doubleClickRow(int control, int row) = 0;
  // Row -1: on the empty space below the items.
  virtual void rightClickRow(int control, int row) = 0;
  // Used for push buttons and check boxes alike; a click on an enabled check box flips its state
  // from 0 to 1.
  virtual void clickButton(int control) = 0;
  // Clicking the tab that is already selected must raise no event.
  virtual void clickTab(int control, int tab) = 0;
  // Shows a popup menu through the Gui, and the user chooses the item with
  // this id, or closes the menu without a choice (kCloseMenu).
  static constexpr int kCloseMenu = -1;
  // `owner` is the window the menu is shown for; choosing a greyed item, like closing the menu,
  // must raise no menu event.
  virtual void chooseFromPopupMenu(int menu, int owner, int item) = 0;
  // Puts the keyboard focus on a control, and presses Tab or Shift+Tab.
  virtual void focus(int control) = 0;
  // `backward` true is Shift+Tab; the walk stays inside the active window and wraps at both ends.
  virtual void pressTab(bool backward) = 0;
  // Every event queued since the last call, in order.
  virtual std::vector<Event> eventsSoFar() = 0;

  // The eyes.
  virtual bool windowEnabled(int window) = 0;
  // Reads the title the user sees, independent of what gui() was last told.
  virtual std::string windowTitle(int window) = 0;
  virtual bool controlVisible(int control) = 0;
  virtual bool controlEnabled(int control) = 0;
  // Rect is compared with the same braced form that was passed to createControl or moveControl.
  virtual Rect controlRect(int control) = 0;  // client coordinates of its window
  // The text of a row of a list box, drop-down list or tab strip, or of a
  // tree item.
  virtual std::string rowText(int control, int row) = 0;
  // Parents are row numbers, so expectShape can compare a whole vector of them in one step.
  virtual int treeParent(int control, int row) = 0;       // -1 for a top-level item
  virtual int treeNextSibling(int control, int row) = 0;  // -1 for the last child
  virtual int treeLevel(int control, int row) = 0;        // 0 for a top-level item
  // The image index given to appendTreeItem; appendLevels passes row % 3.
  virtual int treeImage(int control, int row) = 0;
  // True only after an expand or a reveal on an item with children; an item without children never
  // reads as expanded.
  virtual bool rowExpanded(int control, int row) = 0;
  // Items in the order they were appended, separators included.
  virtual std::vector<SeenMenuItem> menuItems(int menu) = 0;
  virtual int focusedControl() = 0;  // 0 when no control has the focus
};

// What a runner hands the suite: the implementation's name and a way to
// make a fresh harness for each case.
struct GuiUnderTest {
  // Printed in failure messages and used by guiName as the test name suffix, so gtest allows only
  // letters, digits and underscores in it.
  const char* name;
  // Called once per case in SetUp; a null result fails the case before its body runs.
  std::function<std::unique_ptr<GuiContractHarness>()> makeHarness;
};

// Makes gtest print the parameter by its name instead of its raw bytes.
inline void PrintTo(const GuiUnderTest& gui, std::ostream* out) { *out << gui.name; }

// Name generator for the instantiation, giving suffixes such as /MemoryGui from the param's name.
inline std::string guiName(const ::testing::TestParamInfo<GuiUnderTest>& info) {
  return info.param.name;
}

class GuiContract : public ::testing::TestWithParam<GuiUnderTest> {
 protected:
  // Control ids of window 1; all differ, so one case can create several of them side by side.
  static constexpr int kList = 2;
  static constexpr int kTree = 9;
  static constexpr int kTabs = 11;
  static constexpr int kButton = 5;
  static constexpr int kCheck = 402;
  static constexpr int kDropDown = 405;
  static constexpr int kEdit = 101;
  static constexpr int kMultiLine = 104;
  static constexpr int kStatic = 3;
  // Used for the queries and commands that must answer neutrally and change nothing.
  static constexpr int kMissing = 777;  // no control and no menu has this number

  // A fatal assertion in SetUp skips the case body, so h() and gui() never dereference a null
  // harness.
  void SetUp() override {
    harness_ = GetParam().makeHarness();
    ASSERT_NE(harness_, nullptr);
  }

  // Valid only after SetUp has made the harness; each case gets its own.
  GuiContractHarness& h() { return *harness_; }
  // Every call goes through the harness, so a case always talks to the same implementation the
  // eyes look at.
  Gui& gui() { return harness_->gui(); }

  // Window 1 exists from the harness; a failed ASSERT here ends only this helper, and the caller
  // goes on.
  void createTree() {
    ASSERT_TRUE(gui().createControl(1, kTree, ControlKind::TreeView, {15, 40, 280, 355}, ""));
  }
  // Row i gets the text "item" followed by i and image i % 3, whatever level it is asked for; for
  // {0, 1, 2} the rows read item0, item1, item2 with images 0, 1, 2, which the cases later check.
  void appendLevels(const std::vector<int>& levels) {
    for (size_t i = 0; i < levels.size(); ++i)
      gui().appendTreeItem(kTree, "item" + std::to_string(i), static_cast<int>(i % 3), levels[i]);
  }
  // Follows the rows a user could see, from the first top-level row through nextVisibleRow until
  // -1; the result lists rows in screen order.
  std::vector<int> visibleWalk() {
    std::vector<int> rows;
    for (int row = gui().firstRootRow(kTree); row != -1; row = gui().nextVisibleRow(kTree, row)) {
      rows.push_back(row);
      // A cycle then yields 1001 rows and fails the comparison instead of hanging the case.
      if (rows.size() > 1000) break;  // a walk that never ends
    }
    return rows;
  }
  // Reads the parent of every row 0 to rowCount - 1 through the eyes, independent of the walk the
  // Gui reports.
  std::vector<int> parents() {
    std::vector<int> result;
    for (int row = 0; row < gui().rowCount(kTree); ++row) result.push_back(h().treeParent(kTree, row));
    return result;
  }
  // Checks the whole shape of the tree against the parent of every row: the
  // items are siblings in row order, and each sits one level below its
  // parent.
  void expectShape(const std::vector<int>& expectedParents) {
    // Fatal, so a wrong row count stops the check before rows past the end are asked about.
    ASSERT_EQ(gui().rowCount(kTree), static_cast<int>(expectedParents.size()));
    EXPECT_EQ(parents(), expectedParents);
    const int count = static_cast<int>(expectedParents.size());
    for (int row = 0; row < count; ++row) {
      // The next sibling is the first later row with the same parent; for kSampleLevels with
      // parents {-1, 0, 1, 0, -1, 4}, row 0's is 4, row 1's is 3 and row 2's is -1.
      int next = -1;
      for (int later = row + 1; later < count && next == -1; ++later)
        if (expectedParents[later] == expectedParents[row]) next = later;
      // A later row with the same parent is the next sibling unless the
      // parent's subtree ended in between, which the rows rule out.
      EXPECT_EQ(h().treeNextSibling(kTree, row), next) << "row " << row;
      const int parent = expectedParents[row];
      // Levels are read from the implementation and checked only relative to the parent's level,
      // with top-level rows at 0; row 2 above must sit at row 1's level plus one, that is 2.
      EXPECT_EQ(h().treeLevel(kTree, row), parent == -1 ? 0 : h().treeLevel(kTree, parent) + 1)
          << "row " << row;
    }
  }

 private:
  // Owned by the fixture and destroyed with it after each case.
  std::unique_ptr<GuiContractHarness> harness_;
};

// Rows: 0 a; 1 a/b; 2 a/b/c; 3 a/d; 4 e; 5 e/f.
inline const std::vector<int> kSampleLevels = {0, 1, 2, 1, 0, 1};

// --- Trees: the append rule and row numbers -------------------------------------

struct AppendCase {
  const char* name;
  // Levels as passed to appendTreeItem, which need not be the levels the items end up at.
  std::vector<int> askedLevels;
  std::vector<int> parents;  // as the tree gave them; -1 for top-level
};

// The append rule as these cases fix it: an asked level is compared with the previous item's real
// level, not with the level asked for it; deeper by any amount makes the item that item's child,
// equal makes it a sibling, shallower makes it a sibling of the ancestor at that level, and a
// negative or first item is top-level.
TEST_P(GuiContract, TreeItemsFollowTheAppendRuleAndKeepTheirRows) {
  // In the last case row 5 asks for level 5 after row 4 at level 2 and becomes its child at level
  // 3, then row 6 asks for 2 and becomes row 4's sibling under row 2, and row 11 asks for -3 and
  // is top-level.
  const AppendCase cases[] = {
      {"first item is top-level", {3, 1}, {-1, 0}},
      {"a level jump gives the first child", {0, 3, 3}, {-1, 0, 1}},
      {"the same level is a sibling", {0, 1, 1, 0}, {-1, 0, 0, -1}},
      {"a lower level is a sibling of the ancestor", {0, 1, 2, 3, 1}, {-1, 0, 1, 2, 0}},
      {"back to the top from depth", {0, 1, 2, 0, 1}, {-1, 0, 1, -1, 3}},
      {"a negative level is top-level", {0, 1, -4}, {-1, 0, -1}},
      {"containers and leaves mixed at every depth",
       {0, 1, 1, 2, 2, 5, 2, 1, 0, 1, 0, -3},
       {-1, 0, 0, 2, 2, 4, 2, 0, -1, 8, -1, -1}},
  };
  // One tree for all cases; clearRows between them gives each case an empty tree whose rows start
  // again at 0.
  createTree();
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    gui().clearRows(kTree);
    appendLevels(c.askedLevels);
    expectShape(c.parents);
    for (int row = 0; row < gui().rowCount(kTree); ++row) {
      EXPECT_EQ(h().rowText(kTree, row), "item" + std::to_string(row)) << "row " << row;
      EXPECT_EQ(h().treeImage(kTree, row), row % 3) << "row " << row;
    }
    // The first item is always top-level, so the first root is row 0 in every case.
    EXPECT_EQ(gui().firstRootRow(kTree), 0);
  }
}

// Rows added between beginRows and endRows must already count, select, expand and walk as if the
// fill were over.
TEST_P(GuiContract, BulkFillsAnswerQueriesInBetween) {
  createTree();
  // The count is only a hint: twelve are announced and six are added, and nothing requires them to
  // match.
  gui().beginRows(kTree, 12);
  appendLevels({0, 1, 2});
  EXPECT_EQ(gui().rowCount(kTree), 3);
  EXPECT_EQ(gui().selectedRow(kTree), -1);
  EXPECT_EQ(gui().firstRootRow(kTree), 0);
  // New items start collapsed, and row 0 is the only top-level row yet, so nothing follows it.
  EXPECT_EQ(gui().nextVisibleRow(kTree, 0), -1);
  // Level 1 after row 2 at level 2 makes row 3 a sibling of row 1 under row 0.
  gui().appendTreeItem(kTree, "item3", 0, 1);  // below a row the control already holds
  gui().appendTreeItem(kTree, "item4", 1, 0);
  // Selecting row 3 reveals it by expanding row 0, which the walk below shows.
  gui().selectRow(kTree, 3);
  EXPECT_EQ(gui().selectedRow(kTree), 3);
  gui().appendTreeItem(kTree, "item5", 2, 1);
  // Row 4 has a child since the append just before, so the expand takes effect.
  gui().expandRow(kTree, 4);
  gui().endRows(kTree);
  expectShape({-1, 0, 1, 0, -1, 4});
  EXPECT_EQ(gui().selectedRow(kTree), 3);
  // Row 0 is open from the selection and row 4 from the expand, while row 1 stays closed, so row 2
  // is hidden: 0, 1, 3, 4, 5.
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 1, 3, 4, 5}));
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(h().rowText(kTree, row), "item" + std::to_string(row)) << "row " << row;

  // A list filled in bulk, also empty, and queried in between.
  ASSERT_TRUE(gui().createControl(1, kList, ControlKind::ListBox, {300, 40, 200, 200}, ""));
  // Rows inserted at 0 in the order b, a end up as a, b.
  gui().beginRows(kList, 3);
  gui().insertRow(kList, 0, "b");
  EXPECT_EQ(gui().rowCount(kList), 1);
  gui().insertRow(kList, 0, "a");
  gui().endRows(kList);
  // An empty fill with a hint of 0 must leave the two rows as they were: beginRows and endRows do
  // not clear.
  gui().beginRows(kList, 0);
  gui().endRows(kList);
  EXPECT_EQ(gui().rowCount(kList), 2);
  EXPECT_EQ(h().rowText(kList, 0), "a");
  // A bulk fill must not leave a shown control hidden.
  EXPECT_TRUE(h().controlVisible(kList));
}

// --- Trees: the visible walk through expand and collapse ------------------------

TEST_P(GuiContract, NextVisibleRowFollowsExpandAndCollapse) {
  // Walks kSampleLevels, whose containers are rows 0, 1 and 4.
  createTree();
  appendLevels(kSampleLevels);
  // Only rows 0 and 4 are top-level, and new items are collapsed.
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 4})) << "a new tree shows its top level";
  gui().expandRow(kTree, 0);
  gui().expandRow(kTree, 4);
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 1, 3, 4, 5}));
  // Row 1 holds row 2, so opening it adds row 2 to the walk.
  gui().expandRow(kTree, 1);
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // Collapsing an item whose children are expanded hides them; expanding it
  // again shows them as they were.
  gui().collapseRow(kTree, 0);
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 4, 5}));
  EXPECT_FALSE(h().rowExpanded(kTree, 0));
  EXPECT_TRUE(h().rowExpanded(kTree, 1)) << "the items below keep their state";
  EXPECT_EQ(gui().nextVisibleRow(kTree, 2), -1) << "a hidden row has no next visible row";
  EXPECT_EQ(gui().nextVisibleRow(kTree, 1), -1);
  gui().expandRow(kTree, 0);
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // Items without children and rows outside the tree are not affected.
  gui().expandRow(kTree, 2);
  // Rows -1 and 6 lie outside the six rows and must be ignored by expand and collapse alike.
  gui().expandRow(kTree, -1);
  gui().expandRow(kTree, 6);
  gui().collapseRow(kTree, 6);
  EXPECT_FALSE(h().rowExpanded(kTree, 2));
  EXPECT_EQ(gui().nextVisibleRow(kTree, 5), -1);
  EXPECT_EQ(gui().nextVisibleRow(kTree, 6), -1);
  EXPECT_EQ(gui().nextVisibleRow(kTree, -1), -1);
}

// Selecting a row expands exactly its ancestors, and a collapse that hides the selection moves it
// to the collapsed item.
TEST_P(GuiContract, SelectingATreeRowRevealsItAndACollapseMovesAHiddenSelection) {
  createTree();
  appendLevels(kSampleLevels);
  // Row 2's ancestors are rows 1 and 0; row 4 is not one, so it stays closed.
  gui().selectRow(kTree, 2);
  EXPECT_EQ(gui().selectedRow(kTree), 2);
  EXPECT_TRUE(h().rowExpanded(kTree, 0));
  EXPECT_TRUE(h().rowExpanded(kTree, 1));
  EXPECT_FALSE(h().rowExpanded(kTree, 4));
  // Row 4 is closed, so row 5 is missing from the walk.
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 1, 2, 3, 4}));

  gui().collapseRow(kTree, 4);
  EXPECT_EQ(gui().selectedRow(kTree), 2) << "collapsing another branch keeps the selection";
  gui().collapseRow(kTree, 0);
  EXPECT_EQ(gui().selectedRow(kTree), 0) << "the selection moves to the collapsed item";

  // Row 5's only ancestor is row 4, so it is opened, while row 0 stays closed and selected.
  gui().ensureRowVisible(kTree, 5);
  EXPECT_TRUE(h().rowExpanded(kTree, 4));
  EXPECT_EQ(gui().selectedRow(kTree), 0) << "making a row visible does not select it";

  // Each pass first selects row 3 so that the clear is seen; 6 is one past the last row, and each
  // outside row must leave nothing selected.
  for (int outside : {6, -1, 100}) {
    gui().selectRow(kTree, 3);
    gui().selectRow(kTree, outside);
    EXPECT_EQ(gui().selectedRow(kTree), -1) << "row " << outside;
  }
}

// Hiding the control must not change its tree behaviour, including a clearRows inside a bulk fill.
TEST_P(GuiContract, AHiddenTreeExpandsSelectsAndWalksLikeAShownOne) {
  createTree();
  gui().showControl(kTree, false);
  gui().beginRows(kTree, 6);
  gui().clearRows(kTree);
  appendLevels(kSampleLevels);
  gui().endRows(kTree);
  // Each expand makes the children of that row the next visible rows, so the walk visits and opens
  // every container in one pass.
  for (int row = gui().firstRootRow(kTree); row != -1; row = gui().nextVisibleRow(kTree, row))
    gui().expandRow(kTree, row);
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  gui().collapseRow(kTree, 0);
  gui().collapseRow(kTree, 4);
  // Row 5 sits under the collapsed row 4, so selecting it opens row 4 again, giving the walk 0, 4,
  // 5.
  gui().selectRow(kTree, 5);
  EXPECT_EQ(gui().selectedRow(kTree), 5);
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 4, 5}));
  EXPECT_FALSE(h().controlVisible(kTree));
}

// After a clear, row numbers restart at 0 and the asked levels are measured against the new items
// only.
TEST_P(GuiContract, ClearingATreeEmptiesItAndRowsStartAgainAtZero) {
  createTree();
  appendLevels(kSampleLevels);
  gui().selectRow(kTree, 3);
  gui().clearRows(kTree);
  EXPECT_EQ(gui().rowCount(kTree), 0);
  EXPECT_EQ(gui().selectedRow(kTree), -1);
  EXPECT_EQ(gui().firstRootRow(kTree), -1);
  EXPECT_EQ(gui().nextVisibleRow(kTree, 0), -1);
  // Clearing an already empty tree must be harmless.
  gui().clearRows(kTree);  // an empty tree again
  EXPECT_EQ(gui().rowCount(kTree), 0);

  // A first item asking for level 2 is still top-level.
  gui().appendTreeItem(kTree, "neu", 1, 2);
  // Level 3 after a top-level item is a level jump, so row 1 becomes row 0's child.
  gui().appendTreeItem(kTree, "darunter", 1, 3);
  gui().appendTreeItem(kTree, "daneben", 1, 0);
  expectShape({-1, 0, -1});
  EXPECT_EQ(gui().selectedRow(kTree), -1);
  // Row 0 is closed, so its child row 1 is not in the walk.
  EXPECT_EQ(visibleWalk(), (std::vector<int>{0, 2}));
  EXPECT_EQ(h().rowText(kTree, 0), "neu");
  EXPECT_EQ(h().rowText(kTree, 2), "daneben");
  // Row 3 is past the end, and the eyes answer "" for it.
  EXPECT_EQ(h().rowText(kTree, 3), "") << "nothing is left of the items before";
}

// --- Lists, drop-down lists and tab strips ------------------------------------------

TEST_P(GuiContract, ListRowsGoInAtTheirRowAndTheSelectionKeepsItsText) {
  // The same steps run on a list box and a drop-down list, which must behave alike.
  ASSERT_TRUE(gui().createControl(1, kList, ControlKind::ListBox, {15, 40, 280, 200}, ""));
  ASSERT_TRUE(
      gui().createControl(1, kDropDown, ControlKind::DropDownList, {300, 40, 150, 100}, ""));
  for (int control : {kList, kDropDown}) {
    SCOPED_TRACE(control);
    // Trace: b at 0 gives [b], d at 5 gives [b, d], c at 1 gives [b, c, d], e at -1 gives [b, c,
    // d, e].
    gui().insertRow(control, 0, "b");
    gui().insertRow(control, 5, "d");  // past the end: appended
    gui().insertRow(control, 1, "c");
    gui().insertRow(control, -1, "e");  // appended too
    ASSERT_EQ(gui().rowCount(control), 4);
    const char* const expected[] = {"b", "c", "d", "e"};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(h().rowText(control, row), expected[row]);
    EXPECT_EQ(gui().selectedRow(control), -1);

    // c is selected; inserting a at 0 shifts it to row 2, and d2 at 4 goes after it.
    gui().selectRow(control, 1);
    gui().insertRow(control, 0, "a");
    EXPECT_EQ(gui().selectedRow(control), 2) << "an insert before it moves the selection";
    gui().insertRow(control, 4, "d2");
    EXPECT_EQ(gui().selectedRow(control), 2) << "an insert after it does not";
    EXPECT_EQ(h().rowText(control, gui().selectedRow(control)), "c");

    // After d2 the list has six rows, so 5 + 1 is one past the last row; a list, unlike a tab
    // strip, loses its selection on any outside row.
    for (int outside : {5 + 1, -1, 100}) {
      gui().selectRow(control, 1);
      gui().selectRow(control, outside);
      EXPECT_EQ(gui().selectedRow(control), -1) << "row " << outside;
    }
    gui().selectRow(control, 0);
    gui().clearRows(control);
    EXPECT_EQ(gui().rowCount(control), 0);
    EXPECT_EQ(gui().selectedRow(control), -1);
    // Row 3 in an empty list appends, so the new row is row 0.
    gui().insertRow(control, 3, "neu");
    EXPECT_EQ(gui().selectedRow(control), -1) << "nothing selected after a clear";
    EXPECT_EQ(h().rowText(control, 0), "neu");
  }
}

// The drop-down's text is the text of its selected row, and "" whenever nothing is selected, also
// after a clear.
TEST_P(GuiContract, ADropDownListShowsItsSelectedRowAsItsText) {
  ASSERT_TRUE(
      gui().createControl(1, kDropDown, ControlKind::DropDownList, {300, 40, 150, 100}, ""));
  gui().insertRow(kDropDown, 0, "eins");
  gui().insertRow(kDropDown, 1, "zwei");
  EXPECT_EQ(gui().text(kDropDown), "");
  gui().selectRow(kDropDown, 1);
  EXPECT_EQ(gui().text(kDropDown), "zwei");
  gui().selectRow(kDropDown, -1);
  EXPECT_EQ(gui().text(kDropDown), "");
  gui().selectRow(kDropDown, 0);
  gui().clearRows(kDropDown);
  EXPECT_EQ(gui().text(kDropDown), "");
}

// A tab strip keeps one tab selected once it has tabs: the first insert selects tab 0, and
// out-of-range selections are ignored.
TEST_P(GuiContract, ATabStripSelectsItsFirstTabAndKeepsATabSelected) {
  ASSERT_TRUE(gui().createControl(1, kTabs, ControlKind::TabStrip, {15, 20, 150, 20}, ""));
  EXPECT_EQ(gui().selectedRow(kTabs), -1) << "no tab yet";
  gui().insertRow(kTabs, 0, "Standart");
  EXPECT_EQ(gui().selectedRow(kTabs), 0) << "the first tab is selected";
  gui().insertRow(kTabs, 1, "Gruppe");
  // Tab 7 is past the end of two tabs, so "Ordner" is appended as tab 2.
  gui().insertRow(kTabs, 7, "Ordner");
  ASSERT_EQ(gui().rowCount(kTabs), 3);
  EXPECT_EQ(h().rowText(kTabs, 2), "Ordner");
  EXPECT_EQ(gui().selectedRow(kTabs), 0);
  gui().selectRow(kTabs, 2);
  EXPECT_EQ(gui().selectedRow(kTabs), 2);
  // Each outside tab leaves tab 2 selected, unlike lists, which drop their selection.
  for (int outside : {-1, 3, 7}) {
    gui().selectRow(kTabs, outside);
    EXPECT_EQ(gui().selectedRow(kTabs), 2) << "tab " << outside;
  }
  // The selected "Ordner" moves from tab 2 to tab 3 with the insert in front of it.
  gui().insertRow(kTabs, 0, "vorn");
  EXPECT_EQ(gui().selectedRow(kTabs), 3) << "an insert before it moves the selected tab";
  EXPECT_EQ(h().rowText(kTabs, 3), "Ordner");
  gui().clearRows(kTabs);
  EXPECT_EQ(gui().rowCount(kTabs), 0);
  EXPECT_EQ(gui().selectedRow(kTabs), -1);
  // With no tabs there is nothing to select, and the strip stays at -1.
  gui().selectRow(kTabs, 0);
  EXPECT_EQ(gui().selectedRow(kTabs), -1) << "no tab to select";
  gui().insertRow(kTabs, 0, "wieder");
  EXPECT_EQ(gui().selectedRow(kTabs), 0) << "the first tab after a clear is selected again";
}

// --- Events ---------------------------------------------------------------------------

// What one action of the user produces, and which row is selected after it.
struct ActionCase {
  const char* name;
  // Works the controls through the harness only, as the user would.
  std::function<void(GuiContractHarness&)> act;
  int control;
  std::vector<int> eventTypes;  // all of them control events of `control`
  // Push buttons have no rows, so their selectedRow answers -1.
  int selectedAfter;            // selectedRow(control) afterwards; for the check box its state
};

// The cases run in order on the same controls, so each expected selection follows from the actions
// before it.
TEST_P(GuiContract, EachUserActionRaisesItsEventsAfterTheControlHasActed) {
  ASSERT_TRUE(gui().createControl(1, kList, ControlKind::ListBox, {15, 40, 130, 200}, ""));
  createTree();
  ASSERT_TRUE(gui().createControl(1, kTabs, ControlKind::TabStrip, {15, 250, 200, 20}, ""));
  ASSERT_TRUE(gui().createControl(1, kButton, ControlKind::PushButton, {15, 280, 75, 20}, "OK"));
  ASSERT_TRUE(gui().createControl(1, kCheck, ControlKind::CheckBox, {100, 280, 75, 20}, "Ja"));
  gui().moveControl(kTree, {150, 40, 200, 200});
  // Row 99 is past the end, so the three rows are appended as 0, 1, 2.
  for (const char* row : {"Alpha", "Beta", "Gamma"}) gui().insertRow(kList, 99, row);
  appendLevels({0, 1, 1, 0});  // item0 with two children, then item3
  // Rows 1 and 2 must be visible for the hand to click them.
  gui().expandRow(kTree, 0);
  // The tabs are appended; the first insert selects tab 0, so clicking tab 2 is a change.
  for (const char* tab : {"Standart", "Gruppe", "Ordner"}) gui().insertRow(kTabs, 9, tab);
  // Everything so far was done by the program, which must have raised nothing.
  ASSERT_TRUE(h().eventsSoFar().empty());

  using H = GuiContractHarness;
  // Traces: clicking the selected list row still raises a selection change; the right click on
  // list row 0 raises nothing and leaves row 2 from the double click before; the right click on
  // tree row 3 selects it and the one on empty space keeps it; the check box goes from 0 to 1; the
  // second click on tab 2 raises nothing.
  const ActionCase cases[] = {
      {"click on a list row", [](H& x) { x.clickRow(kList, 1); }, kList,
       {kListSelectionChanged}, 1},
      {"click on the selected list row", [](H& x) { x.clickRow(kList, 1); }, kList,
       {kListSelectionChanged}, 1},
      {"double click on a list row", [](H& x) { x.doubleClickRow(kList, 2); }, kList,
       {kListSelectionChanged, kListDoubleClick}, 2},
      {"right click on a list row", [](H& x) { x.rightClickRow(kList, 0); }, kList, {}, 2},
      {"click on a tree item", [](H& x) { x.clickRow(kTree, 2); }, kTree, {kTreeClick}, 2},
      {"click on the selected tree item", [](H& x) { x.clickRow(kTree, 2); }, kTree,
       {kTreeClick}, 2},
      {"double click on a tree item without children",
       [](H& x) { x.doubleClickRow(kTree, 1); }, kTree, {kTreeClick, kTreeDoubleClick}, 1},
      {"right click on a tree item", [](H& x) { x.rightClickRow(kTree, 3); }, kTree,
       {kTreeRightClick}, 3},
      {"right click on the empty space of a tree", [](H& x) { x.rightClickRow(kTree, -1); },
       kTree, {kTreeRightClick}, 3},
      {"click on a push button", [](H& x) { x.clickButton(kButton); }, kButton,
       {kButtonClicked}, -1},
      {"click on a check box", [](H& x) { x.clickButton(kCheck); }, kCheck, {kButtonClicked}, 1},
      {"click on another tab", [](H& x) { x.clickTab(kTabs, 2); }, kTabs, {kTabChanged}, 2},
      {"click on the selected tab", [](H& x) { x.clickTab(kTabs, 2); }, kTabs, {}, 2},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(h());
    std::vector<int> types;
    for (const Event& event : h().eventsSoFar()) {
      // Every event must come from the acted control in window 1, in the order the expected types
      // list.
      EXPECT_EQ(event.kind, kEventControl);
      EXPECT_EQ(event.window, 1);
      EXPECT_EQ(event.control, c.control);
      types.push_back(event.type);
    }
    EXPECT_EQ(types, c.eventTypes);
    // A check box has no rows, so its check state stands in for the selection.
    const int after = c.control == kCheck ? gui().checkState(kCheck) : gui().selectedRow(c.control);
    EXPECT_EQ(after, c.selectedAfter);
  }
}

// Clicks on a disabled control, or on any control of a disabled window, must change nothing and
// raise nothing.
TEST_P(GuiContract, ADisabledControlOrAControlOfADisabledWindowTakesNoClick) {
  ASSERT_TRUE(gui().createControl(1, kList, ControlKind::ListBox, {15, 40, 130, 200}, ""));
  ASSERT_TRUE(gui().createControl(1, kButton, ControlKind::PushButton, {15, 280, 75, 20}, "OK"));
  ASSERT_TRUE(gui().createControl(1, kCheck, ControlKind::CheckBox, {100, 280, 75, 20}, "Ja"));
  createTree();
  gui().moveControl(kTree, {150, 40, 200, 200});
  gui().insertRow(kList, 0, "Alpha");
  appendLevels({0, 0});
  // Drains whatever the setup queued so that only the clicks below are counted.
  h().eventsSoFar();

  gui().enableControl(kButton, false);
  gui().enableControl(kCheck, false);
  h().clickButton(kButton);
  h().clickButton(kCheck);
  EXPECT_TRUE(h().eventsSoFar().empty());
  // The disabled check box keeps its state as well as raising nothing.
  EXPECT_EQ(gui().checkState(kCheck), 0);

  // While a dialog is open the program disables window 1: nothing in it
  // can be clicked.
  gui().enableControl(kButton, true);
  gui().enableWindow(1, false);
  h().clickButton(kButton);
  h().clickRow(kList, 0);
  h().clickRow(kTree, 1);
  h().rightClickRow(kTree, 0);
  EXPECT_TRUE(h().eventsSoFar().empty());
  // The clicks on rows must not have selected anything either.
  EXPECT_EQ(gui().selectedRow(kList), -1);
  EXPECT_EQ(gui().selectedRow(kTree), -1);

  // After re-enabling, exactly one event must come, from the button, which shows that nothing from
  // the disabled phase was queued late.
  gui().enableWindow(1, true);
  h().clickButton(kButton);
  std::vector<Event> events = h().eventsSoFar();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].control, kButton);
}

TEST_P(GuiContract, AControlReportsTheWindowItBelongsTo) {
  // Window 2 is owned by window 1, and its control has an id unused in window 1.
  ASSERT_TRUE(gui().openDialogWindow(2, "Neu", 300, 200, 1));
  ASSERT_TRUE(gui().createControl(2, 105, ControlKind::PushButton, {5, 5, 75, 20}, "OK"));
  // Drains the size event that opening window 2 raises.
  h().eventsSoFar();
  h().clickButton(105);
  std::vector<Event> events = h().eventsSoFar();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kEventControl);
  EXPECT_EQ(events[0].window, 2);
  EXPECT_EQ(events[0].control, 105);
  EXPECT_EQ(events[0].type, kButtonClicked);
}

// Row 0 holds row 1, so a double click on it toggles its expansion.
TEST_P(GuiContract, ADoubleClickOnATreeItemWithChildrenOpensOrClosesIt) {
  createTree();
  appendLevels({0, 1, 0});
  ASSERT_FALSE(h().rowExpanded(kTree, 0));
  h().doubleClickRow(kTree, 0);
  std::vector<int> types;
  for (const Event& event : h().eventsSoFar()) types.push_back(event.type);
  EXPECT_EQ(types, (std::vector<int>{kTreeClick, kTreeDoubleClick}));
  EXPECT_TRUE(h().rowExpanded(kTree, 0));
  h().doubleClickRow(kTree, 0);
  // Drains the second double click's events; only the expansion state is checked.
  h().eventsSoFar();
  EXPECT_FALSE(h().rowExpanded(kTree, 0));
}

// Every call a program makes, including selecting, expanding, setting texts and states, hiding,
// disabling and clearing, must raise no event.
TEST_P(GuiContract, WhatTheProgramDoesRaisesNoEvent) {
  ASSERT_TRUE(gui().createControl(1, kList, ControlKind::ListBox, {15, 40, 130, 200}, ""));
  createTree();
  ASSERT_TRUE(gui().createControl(1, kTabs, ControlKind::TabStrip, {15, 250, 200, 20}, ""));
  ASSERT_TRUE(
      gui().createControl(1, kDropDown, ControlKind::DropDownList, {300, 40, 150, 100}, ""));
  ASSERT_TRUE(gui().createControl(1, kCheck, ControlKind::CheckBox, {100, 280, 75, 20}, "Ja"));
  ASSERT_TRUE(gui().createControl(1, kEdit, ControlKind::SingleLineEdit, {300, 200, 75, 20}, ""));
  h().eventsSoFar();
  for (int control : {kList, kDropDown, kTabs}) {
    // Row 9 is past the end, so the rows are appended to each control.
    for (const char* row : {"eins", "zwei", "drei"}) gui().insertRow(control, 9, row);
    gui().selectRow(control, 1);
    gui().selectRow(control, 2);
  }
  appendLevels(kSampleLevels);
  gui().selectRow(kTree, 2);
  gui().selectRow(kTree, 5);
  gui().collapseRow(kTree, 4);
  gui().expandRow(kTree, 4);
  gui().ensureRowVisible(kTree, 3);
  gui().selectRow(kTree, -1);
  gui().setCheckState(kCheck, 1);
  gui().setText(kEdit, "getippt");
  gui().enableControl(kList, false);
  gui().showControl(kTabs, false);
  gui().clearRows(kList);
  gui().clearRows(kTree);
  EXPECT_TRUE(h().eventsSoFar().empty());
}

// --- Texts, states, geometry -------------------------------------------------------------

TEST_P(GuiContract, TextsAndCheckStatesReadBackAsSet) {
  // Each control is created with the text "am Anfang", set to its case text, then set to "".
  struct TextCase {
    int control;
    ControlKind kind;
    std::string text;
  };
  // The texts must read back byte for byte: Windows-1252 bytes, CR LF, bare LF and the ampersand
  // are not changed or interpreted.
  const TextCase cases[] = {
      {kEdit, ControlKind::SingleLineEdit, "Gr\xFC\xDF" "e \xE4\xF6\xFC"},
      {102, ControlKind::SingleLineEdit, "erste\r\nzweite Zeile"},
      {kMultiLine, ControlKind::MultiLineEdit, "Zeile 1\r\nZeile 2\r\n\r\nL\xF6schen"},
      {105, ControlKind::MultiLineEdit, "nur\nLF und &Und"},
      {4, ControlKind::ReadOnlyMultiLineEdit, "nur lesen\r\n"},
      {kStatic, ControlKind::StaticText, "Name: x\n\nOrt: .\\x.c"},
      {kButton, ControlKind::PushButton, "Hinzuf\xFCgen"},
      {1, ControlKind::GroupBox, "Meine Bibliothek"},
      {kCheck, ControlKind::CheckBox, "Ungruppiert"},
  };
  int top = 5;
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.control);
    // Stacked 45 pixels apart from y 5, so the controls do not overlap.
    ASSERT_TRUE(gui().createControl(1, c.control, c.kind, {5, top, 200, 40}, "am Anfang"));
    top += 45;
    EXPECT_EQ(gui().text(c.control), "am Anfang");
    gui().setText(c.control, c.text);
    EXPECT_EQ(gui().text(c.control), c.text);
    gui().setText(c.control, "");
    EXPECT_EQ(gui().text(c.control), "");
    // Controls that are not check boxes, and a check box never set, answer 0.
    EXPECT_EQ(gui().checkState(c.control), 0);
  }
  gui().setCheckState(kCheck, 1);
  EXPECT_EQ(gui().checkState(kCheck), 1);
  gui().setCheckState(kCheck, 0);
  EXPECT_EQ(gui().checkState(kCheck), 0);
}

// Enabling, showing and moving must be what the eyes see, with only the resize raising an event.
TEST_P(GuiContract, EnablingShowingAndMovingAreWhatTheUserSees) {
  ASSERT_TRUE(gui().createControl(1, kButton, ControlKind::PushButton, {5, 410, 75, 20}, "OK"));
  createTree();
  EXPECT_TRUE(h().windowEnabled(1));
  EXPECT_TRUE(h().controlVisible(kButton));
  EXPECT_TRUE(h().controlEnabled(kButton));
  // The rectangle reads back as it was given to createControl.
  EXPECT_EQ(h().controlRect(kButton), (Rect{5, 410, 75, 20}));

  gui().enableWindow(1, false);
  EXPECT_FALSE(h().windowEnabled(1));
  gui().enableWindow(1, true);
  EXPECT_TRUE(h().windowEnabled(1));
  gui().enableControl(kButton, false);
  EXPECT_FALSE(h().controlEnabled(kButton));
  gui().enableControl(kButton, true);
  EXPECT_TRUE(h().controlEnabled(kButton));
  gui().showControl(kTree, false);
  EXPECT_FALSE(h().controlVisible(kTree));
  gui().beginRows(kTree, 3);  // a bulk fill keeps a hidden control hidden
  appendLevels({0, 1, 0});
  gui().endRows(kTree);
  EXPECT_FALSE(h().controlVisible(kTree));
  gui().showControl(kTree, true);
  EXPECT_TRUE(h().controlVisible(kTree));
  // Below the 440-pixel client height, but the rectangle must still read back as given.
  gui().moveControl(kButton, {380, 570, 75, 20});
  EXPECT_EQ(h().controlRect(kButton), (Rect{380, 570, 75, 20}));

  // After setClientSize, clientSize returns the new width and height.
  gui().setClientSize(1, 800, 600);
  EXPECT_EQ(gui().clientSize(1).width, 800);
  EXPECT_EQ(gui().clientSize(1).height, 600);
  // The only event of the case is this resize; the enable, show and move calls above queued
  // nothing.
  std::vector<Event> events = h().eventsSoFar();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kEventSize);
  EXPECT_EQ(events[0].window, 1);
}

// --- Windows ----------------------------------------------------------------------------

// The kinds and windows of the events, in order.
inline std::vector<std::pair<int, int>> kindsAndWindows(const std::vector<Event>& events) {
  std::vector<std::pair<int, int>> result;
  for (const Event& event : events) result.push_back({event.kind, event.window});
  return result;
}

TEST_P(GuiContract, WindowsReportTheirSizeAndTakeTheirControlsWithThem) {
  using Seen = std::vector<std::pair<int, int>>;
  // Window 1 is already open, so opening a main window again must fail.
  EXPECT_FALSE(gui().openMainWindow("noch eins", 520, 440));
  // The title the runner opened window 1 with.
  EXPECT_EQ(h().windowTitle(1), "Quellkiste Test");
  gui().setWindowTitle(1, "Quellkiste - C:\\x y\\k.ksf");
  EXPECT_EQ(h().windowTitle(1), "Quellkiste - C:\\x y\\k.ksf");
  // Window 2 is owned by window 1.
  ASSERT_TRUE(gui().openDialogWindow(2, "Neu", 310, 370, 1));
  EXPECT_EQ(kindsAndWindows(h().eventsSoFar()), (Seen{{kEventSize, 2}}))
      << "opening a window reports its size once";
  EXPECT_FALSE(gui().openDialogWindow(2, "Neu", 310, 370, 1)) << "window 2 is open";
  EXPECT_EQ(gui().clientSize(2).width, 310);
  EXPECT_EQ(gui().clientSize(2).height, 370);
  ASSERT_TRUE(gui().createControl(2, kEdit, ControlKind::SingleLineEdit, {5, 5, 100, 20}, "x"));

  // 520 x 440 is the current size, so only the change to 600 x 500 is reported.
  gui().setClientSize(1, 520, 440);
  gui().setClientSize(1, 600, 500);
  EXPECT_EQ(kindsAndWindows(h().eventsSoFar()), (Seen{{kEventSize, 1}}))
      << "only a size that changes is reported";

  // Destroying a window raises no event and takes its controls with it: the edit's text reads ""
  // and its id can be used again.
  gui().destroyWindow(2);
  EXPECT_TRUE(h().eventsSoFar().empty());
  EXPECT_EQ(gui().text(kEdit), "");
  // A window that is not open answers a size of 0.
  EXPECT_EQ(gui().clientSize(2).width, 0);
  // Window 2 is gone, so no control can be created in it.
  EXPECT_FALSE(gui().createControl(2, 50, ControlKind::PushButton, {0, 0, 10, 10}, "x"));
  ASSERT_TRUE(gui().createControl(1, kEdit, ControlKind::SingleLineEdit, {5, 5, 100, 20}, "y"))
      << "the number is free again";
  EXPECT_EQ(gui().text(kEdit), "y");

  // A window owned by window 1 goes with it.
  ASSERT_TRUE(gui().openDialogWindow(3, "Bearbeiten", 300, 200, 1));
  ASSERT_TRUE(gui().createControl(3, 201, ControlKind::SingleLineEdit, {5, 5, 100, 20}, "z"));
  // Owner 0 means no owner, so window 4 survives the destruction of window 1.
  ASSERT_TRUE(gui().openDialogWindow(4, "Gruppen", 300, 200, 0));
  gui().destroyWindow(1);
  EXPECT_EQ(gui().clientSize(1).width, 0);
  EXPECT_EQ(gui().clientSize(3).width, 0) << "an owned window is destroyed with its owner";
  // Control 201 went with window 3.
  EXPECT_EQ(gui().text(201), "");
  EXPECT_EQ(gui().clientSize(4).width, 300) << "a window without owner stays";
}

// --- Keyboard ---------------------------------------------------------------------------------

TEST_P(GuiContract, TabWalksTheActiveWindowsTabStopsInCreationOrder) {
  // Each control is created in window 1 in this order, stacked 35 pixels apart.
  struct Made {
    int control;
    ControlKind kind;
  };
  // Tab skips the group box and the static text (no tab stop), the disabled
  // button and the hidden tree.
  const Made made[] = {
      {1, ControlKind::GroupBox},   {kList, ControlKind::ListBox},
      {kStatic, ControlKind::StaticText}, {4, ControlKind::ReadOnlyMultiLineEdit},
      {kButton, ControlKind::PushButton}, {kTree, ControlKind::TreeView},
      {kTabs, ControlKind::TabStrip}, {kCheck, ControlKind::CheckBox},
  };
  int top = 5;
  for (const Made& m : made) {
    ASSERT_TRUE(gui().createControl(1, m.control, m.kind, {5, top, 150, 30}, "x"));
    top += 35;
  }
  gui().showControl(kTree, false);
  gui().enableControl(kButton, false);
  // A dialog is opened and window 1 is made active again, so Tab walks window 1's controls.
  ASSERT_TRUE(gui().openDialogWindow(2, "Neu", 300, 200, 1));
  ASSERT_TRUE(gui().createControl(2, kEdit, ControlKind::SingleLineEdit, {5, 5, 100, 20}, ""));
  gui().activateWindow(1);
  // Drains the events of opening the dialog so the final check sees only what Tab raised.
  h().eventsSoFar();
  h().focus(kList);

  std::vector<int> forward;
  for (int i = 0; i < 4; ++i) {
    h().pressTab(false);
    forward.push_back(h().focusedControl());
  }
  // From the list, Tab skips the static text, reaches control 4, skips the disabled button and
  // hidden tree, goes on to the tabs and the check box, then wraps past the group box to the list.
  EXPECT_EQ(forward, (std::vector<int>{4, kTabs, kCheck, kList}));
  // Shift+Tab from the list wraps back to the check box, then goes on to the tabs.
  h().pressTab(true);
  EXPECT_EQ(h().focusedControl(), kCheck);
  h().pressTab(true);
  EXPECT_EQ(h().focusedControl(), kTabs);

  // Window 2 is now active, so Tab stays among its controls.
  gui().activateWindow(2);
  h().focus(kEdit);
  h().pressTab(false);
  EXPECT_EQ(h().focusedControl(), kEdit) << "the only tab stop of window 2";
  h().pressTab(true);
  EXPECT_EQ(h().focusedControl(), kEdit);
  EXPECT_TRUE(h().eventsSoFar().empty()) << "Tab is no control's event";
}

// --- Menus ---------------------------------------------------------------------------------

TEST_P(GuiContract, MenusHoldTheirItemsGreyedItemsAndCheckMarks) {
  // Menus have their own numbering, separate from controls; 3 exists neither as a menu nor as a
  // control of this case yet.
  const int menu = 3;
  EXPECT_FALSE(gui().popupMenuExists(menu));
  ASSERT_TRUE(gui().createPopupMenu(menu));
  EXPECT_TRUE(gui().popupMenuExists(menu));
  // The last argument is the check mark, as "Werkzeuge" below shows.
  gui().appendMenuItem(menu, 64996, "Alles Ausklappen", false);
  gui().appendMenuSeparator(menu);
  gui().appendMenuItem(menu, 65000, "Gruppen", false);
  gui().greyMenuItem(menu, 65000);
  // Item id 0 is an ordinary item; only the separator flag marks separators.
  gui().appendMenuItem(menu, 0, "Netz", false);
  gui().appendMenuItem(menu, 1, "Werkzeuge", true);
  gui().appendMenuItem(menu, 2, "[Keine Gruppe]", false);
  // Greying an id the menu lacks must change nothing.
  gui().greyMenuItem(menu, 12345);  // no such item
  EXPECT_EQ(h().menuItems(menu), (std::vector<SeenMenuItem>{
                                     {64996, "Alles Ausklappen", false, false, false},
                                     {0, "", true, false, false},
                                     {65000, "Gruppen", false, false, true},
                                     {0, "Netz", false, false, false},
                                     {1, "Werkzeuge", false, true, false},
                                     {2, "[Keine Gruppe]", false, false, false},
                                 }));

  // Creating an existing menu again succeeds and leaves it empty.
  ASSERT_TRUE(gui().createPopupMenu(menu));  // made again: empty
  EXPECT_TRUE(h().menuItems(menu).empty());
  gui().appendMenuItem(menu, 64998, "neu", false);
  EXPECT_EQ(h().menuItems(menu).size(), 1u);
  // Destroying twice and using a destroyed menu must do nothing, and must not bring the menu back.
  gui().destroyPopupMenu(menu);
  EXPECT_FALSE(gui().popupMenuExists(menu));
  gui().destroyPopupMenu(menu);
  gui().appendMenuItem(menu, 1, "nirgends", false);
  gui().appendMenuSeparator(menu);
  gui().greyMenuItem(menu, 1);
  EXPECT_FALSE(gui().popupMenuExists(menu));
}

TEST_P(GuiContract, AChosenMenuItemArrivesAsAMenuEvent) {
  const int menu = 3;
  ASSERT_TRUE(gui().createPopupMenu(menu));
  gui().appendMenuItem(menu, 64996, "Alles Ausklappen", false);
  gui().appendMenuSeparator(menu);
  gui().appendMenuSeparator(menu);
  gui().appendMenuItem(menu, 65000, "Gruppen", false);
  gui().greyMenuItem(menu, 65000);
  // The check mark does not stop "Netz" from being chosen.
  gui().appendMenuItem(menu, 0, "Netz", true);
  gui().appendMenuSeparator(menu);
  gui().appendMenuItem(menu, 1, "[Keine Gruppe]", false);
  h().eventsSoFar();
  struct Choice {
    int item;
    std::vector<int> chosen;  // the menu items of the events that follow
  };
  // Choosing an item yields one menu event with its id; closing the menu or choosing the greyed
  // 65000 yields none.
  const Choice choices[] = {
      {64996, {64996}}, {0, {0}}, {1, {1}}, {GuiContractHarness::kCloseMenu, {}}, {65000, {}},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.item);
    h().chooseFromPopupMenu(menu, 1, c.item);
    std::vector<int> chosen;
    for (const Event& event : h().eventsSoFar()) {
      EXPECT_EQ(event.kind, kEventMenu);
      chosen.push_back(event.menuItem);
    }
    EXPECT_EQ(chosen, c.chosen);
  }
  // Seven items: 64996, two separators, 65000, 0, a separator and 1.
  EXPECT_EQ(h().menuItems(menu).size(), 7u) << "showing a menu keeps it";
}

// --- What does not exist ----------------------------------------------------------------

TEST_P(GuiContract, ControlsAndWindowsThatDoNotExistGiveNeutralAnswers) {
  // One list with one row, to show that nothing below touches it.
  ASSERT_TRUE(gui().createControl(1, kList, ControlKind::ListBox, {15, 40, 130, 200}, ""));
  gui().insertRow(kList, 0, "a");
  h().eventsSoFar();

  // Asking.
  EXPECT_EQ(gui().text(kMissing), "");
  EXPECT_EQ(gui().checkState(kMissing), 0);
  EXPECT_EQ(gui().selectedRow(kMissing), -1);
  EXPECT_EQ(gui().rowCount(kMissing), 0);
  EXPECT_EQ(gui().firstRootRow(kMissing), -1);
  EXPECT_EQ(gui().nextVisibleRow(kMissing, 0), -1);
  EXPECT_EQ(gui().clientSize(9).width, 0);
  EXPECT_EQ(gui().clientSize(9).height, 0);
  EXPECT_FALSE(gui().popupMenuExists(kMissing));
  // Tree questions to a list.
  EXPECT_EQ(gui().firstRootRow(kList), -1);
  EXPECT_EQ(gui().nextVisibleRow(kList, 0), -1);

  // Telling: nothing happens, nothing is created, no event.
  gui().setText(kMissing, "x");
  gui().setCheckState(kMissing, 1);
  gui().insertRow(kMissing, 0, "x");
  gui().selectRow(kMissing, 0);
  gui().clearRows(kMissing);
  gui().beginRows(kMissing, 5);
  gui().endRows(kMissing);
  gui().appendTreeItem(kMissing, "x", 0, 0);
  // A tree item sent to a list must be ignored, so the list keeps its single row.
  gui().appendTreeItem(kList, "x", 0, 0);
  gui().expandRow(kMissing, 0);
  gui().collapseRow(kMissing, 0);
  gui().ensureRowVisible(kMissing, 0);
  gui().moveControl(kMissing, {1, 2, 3, 4});
  gui().showControl(kMissing, false);
  gui().enableControl(kMissing, false);
  gui().setControlBackground(kMissing, 0);
  gui().enableWindow(9, false);
  gui().setWindowTitle(9, "x");
  gui().setClientSize(9, 100, 100);
  gui().destroyWindow(9);
  EXPECT_EQ(gui().rowCount(kMissing), 0);
  EXPECT_EQ(gui().rowCount(kList), 1) << "a list takes no tree items";
  // None of these commands may raise an event.
  EXPECT_TRUE(h().eventsSoFar().empty());

  // Creating a control needs an open window.
  EXPECT_FALSE(gui().createControl(9, 50, ControlKind::PushButton, {0, 0, 10, 10}, "x"))
      << "no window 9";
  // The id 2 is taken by the list, whatever kind is asked for, and the failed call leaves the
  // list's row in place.
  EXPECT_FALSE(gui().createControl(1, kList, ControlKind::PushButton, {0, 0, 10, 10}, "x"))
      << "the number is taken";
  EXPECT_EQ(gui().rowCount(kList), 1);
}

}  // namespace qk::test
