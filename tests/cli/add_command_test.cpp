/*
 * Runs qk add and qk import end to end through the QkTest fixture, which prepares a scratch
 * folder, runs the command and reads back the catalog file it writes. The tests fix how a file's
 * location is stored relative to the base folder and where the author and group come from. They
 * also fix how repeats, missing files and paths the code page cannot hold are counted and
 * reported. A damaged catalog must be refused, or kept aside before anything is overwritten. One
 * test drives the add dialog through the in-memory GUI and requires the command line to write the
 * same bytes; FaultySystem logs file operations and makes chosen ones fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/memory/memory_gui.h"
#include "qk_fixture.h"
#include "support/saved_catalog.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main/ids.h"
#include "ui/main/main_window.h"
#include "ui/main/views.h"
#include "sources/catalog_paths.h"
#include "support/faulty_system.h"

namespace qk::test {
namespace {

// Three newline-ended lines, which the stored entry reports as lineCount 3.
constexpr char kMainC[] = "int main() {\n  return 0;\n}\n";

class AddCommand : public QkTest {
 protected:
  // Files with and without extensions the import takes, an upper-case extension, CRLF and bare-CR
  // line ends, and one file outside kat so locations above the base can be tested.
  AddCommand() {
    file("kat/src/main.c", kMainC);
    file("kat/src/util.h", "#pragma once\r\n");
    file("kat/README", "liesmich\n");
    file("kat/doc/notes.TXT", "a\nb\n");
    file("kat/lib/x.cc", "int x;\n");
    file("other/tool.pb", "x\ry\r");
  }
};

// Changes the working directory for one test and restores it.
class WorkingDirectory {
 public:
  // Saves the current folder before switching. The destructor puts it back even when a failed
  // ASSERT returns early, so later tests run in the usual folder.
  explicit WorkingDirectory(const std::string& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

struct LocationCase {
  std::string base;  // --base, as given
  std::string file;  // in the scratch folder
  std::string location;
};

// Below the base, locations use backslashes and start with ".\\", and a trailing slash on the base
// changes nothing. Each folder between base and file adds one "..\\", three for kat/src/deep. Each
// case writes its own catalog, so it holds exactly one location.
TEST_F(AddCommand, StoresLocationsBelowBesideAndOnAnotherDrive) {
  const std::vector<LocationCase> cases = {
      {path("kat"), "kat/src/main.c", ".\\src\\main.c"},
      {path("kat") + "/", "kat/README", ".\\README"},
      {path("kat"), "other/tool.pb", "..\\other\\tool.pb"},
      {path("kat/src/deep"), "other/tool.pb", "..\\..\\..\\other\\tool.pb"},
      // A base on a drive the file is not on: the full path is stored.
      {"D:\\Katalog", "other/tool.pb", windowsPath("other/tool.pb")},
  };
  int n = 0;
  for (const LocationCase& c : cases) {
    const std::string catalog = path("case" + std::to_string(n++) + ".ksf");
    const QkResult result = qk({"add", "-c", catalog, "--base", c.base, path(c.file)});
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, "Aufgenommen: 1, schon im Katalog: 0.\n");
    EXPECT_EQ(locationsAt(catalog), std::vector<std::string>{c.location}) << c.base;
  }
}

// With no --base, the working folder is the base and relative arguments are taken from it; a path
// written with backslashes is accepted as input.
TEST_F(AddCommand, TakesTheWorkingDirectoryAsBaseAndRelativePaths) {
  WorkingDirectory inKat(path("kat"));
  const QkResult result = qk({"add", "-c", "k.ksf", "src/main.c", "..\\other\\tool.pb"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(locationsAt("k.ksf"),
            (std::vector<std::string>{".\\src\\main.c", "..\\other\\tool.pb"}));
}

// The add dialog, through the in-memory GUI: the program holds the catalog
// and the settings as start-up loaded them, "..." chooses the file and OK
// stores the entry.
Catalog addedThroughTheDialog(System& system, const std::string& catalogPath,
                              const std::string& settingsPath, const std::string& fullPath) {
  MemoryGui gui;
  Program program(gui, system);
  readCatalogFile(system, program.catalog, catalogPath);
  program.catalog.baseDirectory = readBaseDirectory(system);
  loadSettings(system, program.options, settingsPath);
  gui.openMainWindow("Quellkiste", kMainMinWidth, kMainMinHeight);
  createMainControls(program);
  rebuildViews(program);

  openAddDialog(program);
  // The file choice is scripted before the events are sent, so the prompt raised while handling
  // them returns fullPath; the dialog must be closed after the second event.
  gui.scriptFileChoice(fullPath);
  for (int control : {102, 105}) {
    Event event;
    event.kind = kEventControl;
    event.window = kAddWindow;
    event.control = control;
    EXPECT_TRUE(handleDialogEvent(program, event));
  }
  EXPECT_FALSE(gui.hasWindow(kAddWindow)) << "the dialog stayed open";
  // The catalog is moved out of the program, which ends here, so it can be compared with what the
  // command line saved.
  return std::move(program.catalog);
}

// Both paths start from the same file holding util.h. The command line then adds main.c to the
// file, while the dialog added it in memory. The saved bytes must equal the dialog catalog's
// serialization exactly, including the author and the group 2 passed to useSettings.
TEST_F(AddCommand, StoresTheBytesTheAddDialogWould) {
  useSettings("Max Muster", 2);
  WorkingDirectory inKat(path("kat"));
  ASSERT_EQ(qk({"add", "-c", "k.ksf", "src/util.h"}).status, kExitOk);
  const Catalog throughDialog = addedThroughTheDialog(
      *system_, "k.ksf", path("Quellkiste.ini"), windowsPath("kat/src/main.c"));
  const QkResult result = qk({"add", "-c", "k.ksf", "src/main.c"});
  ASSERT_EQ(result.status, kExitOk) << result.err;

  EXPECT_EQ(readBytes("k.ksf"), test::savedBytes(throughDialog));
  // Entries are read back in entryIndex order, so index 1 is main.c, whose three lines come from
  // kMainC.
  const Catalog stored = catalogAt("k.ksf");  // in entryIndex order: util.h, main.c
  EXPECT_EQ(stored.entries.elements()[1].lineCount, 3);
  EXPECT_EQ(stored.entries.elements()[1].author, "Max Muster");
  EXPECT_EQ(stored.entries.elements()[1].groupId, 2);
}

struct AuthorCase {
  std::string setting;
  std::vector<std::string> options;
  std::string author;
};

// An empty setting or an empty --author falls back to "Unbekannt". Otherwise --author wins over
// the setting, and a single space is kept as given.
TEST_F(AddCommand, TakesTheAuthorFromTheOptionOrTheSettings) {
  const std::vector<AuthorCase> cases = {
      {"Max Muster", {}, "Max Muster"},
      {"", {}, "Unbekannt"},
      {"Max Muster", {"--author", "M\xFCller"}, "M\xFCller"},
      {"Max Muster", {"--author", ""}, "Unbekannt"},
      {"Max Muster", {"--author", " "}, " "},
  };
  int n = 0;
  for (const AuthorCase& c : cases) {
    useSettings(c.setting, -1);
    const std::string catalog = path("author" + std::to_string(n++) + ".ksf");
    std::vector<std::string> args = {"add", "-c", catalog, path("other/tool.pb")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(qk(args).status, kExitOk);
    EXPECT_EQ(catalogAt(catalog).entries.elements()[0].author, c.author) << c.setting;
  }
}

// A second identical add finds the location already stored, reports it and leaves the file byte
// for byte the same. With --again the location is stored a second time, and the .bak copy then
// holds the bytes from before that write.
TEST_F(AddCommand, SkipsStoredLocationsUnlessAgain) {
  const std::string catalog = path("k.ksf");
  const std::vector<std::string> add = {"add",    "-c",        catalog,
                                        "--base", path("kat"), path("kat/src/main.c")};
  ASSERT_EQ(qk(add).status, kExitOk);
  const std::string once = readBytes(catalog);
  const QkResult skipped = qk(add);
  EXPECT_EQ(skipped.status, kExitOk);
  EXPECT_EQ(skipped.out, "Aufgenommen: 0, schon im Katalog: 1.\n");
  EXPECT_EQ(readBytes(catalog), once);

  std::vector<std::string> again = add;
  again.push_back("--again");
  EXPECT_EQ(qk(again).out, "Aufgenommen: 1, schon im Katalog: 0.\n");
  EXPECT_EQ(locationsAt(catalog), (std::vector<std::string>{".\\src\\main.c", ".\\src\\main.c"}));
  EXPECT_EQ(readBytes(catalog + ".bak"), once);
}

// A missing file is named on stderr and makes the exit status a failure, but the files that exist
// are still added and counted.
TEST_F(AddCommand, ReportsMissingFilesAndAddsTheOthers) {
  const std::string catalog = path("k.ksf");
  const QkResult result =
      qk({"add", "-c", catalog, "--base", path("kat"), path("kat/nix.c"), path("kat/src/main.c")});
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_EQ(result.err, "qk add: Keine Datei gefunden: " + path("kat/nix.c") + "\n");
  EXPECT_EQ(result.out, "Aufgenommen: 1, schon im Katalog: 0.\n");
}

struct ImportCase {
  std::vector<std::string> options;
  std::vector<std::string> locations;  // in entryIndex order: the sorted paths
};

// By default, notes.TXT, main.c and util.h are taken, while README, which has no extension, and
// x.cc are not. --ext replaces that list, accepts names with or without the dot and ignores case.
// So ".H" finds util.h, and main.c is no longer taken.
TEST_F(AddCommand, ImportTakesKnownTypesOrTheListedExtensions) {
  const std::vector<ImportCase> cases = {
      {{}, {".\\doc\\notes.TXT", ".\\src\\main.c", ".\\src\\util.h"}},
      {{"--ext", "cc,.H"}, {".\\lib\\x.cc", ".\\src\\util.h"}},
  };
  int n = 0;
  for (const ImportCase& c : cases) {
    const std::string catalog = path("import" + std::to_string(n++) + ".ksf");
    std::vector<std::string> args = {"import", "-c", catalog, "--base", path("kat"), path("kat")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const QkResult result = qk(args);
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(locationsAt(catalog), c.locations);
  }
}

// Names the code page cannot hold: a file and a folder, in UTF-8.
const std::string kPolishName = "\xC5\x81\xC3\263d\xC5\xBA";
const std::string kJapaneseName = "\xE6\x97\xA5";

// The two new files are neither stored nor counted as added; the three usual files go in. The
// left-out count makes the status a failure, and off Windows each one is named in its own message.
TEST_F(AddCommand, ImportLeavesOutAndNamesPathsTheCodePageCannotHold) {
  const std::vector<std::string> relative = {"kat/src/" + kPolishName + ".c",
                                             "kat/" + kJapaneseName + "/x.c"};
  std::vector<std::string> leftOut;
  for (const std::string& name : relative) {
    // Joined as UTF-8: a narrow path on Windows would take the name for ANSI.
    const std::filesystem::path file = std::filesystem::u8path(path("")) / std::filesystem::u8path(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "int x;\n";
    // path() of the UTF-8 relative name is what the message is expected to show.
    leftOut.push_back(path(name));
  }
  const std::string catalog = path("k.ksf");
  const QkResult result = qk({"import", "-c", catalog, "--base", path("kat"), path("kat")});
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_EQ(result.out, "Aufgenommen: 3, schon im Katalog: 0, ausgelassen: 2.\n");
  EXPECT_EQ(locationsAt(catalog),
            (std::vector<std::string>{".\\doc\\notes.TXT", ".\\src\\main.c", ".\\src\\util.h"}));
#ifndef _WIN32
  for (const std::string& name : leftOut) {
    const std::string line =
        "qk import: Pfad passt nicht in die Codepage Windows-1252, ausgelassen: " + name + "\n";
    EXPECT_NE(result.err.find(line), std::string::npos) << result.err;
  }
#endif
}

#ifndef _WIN32
// Linux allows names Windows cannot hold and names that are no UTF-8: such a
// file is named, counted and left out, never stored under a location that
// names another file. Links to folders are counted, not followed.
TEST_F(AddCommand, ImportLeavesOutNamesWindowsCannotHold) {
  // name is what is created on disk; shown is the same path as the message prints it, with the
  // tab, the line feed and the byte that is not UTF-8 each replaced by '?'.
  struct LeftOut {
    std::string name;
    std::string shown;  // in the message
    std::string why;
  };
  const std::string windows = "Name, den Windows nicht zul\xC3\xA4sst";
  const std::vector<LeftOut> leftOut = {
      {"back\\slash.c", "back\\slash.c", windows}, {"q\"uote.c", "q\"uote.c", windows},
      {"tab\tx.c", "tab?x.c", windows},             {"lf\ny.c", "lf?y.c", windows},
      {"punkt.c.", "punkt.c.", windows},            {"blank.c ", "blank.c ", windows},
      {"frage?/in.c", "frage?/in.c", windows},
      {"lat\xE9in.c", "lat?in.c", "Name ist kein g\xC3\xBCltiges UTF-8"},
  };
  // "frage?/in.c" puts the character in a folder name, so the file inside is left out because of
  // its path.
  for (const LeftOut& bad : leftOut) file("t/" + bad.name, "int x;\n");
  file("t/gut.c", "int x;\n");
  file("woanders/w.c", "int w;\n");
  // A link to a folder outside t: it is counted in the summary, and w.c behind it is never added.
  std::filesystem::create_directory_symlink(path("woanders"), path("t/verweis"));

  // With the scratch root as base, the only stored location is ".\\t\\gut.c", and all eight bad
  // names are counted as left out.
  const QkResult result = qk({"import", "-c", path("k.ksf"), "--base", path(""), path("t")});
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_EQ(result.out,
            "Aufgenommen: 1, schon im Katalog: 0, ausgelassen: 8, nicht gefolgte "
            "Verkn\xC3\xBCpfungen auf Ordner: 1.\n");
  EXPECT_EQ(locationsAt(path("k.ksf")), std::vector<std::string>{".\\t\\gut.c"});
  for (const LeftOut& bad : leftOut) {
    const std::string line =
        "qk import: " + bad.why + ", ausgelassen: " + path("t/" + bad.shown) + "\n";
    EXPECT_NE(result.err.find(line), std::string::npos) << line << result.err;
  }
}

// Natively a working directory whose path the code page cannot hold cannot
// serve as the base or for relative paths; the commands stop before reading.
TEST_F(AddCommand, StopsInAWorkingDirectoryTheCodePageCannotHold) {
  const std::string folder = path(kPolishName);
  file(kPolishName + "/a.c", kMainC);
  WorkingDirectory inFolder(folder);
  // Every command that works with paths fails with the same message and prints nothing on stdout.
  const std::vector<std::vector<std::string>> calls = {
      {"add", "a.c"}, {"import", "."}, {"refresh"}, {"check"}};
  for (const std::vector<std::string>& call : calls) {
    const QkResult result = qk(call);
    EXPECT_EQ(result.status, kExitFailed) << call[0];
    EXPECT_EQ(result.err, "qk " + call[0] +
                              ": Der aktuelle Ordner ist nicht lesbar, oder sein Pfad passt nicht "
                              "in die Codepage Windows-1252.\n");
    EXPECT_EQ(result.out, "");
  }
  // Nothing is written into the folder either.
  EXPECT_FALSE(exists(folder + "/autosave.ksf"));
}
#endif

// The first import creates Werkzeuge as group 0, and the add creates Andere as group 1. The
// repeated import finds Werkzeuge by name instead of creating a third group, so its entries get 0
// again.
TEST_F(AddCommand, ImportFindsOrCreatesTheGroupByName) {
  const std::string catalog = path("k.ksf");
  const std::vector<std::string> import = {
      "import", "-c", catalog, "--base", path("kat"), path("kat/src"), "--group", "Werkzeuge"};
  ASSERT_EQ(qk(import).out, "Aufgenommen: 2, schon im Katalog: 0.\n");
  ASSERT_EQ(qk({"add", "-c", catalog, "--group", "Andere", path("other/tool.pb")}).status, kExitOk);
  std::vector<std::string> again = import;
  again.push_back("--again");
  ASSERT_EQ(qk(again).status, kExitOk);

  Catalog result = catalogAt(catalog);
  ASSERT_EQ(result.groups.countElements(), 2);
  EXPECT_EQ(result.groups.elements()[0].name, "Werkzeuge");
  EXPECT_EQ(result.groups.elements()[1].name, "Andere");
  std::vector<int32_t> groups;
  for (const CatalogEntry& entry : result.entries.elements()) groups.push_back(entry.groupId);
  // In the order added: main.c, util.h, tool.pb, main.c, util.h.
  EXPECT_EQ(groups, (std::vector<int32_t>{0, 0, 1, 0, 0}));
}

// The failure leaves no catalog file behind.
TEST_F(AddCommand, ImportOfAMissingFolderFails) {
  const QkResult result = qk({"import", "-c", path("k.ksf"), path("nirgends")});
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_EQ(result.err, "qk import: Ordner " + path("nirgends") + " nicht gefunden.\n");
  EXPECT_FALSE(exists(path("k.ksf")));
}

// add and import both refuse a catalog that fails its identification check. The message names the
// problem, --force and the name the damaged file would be kept under, and neither the catalog nor
// any backup is touched.
TEST_F(AddCommand, LeavesADamagedCatalogAloneUnlessForced) {
  const std::string catalog = path("k.ksf");
  const std::string damaged = std::string("\xC7\x07\x00\x00", 4);
  writeBytes(catalog, damaged);
  const std::vector<std::string> add = {"add", "-c", catalog, path("other/tool.pb")};
  for (const char* command : {"add", "import"}) {
    std::vector<std::string> args = add;
    args[0] = command;
    // import takes a folder, so the file argument is replaced by its folder.
    if (args[0] == "import") args.back() = path("other");
    const QkResult refused = qk(args);
    EXPECT_EQ(refused.status, kExitFailed) << command;
    EXPECT_NE(refused.err.find("Falsche Kennung"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(catalog + ".defekt1.bak"), std::string::npos) << refused.err;
    EXPECT_EQ(readBytes(catalog), damaged);
    EXPECT_FALSE(exists(catalog + ".bak"));
    EXPECT_FALSE(exists(catalog + ".defekt1.bak"));
  }

  // Forced, the add succeeds with the one new entry, the message says the damaged bytes are kept
  // as .defekt1.bak, and the usual .bak holds them too.
  std::vector<std::string> forced = add;
  forced.push_back("--force");
  const QkResult result = qk(forced);
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_NE(result.err.find(ansiForTerminal("Die besch\344digte Datei bleibt als " + catalog +
                                            ".defekt1.bak erhalten.")),
            std::string::npos)
      << result.err;
  EXPECT_EQ(readBytes(catalog + ".bak"), damaged);
  EXPECT_EQ(catalogAt(catalog).entries.countElements(), 1);
}

// KATALOG.bak holds the file before the last write only; the damaged one is
// kept where no later write reaches, each damage under a new number.
TEST_F(AddCommand, KeepsEveryDamagedCatalogBeyondLaterWrites) {
  // Each round damages the file, forces an add, then adds normally. The .bak then holds the forced
  // write's bytes, while each damage stays in its own .defektN.bak, numbered 1 and 2; the normal
  // adds create no third.
  const std::string catalog = path("k.ksf");
  const std::vector<std::string> damages = {std::string("\xC7\x07\x00\x00", 4), "kaputt"};
  for (size_t n = 0; n < damages.size(); ++n) {
    writeBytes(catalog, damages[n]);
    ASSERT_EQ(qk({"add", "-c", catalog, "--force", path("kat/src/main.c")}).status, kExitOk);
    const std::string written = readBytes(catalog);
    ASSERT_EQ(qk({"add", "-c", catalog, path("kat/src/util.h")}).status, kExitOk);
    EXPECT_EQ(readBytes(catalog + ".bak"), written);
  }
  EXPECT_EQ(readBytes(catalog + ".defekt1.bak"), damages[0]);
  EXPECT_EQ(readBytes(catalog + ".defekt2.bak"), damages[1]);
  EXPECT_FALSE(exists(catalog + ".defekt3.bak"));
}

// The operation number of the second read of the second opening of
// `catalog` in a forced add: the copy of the damaged file, which has already
// read its first piece.
int secondReadOfTheCopy(const std::vector<std::string>& log, const std::string& catalog) {
  int openings = 0;
  for (size_t k = 0; k < log.size(); ++k) {
    if (log[k] == "openForReading " + catalog && ++openings == 2) {
      return static_cast<int>(k) + 3;
    }
  }
  return 0;
}

// The damaged file is larger than one read, so a read can fail midway
// through the copy; the copy must then not be made from what was read.
TEST_F(AddCommand, WritesNothingWhenTheDamagedCatalogCannotBeKept) {
  const std::string catalog = path("k.ksf");
  // 200006 bytes, so the copy must read the damaged file in more than one piece.
  const std::string damaged = "kaputt" + std::string(200000, 'x');
  const std::vector<std::string> add = {"add", "-c", catalog, "--force", path("other/tool.pb")};

  // A run on a copy of the damaged file tells which operation that read is.
  const std::string rehearsal = path("probe.ksf");
  // The same forced add runs without faults on a second file so the log numbers its operations;
  // the real run is expected to repeat that sequence for k.ksf.
  writeBytes(rehearsal, damaged);
  FaultySystem counting(*system_);
  std::vector<std::string> probe = add;
  probe[2] = rehearsal;
  ASSERT_EQ(qkOn(counting, probe).status, kExitOk);
  const int midwayRead = secondReadOfTheCopy(counting.log(), rehearsal);
  ASSERT_GT(midwayRead, 0) << counting.logText();

  struct Case {
    const char* label;
    bool createFails;  // else the copy's second read fails
  };
  // Either the copy cannot be created at all, or its second read fails. Both times the message
  // says nothing was written. The catalog must keep its bytes, and no .bak, .defekt1.bak or
  // leftover .tmp may exist.
  for (Case c : {Case{"creating the copy fails", true}, Case{"a read fails midway", false}}) {
    SCOPED_TRACE(c.label);
    writeBytes(catalog, damaged);
    FaultySystem faulty(*system_);
    if (c.createFails) {
      faulty.failEvery(FileOperation::CreateFile);
    } else {
      faulty.failOperation(midwayRead);
    }
    const QkResult result = qkOn(faulty, add);
    EXPECT_EQ(result.status, kExitFailed);
    EXPECT_NE(result.err.find(ansiForTerminal(
                  "Die besch\344digte Datei " + catalog + " kann nicht als " + catalog +
                  ".defekt1.bak gesichert werden. Nichts geschrieben.\n")),
              std::string::npos)
        << result.err;
    if (!c.createFails) {
      ASSERT_LE(static_cast<size_t>(midwayRead), faulty.log().size()) << faulty.logText();
      // Confirms the failed operation was a read of k.ksf, so the rehearsal's numbering carried
      // over.
      EXPECT_EQ(faulty.log()[midwayRead - 1], "!read " + catalog) << faulty.logText();
    }
    EXPECT_EQ(readBytes(catalog), damaged);
    EXPECT_FALSE(exists(catalog + ".bak"));
    EXPECT_FALSE(exists(catalog + ".defekt1.bak"));
    EXPECT_FALSE(exists(catalog + ".defekt1.bak.tmp"));
  }
}

// With every ReplaceFile failing, the save reports failure and the catalog keeps its previous
// bytes.
TEST_F(AddCommand, AFailedSaveLeavesTheCatalogAsItWas) {
  const std::string catalog = path("k.ksf");
  ASSERT_EQ(qk({"add", "-c", catalog, path("kat/src/main.c")}).status, kExitOk);
  const std::string before = readBytes(catalog);
  FaultySystem faulty(*system_);
  faulty.failEvery(FileOperation::ReplaceFile);
  const QkResult result = qkOn(faulty, {"add", "-c", catalog, path("other/tool.pb")});
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_EQ(result.err, ansiForTerminal("qk add: " + catalogSaveFailedText(catalog) + "\n"));
  EXPECT_EQ(readBytes(catalog), before);
}

}  // namespace
}  // namespace qk::test
