// The options dialog: the initial states, the default-group list with its
// " [Keine Gruppe]" row, OK taking the six values and Abbruch taking none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialog_fixture.h"
#include "ui/dialogs/texts.h"

namespace qk::test {
namespace {

// Adds the first count groups of A, B and C, in that order, so group i is named by row i.
class OptionsDialogTest : public DialogTest {
 public:
  void addGroups(int count) {
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < count; ++i) addGroup(program.catalog, names[i]);
  }
};

// Each control opens with the matching option: the check boxes with the flag values, the view list
// with its three rows and opt_stdtab as the selected row, and the author and pattern edits with
// the stored text.
TEST_F(OptionsDialogTest, OpensWithTheCurrentValues) {
  program.options.opt_ungroupnode = 1;
  program.options.opt_treeexpand = 0;
  program.options.opt_stdtab = 2;
  program.options.opt_stdautor = "Anna";
  program.options.opt_addpattern = "|Eigene|*.abc";
  openOptionsDialog(program);
  EXPECT_EQ(gui.checkState(kOptionsUngroupNode), 1);
  EXPECT_EQ(gui.checkState(kOptionsTreeExpand), 0);
  EXPECT_EQ(rows(kOptionsTab), (std::vector<std::string>{kListViewRow, kGroupViewRow, kFolderViewRow}));
  EXPECT_EQ(gui.selectedRow(kOptionsTab), 2);
  EXPECT_EQ(gui.text(kOptionsAuthor), "Anna");
  EXPECT_EQ(gui.text(kOptionsPattern), "|Eigene|*.abc");
}

// Each case holds the number of groups, opt_stdgruppe before opening, the rows and selected row
// expected on opening, and opt_stdgruppe after an unchanged OK.
struct DefaultGroupCase {
  const char* name;
  int groups;
  int32_t defaultGroup;
  std::vector<std::string> rows;
  int selected;
  int32_t afterOk;
};
void PrintTo(const DefaultGroupCase& c, std::ostream* os) { *os << c.name; }

class OptionsDefaultGroupTest : public OptionsDialogTest,
                                public ::testing::WithParamInterface<DefaultGroupCase> {};

// The group list has one row per group followed by the no-group row. opt_stdgruppe i selects row
// i, -1 selects the last row, and a number naming no group selects nothing. OK stores the group of
// the selected row, so with nothing selected a stale number comes back as -1.
TEST_P(OptionsDefaultGroupTest, ListShowsTheGroupsAndOkWithoutChangesKeepsWhatNamesAGroup) {
  const DefaultGroupCase& c = GetParam();
  addGroups(c.groups);
  program.options.opt_stdgruppe = c.defaultGroup;
  openOptionsDialog(program);
  EXPECT_EQ(rows(kOptionsGroup), c.rows);
  EXPECT_EQ(gui.selectedRow(kOptionsGroup), c.selected);
  press(kOptionsOk);
  EXPECT_EQ(program.options.opt_stdgruppe, c.afterOk);
}

// In StaleDefault, 5 with two groups opens with no row selected and OK turns it into -1. In
// NoGroups, the only row is the no-group row, at index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsDefaultGroupTest,
    ::testing::Values(DefaultGroupCase{"SecondGroup", 2, 1, {"A", "B", kNoGroupRow}, 1, 1},
                      DefaultGroupCase{"NoGroups", 0, -1, {kNoGroupRow}, 0, -1},
                      DefaultGroupCase{"NoDefault", 3, -1, {"A", "B", "C", kNoGroupRow}, 3, -1},
                      DefaultGroupCase{"StaleDefault", 2, 5, {"A", "B", kNoGroupRow}, -1, -1}),
    CaseName());

// OK copies all six values as the user left them, including an empty author and the pattern's
// trailing CR LF. Choosing the no-group row, here index 2 after two groups, stores -1.
TEST_F(OptionsDialogTest, OkTakesOverEveryValueAsTheUserLeftIt) {
  addGroups(2);
  program.options.opt_stdgruppe = 1;
  openOptionsDialog(program);
  gui.userChecks(kOptionsUngroupNode, 1);
  gui.userChecks(kOptionsTreeExpand, 1);
  gui.userSelects(kOptionsTab, 0);
  gui.userTypes(kOptionsAuthor, "");
  gui.userTypes(kOptionsPattern, "|Eigene|*.abc\r\n");
  gui.userSelects(kOptionsGroup, 2);  // " [Keine Gruppe]"
  press(kOptionsOk);
  EXPECT_EQ(program.options.opt_ungroupnode, 1);
  EXPECT_EQ(program.options.opt_treeexpand, 1);
  EXPECT_EQ(program.options.opt_stdtab, 0);
  EXPECT_EQ(program.options.opt_stdautor, "");
  EXPECT_EQ(program.options.opt_addpattern, "|Eigene|*.abc\r\n");
  EXPECT_EQ(program.options.opt_stdgruppe, -1);
  EXPECT_FALSE(gui.hasWindow(kOptionsWindow));
  EXPECT_TRUE(gui.isWindowEnabled(kMainWindow));
}

// OK changes only the stored default view; the tab shown in the main window stays as it was.
TEST_F(OptionsDialogTest, NewDefaultViewLeavesTheShownViewAlone) {
  program.options.opt_stdtab = 0;
  const int shownTab = gui.selectedRow(kViewTabs);
  openOptionsDialog(program);
  gui.userSelects(kOptionsTab, 2);
  press(kOptionsOk);
  EXPECT_EQ(program.options.opt_stdtab, 2);
  EXPECT_EQ(gui.selectedRow(kViewTabs), shownTab);
}

// A view list left with no selection is stored as -1.
TEST_F(OptionsDialogTest, NoDefaultViewSelectedAtOkGivesMinusOne) {
  program.options.opt_stdtab = 1;
  openOptionsDialog(program);
  gui.userSelects(kOptionsTab, -1);
  press(kOptionsOk);
  EXPECT_EQ(program.options.opt_stdtab, -1);
}

// Any value outside 0 to 2, including both int8_t extremes, opens the view list with no row
// selected. Each round cancels so that the next round can open the dialog again.
TEST_F(OptionsDialogTest, DefaultViewOutsideTheRowsOpensWithoutASelection) {
  for (int8_t stdtab : {int8_t{-1}, int8_t{3}, int8_t{127}, int8_t{-128}}) {
    SCOPED_TRACE("opt_stdtab " + std::to_string(stdtab));
    program.options.opt_stdtab = stdtab;
    openOptionsDialog(program);
    EXPECT_EQ(rows(kOptionsTab), (std::vector<std::string>{kListViewRow, kGroupViewRow, kFolderViewRow}));
    EXPECT_EQ(gui.selectedRow(kOptionsTab), -1);
    press(kOptionsCancel);
    EXPECT_FALSE(gui.hasWindow(kOptionsWindow));
  }
}

// Cancel after changing every control leaves every option exactly as it was before opening.
TEST_F(OptionsDialogTest, AbbruchTakesOverNothing) {
  addGroups(2);
  program.options.opt_stdgruppe = 0;
  program.options.opt_stdautor = "Anna";
  const Options before = program.options;
  openOptionsDialog(program);
  gui.userChecks(kOptionsUngroupNode, 1);
  gui.userSelects(kOptionsTab, 2);
  gui.userTypes(kOptionsAuthor, "Bert");
  gui.userTypes(kOptionsPattern, "|Eigene|*.abc");
  gui.userSelects(kOptionsGroup, 1);
  press(kOptionsCancel);
  EXPECT_EQ(program.options.opt_ungroupnode, before.opt_ungroupnode);
  EXPECT_EQ(program.options.opt_stdtab, before.opt_stdtab);
  EXPECT_EQ(program.options.opt_stdautor, "Anna");
  EXPECT_EQ(program.options.opt_addpattern, before.opt_addpattern);
  EXPECT_EQ(program.options.opt_stdgruppe, 0);
  EXPECT_FALSE(gui.hasWindow(kOptionsWindow));
  EXPECT_TRUE(gui.isWindowEnabled(kMainWindow));
}

}  // namespace
}  // namespace qk::test
