/*
 * Tests the refresh subcommand: it recounts the lines and rereads the dates of catalogued files,
 * keeps an entry whose file has gone while naming it and failing, does not save again when nothing
 * changed, refuses a missing or unreadable catalog unless --force is given, and still names
 * missing files when the save fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qk_fixture.h"
#include "support/faulty_system.h"

namespace qk::test {
namespace {

class RefreshCommand : public QkTest {
 protected:
  // The catalog k.ksf of kat/a.c and kat/gone.c (base kat), whose gone.c is
  // then deleted.
  std::string catalogWithAGoneFile() {
    const std::string catalog = path("k.ksf");
    file("kat/a.c", "1\n2\n3\n");
    file("kat/gone.c", "1\n");
    // EXPECT_EQ rather than ASSERT_EQ, because gtest allows ASSERT_* only in functions returning
    // void.
    EXPECT_EQ(
        qk({"add", "-c", catalog, "--base", path("kat"), path("kat/a.c"), path("kat/gone.c")})
            .status,
        kExitOk);
    // Deleted only after the add, so the catalog holds an entry whose file no longer exists.
    std::filesystem::remove(path("kat/gone.c"));
    return catalog;
  }
};

TEST_F(RefreshCommand, RecountsRereadsAndKeepsMissingFiles) {
  const std::string catalog = catalogWithAGoneFile();
  // Grows a.c from 3 to 5 lines, so the refresh has a real change to record for it.
  file("kat/a.c", "1\n2\n3\n4\n5\n");

  const QkResult result = qk({"refresh", "-c", catalog, "--base", path("kat")});
  // The run fails because a file is missing, even though the catalog is still rewritten with the
  // new facts.
  EXPECT_EQ(result.status, kExitFailed);
  // Locations print relative to --base, with a ".\" prefix and backslashes. The summary counts 2
  // of 2 changed, since gone.c's count and date are reset as well.
  EXPECT_EQ(result.out, ansiForTerminal("Die Datei .\\gone.c scheint nicht mehr aktuell zu "
                                        "existieren; sie bleibt im Katalog.\n"
                                        "Ge\xE4ndert: 2 von 2 Eintr\xE4gen.\n"));
  Catalog refreshed = catalogAt(catalog);
  ASSERT_EQ(refreshed.entries.countElements(), 2);
  const CatalogEntry& a = refreshed.entries.elements()[0];
  const CatalogEntry& gone = refreshed.entries.elements()[1];
  EXPECT_EQ(a.lineCount, 5);
  EXPECT_NE(a.modified, 0);
  EXPECT_EQ(gone.location, ".\\gone.c");
  // The missing file's line count (1 at the add) and date both become 0.
  EXPECT_EQ(gone.lineCount, 0);
  EXPECT_EQ(gone.modified, 0);

  // Nothing left to change: the file is not written again.
  const std::string backup = readBytes(catalog + ".bak");
  const QkResult again = qk({"refresh", "-c", catalog, "--base", path("kat")});
  EXPECT_NE(again.out.find(ansiForTerminal("Ge\xE4ndert: 0 von 2")), std::string::npos);
  EXPECT_EQ(readBytes(catalog + ".bak"), backup);
}

TEST_F(RefreshCommand, NeedsAnExistingCleanCatalog) {
  const QkResult missing = qk({"refresh", "-c", path("nix.ksf")});
  EXPECT_EQ(missing.status, kExitFailed);
  EXPECT_EQ(missing.err, "qk refresh: Katalog " + path("nix.ksf") + " nicht gefunden.\n");

  // Bytes that cannot be read as a catalog.
  writeBytes(path("k.ksf"), "kaputt");
  EXPECT_EQ(qk({"refresh", "-c", path("k.ksf")}).status, kExitFailed);
  // Without --force the unreadable catalog stays exactly as it was.
  EXPECT_EQ(readBytes(path("k.ksf")), "kaputt");
  // With --force the refresh succeeds, and the broken content survives both as the usual .bak and
  // as a numbered .defekt1.bak copy.
  EXPECT_EQ(qk({"refresh", "-c", path("k.ksf"), "--force"}).status, kExitOk);
  EXPECT_EQ(readBytes(path("k.ksf") + ".bak"), "kaputt");
  EXPECT_EQ(readBytes(path("k.ksf") + ".defekt1.bak"), "kaputt");
}

TEST_F(RefreshCommand, NamesTheMissingFilesAlsoWhenTheSaveFails) {
  const std::string catalog = catalogWithAGoneFile();
  const std::string before = readBytes(catalog);

  // Wraps the real system_ so that every ReplaceFile fails, and with it the save.
  FaultySystem faulty(*system_);
  faulty.failEvery(FileOperation::ReplaceFile);
  const QkResult result = qkOn(faulty, {"refresh", "-c", catalog, "--base", path("kat")});
  EXPECT_EQ(result.status, kExitFailed);
  // Only the missing-file message reaches out; no summary line follows, and the save error goes to
  // err.
  EXPECT_EQ(
      result.out,
      "Die Datei .\\gone.c scheint nicht mehr aktuell zu existieren; sie bleibt im Katalog.\n");
  EXPECT_EQ(result.err, ansiForTerminal("qk refresh: " + catalogSaveFailedText(catalog) + "\n"));
  // The failed save leaves the catalog's bytes unchanged.
  EXPECT_EQ(readBytes(catalog), before);
}

}  // namespace
}  // namespace qk::test
