/*
 * Tests deleteSelectedEntry on a program with the main window open. Deletion removes the entry
 * whose index is selected, renumbers the rest from 0 and resets the next index. It also clears the
 * selection and the details, and rebuilds the name list and folder tree. With no selection nothing
 * changes.
 */
#include "ui/main/delete_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "ui/main/details.h"
#include "ui/main/ids.h"
#include "ui/main/views.h"

namespace qk {
namespace {

class DeleteEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { f.openMainWindow(); }
  std::vector<std::string> names() { return f.control(kNameList).rows; }
  test::ProgramFixture f;
};

TEST_F(DeleteEntryTest, DeleteRemovesTheSelectedEntryAndRenumbers) {
  f.addEntry("Zeta", ".\\z.c");
  f.addEntry("Beta", ".\\b.c");
  f.addEntry("Alpha", ".\\a.c");
  // The name list shows entries sorted by name, not in the order they were added.
  rebuildViews(f.program);

  deleteSelectedEntry(f.program);  // nothing selected
  EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Zeta"}));

  f.program.catalog.selectedEntryIndex = 1;  // Beta
  // The details are shown first so the test can see the deletion clear them.
  showEntryDetails(f.program, 1);
  deleteSelectedEntry(f.program);
  EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Zeta"}));
  const std::vector<CatalogEntry>& entries = f.program.catalog.entries.elements();
  ASSERT_EQ(entries.size(), 2u);
  // Entry indexes stay contiguous after a deletion, and the next index equals the count.
  EXPECT_EQ(entries[0].entryIndex, 0);
  EXPECT_EQ(entries[1].entryIndex, 1);
  EXPECT_EQ(f.program.catalog.nextEntryIndex, 2);
  EXPECT_EQ(f.program.catalog.selectedEntryIndex, -1);
  EXPECT_EQ(f.gui.text(kDetailsText), "");
  EXPECT_EQ(f.gui.text(kDescriptionText), "");
}

TEST_F(DeleteEntryTest, DeletingTheOnlyEntryLeavesAnEmptyCatalog) {
  f.addEntry("Solo", ".\\lib\\s.c");
  rebuildViews(f.program);
  f.program.catalog.selectedEntryIndex = 0;
  deleteSelectedEntry(f.program);
  EXPECT_EQ(f.program.catalog.entries.countElements(), 0);
  EXPECT_EQ(f.program.catalog.nextEntryIndex, 0);
  EXPECT_EQ(f.gui.rowCount(kNameList), 0);
  // The folder tree keeps one row even when the catalog is empty.
  EXPECT_EQ(f.gui.rowCount(kFolderTree), 1);
}

}  // namespace
}  // namespace qk
