/*
 * Tests showEntryDetails, which writes an entry's fields as labelled lines into the details
 * control and its description into a separate control. An index with no entry leaves both controls
 * as they were.
 */
#include "ui/main/details.h"

#include <gtest/gtest.h>

#include <string>

#include "sources/file_facts.h"
#include "support/program_fixture.h"
#include "ui/main/ids.h"

namespace qk {
namespace {

class DetailsTest : public ::testing::Test {
 protected:
  void SetUp() override { f.openMainWindow(); }
  test::ProgramFixture f;
};

TEST_F(DetailsTest, ShowsTheEightLinesAndTheDescription) {
  CatalogEntry& beta = f.addEntry("Beta", ".\\tools\\b.c");
  beta.typeCode = 5;
  // The time built from these fields is shown as hours:minutes:seconds, then day.month.year.
  beta.modified = static_cast<int32_t>(dateFromFields(2009, 3, 5, 14, 7, 9));
  beta.lineCount = 120;
  beta.author = "Vuz";
  beta.description = "erste Zeile\r\nzweite Zeile";
  showEntryDetails(f.program, beta.entryIndex);
  // Name and location are each followed by a blank line; type code 5 is shown by its display name.
  EXPECT_EQ(f.gui.text(kDetailsText),
            "Name: Beta\n\nOrt: .\\tools\\b.c\n\nTyp: C Quellcode\nDatum: 14:07:09 05.03.2009\n"
            "Zeilen: 120\nAutor: Vuz");
  EXPECT_EQ(f.gui.text(kDescriptionText), "erste Zeile\r\nzweite Zeile");

  showEntryDetails(f.program, -1);
  showEntryDetails(f.program, 7);
  // After -1 and an index with no entry, the text still starts with Beta's details.
  EXPECT_EQ(f.gui.text(kDetailsText).rfind("Name: Beta\n", 0), 0u);
}

}  // namespace
}  // namespace qk
