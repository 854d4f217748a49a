/*
 * Checks qk list on catalogs written directly with writeShownCatalog or writeCatalogFile. It
 * covers the table's heading, its columns and its name order, the cutting of over-long texts with
 * an ellipsis unless --long is given, and the failed status on a missing or truncated catalog.
 * Expected text passes through ansiForTerminal, so it is compared in the form the terminal
 * receives.
 */
#include <gtest/gtest.h>

#include <string>

#include "qk_fixture.h"
#include "shown_catalog.h"

namespace qk::test {
namespace {

using ListCommand = QkTest;

// Each column is padded to its widest cell plus two blanks, and the rows come out in name order.
// The two-line description shows on one line.
TEST_F(ListCommand, ShowsTheEntriesInNameOrderAsATable) {
  writeShownCatalog(*system_, path("k.ksf"));
  const QkResult result = qk({"list", path("k.ksf")});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(result.out,
            ansiForTerminal(
                "Name         Ort             Typ                     Datum                "
                "Zeilen  Autor       Gruppe       Beschreibung\n"
                "Alpha neu.c  ..\\lib\\alpha.c  C Quellcode             14:07:09 05.03.2009       "
                "7  M\xFCller" + std::string(19, ' ') + "sagt \"hallo\", zweizeilig Ende\n"
                "beta.xyz     D:\\x\\beta.xyz   Unbekannter Dateientyp  14:07:09 05.03.2009       "
                "0  Unbekannt   Werkzeuge\n"
                "zeta.pb      .\\zeta.pb       PureBasic Quellcode     14:07:09 05.03.2009    "
                "1200  Max Muster  Spiele, alt\n"));
}

// One very long name, location, author, group or description is cut to its
// column's width and ends with an ellipsis; --long shows it whole.
TEST_F(ListCommand, CutsLongTextsToTheColumnWidthUnlessLong) {
  Catalog catalog;
  CatalogEntry& entry = addEntry(catalog);
  // 255 characters is far beyond the 39 kept in the name column below.
  entry.name = std::string(255, 'n');
  entry.location = ".\\" + std::string(200, 'o') + ".c";
  entry.author = std::string(30, 'a');
  entry.description = std::string(100, 'd');
  // Group 0 is the one group added next, so the group column has its 50-character name to cut.
  entry.groupId = 0;
  addGroup(catalog, std::string(50, 'g'));
  writeCatalogFile(*system_, catalog, path("lang.ksf"), false);

  const QkResult cut = qk({"list", path("lang.ksf")});
  EXPECT_EQ(cut.status, kExitOk) << cut.err;
  // The ellipsis is a single code-page byte, converted for the terminal in the same way as the
  // table.
  const std::string ellipsis = ansiForTerminal("\x85");
  // This skips the heading and keeps the single entry's row.
  const std::string row = cut.out.substr(cut.out.find('\n') + 1);
  EXPECT_EQ(row.rfind(std::string(39, 'n') + ellipsis + "  .\\" + std::string(57, 'o') + ellipsis +
                          "  ",
                      0),
            0u)
      << row;
  // Author and group each keep 19 characters plus the ellipsis, and the description keeps 39 plus
  // the ellipsis at the end of the row.
  EXPECT_NE(row.find(std::string(19, 'a') + ellipsis + "  " + std::string(19, 'g') + ellipsis +
                     "  " + std::string(39, 'd') + ellipsis + "\n"),
            std::string::npos)
      << row;
  // With all five texts cut, the row stays shorter than the 255-character name alone would make
  // it.
  EXPECT_LT(row.size(), 260u);

  const QkResult whole = qk({"list", "--long", path("lang.ksf")});
  EXPECT_EQ(whole.status, kExitOk);
  for (const std::string& text : {entry.name, entry.location, entry.author, std::string(50, 'g'),
                                  entry.description}) {
    EXPECT_NE(whole.out.find(text), std::string::npos) << text;
  }
  // --long cuts nothing, so no ellipsis may appear anywhere.
  EXPECT_EQ(whole.out.find(ellipsis), std::string::npos);
}

TEST_F(ListCommand, FailsOnAMissingOrDamagedCatalog) {
  const QkResult missing = qk({"list", path("nix.ksf")});
  EXPECT_EQ(missing.status, kExitFailed);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("kann nicht gelesen werden"), std::string::npos);

  writeShownCatalog(*system_, path("k.ksf"));
  std::string cut = readBytes(path("k.ksf"));
  // Dropping the last three bytes leaves the final record unfinished.
  writeBytes(path("k.ksf"), cut.substr(0, cut.size() - 3));
  const QkResult damaged = qk({"list", "-c", path("k.ksf")});
  EXPECT_EQ(damaged.status, kExitFailed);
  // Entries read before the cut are still listed even though the status is failed.
  EXPECT_NE(damaged.out.find("zeta.pb"), std::string::npos);
  EXPECT_NE(damaged.err.find("mitten in einem Datensatz"), std::string::npos);
}

}  // namespace
}  // namespace qk::test
