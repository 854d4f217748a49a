/*
 * Checks the context menu showGroupMenu builds for the group tree: expand and collapse items, two
 * separators, a greyed heading, one item per group with the entry's group checked, then a
 * separator and the no-group item. Group items use the group number as id, and the no-group item
 * takes the number after the last group; choosing it through handleMenuEvent sets the entry's
 * group to -1. lastMenu turns the menu shown last into Items that can be compared whole.
 */
#include "ui/main/popup_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "ui/main/ids.h"
#include "ui/main/menu_commands.h"
#include "ui/main/views.h"
#include "ui/main/texts.h"

namespace qk {
namespace {

class PopupMenusTest : public ::testing::Test {
 protected:
  void SetUp() override { f.openMainWindow(); }

  // Items of the menu last shown: id, or -1 for a separator, with the text.
  struct Item {
    int id;
    std::string text;
    bool checked, greyed;
    // All four fields take part, so a difference in the check mark or the grey state alone fails
    // the comparison.
    bool operator==(const Item& o) const {
      return id == o.id && text == o.text && checked == o.checked && greyed == o.greyed;
    }
  };
  std::vector<Item> lastMenu() {
    std::vector<Item> items;
    for (const MemoryGui::MenuItem& item : f.gui.shownMenus().back().items)
      items.push_back({item.separator ? -1 : item.id, item.text, item.checked, item.greyed});
    return items;
  }

  test::ProgramFixture f;
};

TEST_F(PopupMenusTest, GroupMenuListsTheGroupsWithTheCheckMark) {
  addGroup(f.program.catalog, "Netz");
  addGroup(f.program.catalog, "Werkzeuge");
  f.addEntry("Beta", ".\\b.c", 1);
  rebuildViews(f.program);
  showGroupMenu(f.program, 0);
  ASSERT_EQ(f.gui.shownMenus().size(), 1u);
  EXPECT_EQ(f.gui.shownMenus()[0].menu, kGroupTreeMenu);
  EXPECT_EQ(f.gui.shownMenus()[0].owner, kMainWindow);
  EXPECT_EQ(lastMenu(), (std::vector<Item>{{64996, kExpandAllText, false, false},
                                           {64997, kCollapseAllText, false, false},
                                           {-1, "", false, false},
                                           {-1, "", false, false},
                                           {65000, kGroupsHeadingText, false, true},
                                           {0, "Netz", false, false},
                                           {1, "Werkzeuge", true, false},
                                           {-1, "", false, false},
                                           {2, kNoGroupText, false, false}}));

  // Built anew at every showing: a new group shows, the entry without a
  // group has no check mark anywhere.
  addGroup(f.program.catalog, "Neu");
  f.program.catalog.entries.elements()[0].groupId = -1;
  showGroupMenu(f.program, 0);
  std::vector<Item> items = lastMenu();
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[7], (Item{2, "Neu", false, false}));
  EXPECT_EQ(items[9], (Item{3, kNoGroupText, false, false}));
  for (const Item& item : items) EXPECT_FALSE(item.checked) << item.text;
}

TEST_F(PopupMenusTest, GroupMenuWithoutGroupsAndChoosingFromIt) {
  f.addEntry("Beta", ".\\b.c", 0);
  rebuildViews(f.program);
  f.program.catalog.selectedEntryIndex = 0;
  showGroupMenu(f.program, 0);
  EXPECT_EQ(lastMenu(), (std::vector<Item>{{64996, kExpandAllText, false, false},
                                           {64997, kCollapseAllText, false, false},
                                           {-1, "", false, false},
                                           {-1, "", false, false},
                                           {65000, kGroupsHeadingText, false, true},
                                           {-1, "", false, false},
                                           {0, kNoGroupText, false, false}}));
  // With no groups at all, id 0 is the no-group item rather than a first group, so the entry's
  // group becomes -1.
  handleMenuEvent(f.program, 0);  // "[Keine Gruppe]"
  EXPECT_EQ(f.program.catalog.entries.elements()[0].groupId, -1);
}

}  // namespace
}  // namespace qk
