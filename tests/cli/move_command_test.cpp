/*
 * Tests qk move, which gives entries whose files lie under a moved path the locations those files
 * now have. The MoveCommand fixture imports a four-file tree under kat, with kat as the base
 * directory. It then gives each entry a description, so the tests can show that only locations
 * change. Each test first moves the files on disk with moveOnDisk, then calls move with the same
 * old and new paths, and reads the locations back by entry name. The cases are successive moves
 * with a .bak of the replaced catalog, --dry-run, an entry whose new file is missing, a damaged
 * catalog with and without --force, and on Windows a move to another drive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "qk_fixture.h"

namespace qk::test {
namespace {

namespace fs = std::filesystem;

using Locations = std::map<std::string, std::string>;  // entry name -> location

// A catalog in the base directory kat of a small tree, every entry with a
// description and a group of its own making.
class MoveCommand : public QkTest {
 protected:
  // Every file gets the same two CRLF lines; their content matters only for lineCount, which a
  // move must keep.
  void SetUp() override {
    for (const char* name : {"kat/src/a.c", "kat/src/sub/b.h", "kat/other/c.c", "kat/keep.c"}) {
      file(name, "int x;\r\nint y;\r\n");
    }
    // --group and --author give every entry the same single group, which is why exactly one group
    // is expected after all the moves.
    ASSERT_EQ(qk({"import", "-c", catalogPath(), "--base", path("kat"), "--group", "Werkzeuge",
                  "--author", "Max", path("kat")})
                  .status,
              kExitOk);
    // Descriptions are set after the import and written back, so every entry carries text that a
    // move must leave untouched.
    Catalog catalog = catalogAt(catalogPath());
    for (CatalogEntry& entry : catalog.entries.elements()) entry.description = "zu " + entry.name;
    writeCatalogFile(*system_, catalog, catalogPath(), false);
  }

  std::string catalogPath() const { return path("k.ksf"); }

  // Options go before the two positionals, the old path first and the new one second.
  QkResult move(const std::string& from, const std::string& to,
                std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"move", "-c", catalogPath(), "--base", path("kat")};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(from);
    args.push_back(to);
    return qk(args);
  }

  // The target's parent folders are created first, because fs::rename does not create them.
  void moveOnDisk(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(path(to)).parent_path());
    fs::rename(path(from), path(to));
  }

  // This maps each entry name to its stored location; the names in this tree are unique, so the
  // map loses nothing.
  Locations locations() {
    Locations byName;
    const Catalog catalog = catalogAt(catalogPath());
    for (const CatalogEntry& entry : catalog.entries.elements())
      byName[entry.name] = entry.location;
    return byName;
  }
};

// One step of the sequence: a label for failure output, the path moved both on disk and in the
// catalog, and the full name-to-location map expected afterwards.
struct MoveStep {
  const char* what;
  const char* from;  // relative to the scratch folder
  const char* to;
  Locations expected;
};

// A moved tree, a renamed file, a folder moved up out of the base directory
// and down into it again: each time the locations follow the files, by the
// program's relative-location rule, and nothing else changes.
TEST_F(MoveCommand, GivesTheEntriesTheLocationsOfTheirMovedFiles) {
  const Catalog before = catalogAt(catalogPath());
  const std::vector<MoveStep> steps = {
      {"moved tree", "kat/src", "kat/lib/src",
       {{"a.c", ".\\lib\\src\\a.c"}, {"b.h", ".\\lib\\src\\sub\\b.h"},
        {"c.c", ".\\other\\c.c"}, {"keep.c", ".\\keep.c"}}},
      {"renamed file", "kat/other/c.c", "kat/other/neu.c",
       {{"a.c", ".\\lib\\src\\a.c"}, {"b.h", ".\\lib\\src\\sub\\b.h"},
        {"c.c", ".\\other\\neu.c"}, {"keep.c", ".\\keep.c"}}},
      {"up out of the base", "kat/lib/src", "up/src",
       {{"a.c", "..\\up\\src\\a.c"}, {"b.h", "..\\up\\src\\sub\\b.h"},
        {"c.c", ".\\other\\neu.c"}, {"keep.c", ".\\keep.c"}}},
      {"down into it again", "up/src", "kat/tief/er/src",
       {{"a.c", ".\\tief\\er\\src\\a.c"}, {"b.h", ".\\tief\\er\\src\\sub\\b.h"},
        {"c.c", ".\\other\\neu.c"}, {"keep.c", ".\\keep.c"}}},
  };
  for (const MoveStep& step : steps) {
    // The catalog bytes from before this step must reappear in k.ksf.bak afterwards, so each
    // successful move keeps the catalog it replaced.
    const std::string previous = readBytes(catalogPath());
    moveOnDisk(step.from, step.to);
    const QkResult result = move(path(step.from), path(step.to));
    EXPECT_EQ(result.status, kExitOk) << step.what << "\n" << result.err;
    EXPECT_EQ(locations(), step.expected) << step.what;
    EXPECT_EQ(readBytes(catalogPath() + ".bak"), previous) << step.what;
  }
  // Entries are matched by name, and every field except the location is compared with its state
  // before all four moves.
  const Catalog after = catalogAt(catalogPath());
  ASSERT_EQ(after.entries.countElements(), before.entries.countElements());
  for (const CatalogEntry& old : before.entries.elements()) {
    for (const CatalogEntry& now : after.entries.elements()) {
      if (now.name != old.name) continue;
      EXPECT_EQ(now.description, old.description);
      EXPECT_EQ(now.author, old.author);
      EXPECT_EQ(now.groupId, old.groupId);
      EXPECT_EQ(now.typeCode, old.typeCode);
      EXPECT_EQ(now.lineCount, old.lineCount);
      EXPECT_EQ(now.modified, old.modified);
    }
  }
  EXPECT_EQ(after.groups.countElements(), 1);
}

TEST_F(MoveCommand, DryRunShowsOldAndNewLocationsAndWritesNothing) {
  const std::string stored = readBytes(catalogPath());
  moveOnDisk("kat/src", "kat/lib/src");
  const QkResult result = move(path("kat/src"), path("kat/lib/src"), {"--dry-run"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  // Only the two entries under kat/src are listed. c.c and keep.c lie outside the moved path and
  // do not count towards the number that stays either.
  EXPECT_EQ(result.out,
            ".\\src\\a.c -> .\\lib\\src\\a.c\n"
            ".\\src\\sub\\b.h -> .\\lib\\src\\sub\\b.h\n" +
                ansiForTerminal("Zu \xE4ndern (nichts geschrieben): 2, bleiben: 0.\n"));
  // A dry run writes neither the catalog nor a .bak.
  EXPECT_EQ(readBytes(catalogPath()), stored);
  EXPECT_FALSE(exists(catalogPath() + ".bak"));
}

TEST_F(MoveCommand, LeavesEntriesWhoseNewFileIsMissingUnlessForced) {
  moveOnDisk("kat/src", "kat/lib/src");
  // Removing b.h after the move leaves one entry without a file at its new location.
  fs::remove(path("kat/lib/src/sub/b.h"));
  const QkResult result = move(path("kat/src"), path("kat/lib/src"));
  // One entry left behind is enough to fail the run, yet a.c is still moved.
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_NE(result.out.find("b.h bleibt bei .\\src\\sub\\b.h."), std::string::npos) << result.out;
  EXPECT_EQ(locations()["a.c"], ".\\lib\\src\\a.c");
  EXPECT_EQ(locations()["b.h"], ".\\src\\sub\\b.h");

  // --force moves b.h's location even though no file exists there.
  const QkResult forced = move(path("kat/src"), path("kat/lib/src"), {"--force"});
  EXPECT_EQ(forced.status, kExitOk) << forced.err;
  EXPECT_EQ(locations()["b.h"], ".\\lib\\src\\sub\\b.h");
}

TEST_F(MoveCommand, RefusesADamagedCatalogAndAPathNoEntryLiesUnder) {
  // A path that no entry's location lies beneath is refused.
  const QkResult nothing = move(path("kat/nirgends"), path("kat/anders"));
  EXPECT_EQ(nothing.status, kExitFailed);
  EXPECT_NE(nothing.err.find("Kein Eintrag"), std::string::npos) << nothing.err;

  moveOnDisk("kat/src", "kat/lib/src");
  const std::string damaged = readBytes(catalogPath()).substr(0, readBytes(catalogPath()).size() - 3);
  writeBytes(catalogPath(), damaged);
  const QkResult refused = move(path("kat/src"), path("kat/lib/src"));
  EXPECT_EQ(refused.status, kExitFailed);
  // Without --force the damaged file stays exactly as it was.
  EXPECT_EQ(readBytes(catalogPath()), damaged);

  const QkResult forced = move(path("kat/src"), path("kat/lib/src"), {"--force"});
  // With --force the damaged bytes are kept as k.ksf.defekt1.bak, and k.ksf is replaced by a new
  // catalog.
  EXPECT_EQ(readBytes(catalogPath() + ".defekt1.bak"), damaged);
  EXPECT_NE(readBytes(catalogPath()), damaged) << forced.err;
}

#ifdef _WIN32
// Under Wine, drive Z: is the root of the Linux file system: a folder moved
// from the scratch folder on C: to Z:\tmp is stored by its full path.
TEST_F(MoveCommand, FollowsAFolderMovedToAnotherDrive) {
  // The test is skipped where there is no Z:\tmp to move to.
  if (!fs::is_directory("Z:\\tmp")) GTEST_SKIP() << "no drive Z: with a tmp folder";
  const std::string target = "Z:\\tmp\\qk-move-" + fs::path(path("")).parent_path().filename().string();
  fs::create_directories(target);
  fs::rename(path("kat/src"), target + "\\src");
  // The old path is given in backslash form, as the program's dialogs give it. Because the target
  // is on another drive, the locations are stored as full paths.
  const QkResult result = move(windowsPath("kat/src"), target + "\\src");
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(locations()["a.c"], target + "\\src\\a.c");
  EXPECT_EQ(locations()["b.h"], target + "\\src\\sub\\b.h");
  // The target lies outside the scratch folder, so it is removed here.
  fs::remove_all(target);
}
#endif

}  // namespace
}  // namespace qk::test
