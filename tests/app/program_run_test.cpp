/*
 * Drives the program end to end through startProgram, handleEvent and runEventLoop, using the fake
 * window system and file system of ProgramFixture. Each test then checks the window, the controls
 * and the files left in the work and profile directories. The tests cover how the first
 * command-line parameter is read, the choice between a command-line catalog and autosave.ksf, the
 * backup of autosave.ksf to autosave.ksf.bak, failing saves, and ending the session while a
 * dialog, message box or popup menu is open.
 */
#include "app/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog_file.h"
#include "support/saved_catalog.h"
#include "catalog/settings.h"
#include "sources/catalog_paths.h"
#include "support/program_fixture.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main/ids.h"

namespace qk {
namespace {

// The message box text expected when a file fails the magic check, as "XXXX and more" does.
const char kBadMagicText[] =
    "Die Authentifizierung dieser Datei ist leider fehlgeschlagen.\n Abbruch der Operation.";
// The message box text expected when a stored check value is wrong.
const char kBadCheckText[] = "Eine Checksumme ist nicht korrekt.\n Abbruch der Operation.";

TEST(FirstParameter, BlanksSeparateAndQuotesGroup) {
  struct Case {
    const char* commandLine;
    const char* parameter;
  };
  // The cases show the parsing rules: blanks and tabs separate parameters, double quotes keep
  // blanks inside one parameter, and "\"\"" gives an empty parameter.
  for (Case c : {Case{"", ""}, Case{"   ", ""}, Case{"a.ksf", "a.ksf"},
                 Case{"  a.ksf b.ksf", "a.ksf"}, Case{"\"my cat.ksf\" x", "my cat.ksf"},
                 Case{"\"C:\\Mein Ordner\\k.ksf\"", "C:\\Mein Ordner\\k.ksf"}, Case{"\"\"", ""},
                 Case{"\t\"a b\"", "a b"}})
    EXPECT_EQ(firstParameter(c.commandLine), c.parameter) << c.commandLine;
}

class ProgramRunTest : public ::testing::Test {
 protected:
  // Bytes of a catalog file with these entries (entryIndex in this order)
  // and one group.
  static std::string catalogWith(const std::vector<std::string>& names) {
    // Every entry has groupId -1 and a location in the working directory, such as ".\\Alpha.c" for
    // "Alpha", so the group "Netz" stays empty.
    Catalog catalog;
    addGroup(catalog, "Netz");
    for (const std::string& name : names) {
      CatalogEntry& entry = addEntry(catalog);
      entry.name = name;
      entry.location = ".\\" + name + ".c";
      entry.groupId = -1;
    }
    return test::savedBytes(catalog);
  }

  void writeWorkFile(const std::string& name, const std::string& bytes) {
    test::writeBytes(f.work.file(name), bytes);
  }
  std::string workFile(const std::string& name) { return test::readBytes(f.work.file(name)); }
  bool workFileExists(const std::string& name) { return test::exists(f.work.file(name)); }
  std::string settingsFile() { return f.profile.file(kSettingsFileName); }

  // An empty command line makes the program load autosave.ksf, if it exists.
  bool start(const std::string& commandLine = "") { return startProgram(f.program, commandLine); }
  bool control(int control, int type = 0) {
    Event event;
    event.kind = kEventControl;
    // An unknown control is sent as if it belonged to window 0.
    event.window = f.gui.control(control) ? f.gui.control(control)->window : 0;
    event.control = control;
    event.type = type;
    return handleEvent(f.program, event);
  }
  // The tests expect handleEvent to give false for this close event and true for control events.
  bool close() {
    Event event;
    event.kind = kEventClose;
    event.window = kMainWindow;
    return handleEvent(f.program, event);
  }
  std::string title() { return f.gui.window(kMainWindow)->title; }
  std::vector<std::string> names() { return f.control(kNameList).rows; }
  std::vector<std::string> messageTexts() {
    std::vector<std::string> texts;
    for (const auto& shown : f.gui.messages()) {
      // Every message box these tests expect is an error box, so its title is checked here once
      // for all of them.
      EXPECT_EQ(shown.title, kErrorTitle);
      texts.push_back(shown.text);
    }
    return texts;
  }
  // The GUI selection alone changes nothing; the selection event has to follow, as the loop would
  // send it.
  void chooseInNameList(int row) {
    f.gui.userSelects(kNameList, row);
    control(kNameList, kListSelectionChanged);
  }

  test::ProgramFixture f;
};

TEST_F(ProgramRunTest, WithoutAnyFilesStartsEmptyAndClosingWritesBoth) {
  ASSERT_TRUE(start());
  EXPECT_EQ(title(), "Quellkiste");
  EXPECT_TRUE(f.gui.messages().empty());
  EXPECT_EQ(f.gui.rowCount(kNameList), 0);
  EXPECT_EQ(f.gui.rowCount(kGroupTree), 0);
  ASSERT_EQ(f.gui.rowCount(kFolderTree), 1);
  EXPECT_EQ(f.control(kFolderTree).items[0].text, "root");
  EXPECT_EQ(f.gui.treeImages.size(), 3u);
  EXPECT_EQ(f.program.catalog.baseDirectory, f.system.currentDirectory() + "\\");
  EXPECT_EQ(f.program.catalog.autosaveOnExit, 1);
  EXPECT_TRUE(f.gui.control(kGroupTree)->visible);  // the default tab 1

  // Closing ends the loop and writes both autosave.ksf and the default settings.
  EXPECT_FALSE(close());
  EXPECT_EQ(workFile("autosave.ksf"), std::string("\xC6\x07\x00\x00", 4));
  EXPECT_EQ(test::readBytes(settingsFile()), formatSettingsText(defaultOptions(f.system)));
}

TEST_F(ProgramRunTest, CommandLineCatalogIsShownAndNotWrittenBack) {
  const std::string bytes = catalogWith({"Zeta", "Alpha"});
  writeWorkFile("mein katalog.ksf", bytes);
  // Only the first parameter is used, and the quotes allow the blank in the file name.
  ASSERT_TRUE(start("\"mein katalog.ksf\" zweiter"));
  EXPECT_EQ(title(), "Quellkiste - mein katalog.ksf");
  EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Zeta"}));
  // The details show entryIndex 0 ("Zeta"), while no entry counts as selected and the list is
  // sorted by name.
  EXPECT_EQ(f.gui.text(kDetailsText).rfind("Name: Zeta\n", 0), 0u);  // entryIndex 0
  EXPECT_EQ(f.program.catalog.selectedEntryIndex, -1);
  EXPECT_EQ(f.program.catalog.autosaveOnExit, 0);

  // With autosaveOnExit at 0, closing writes the settings but neither autosave.ksf nor the loaded
  // file.
  EXPECT_FALSE(close());
  EXPECT_FALSE(workFileExists("autosave.ksf"));
  EXPECT_TRUE(test::exists(settingsFile()));
  EXPECT_EQ(workFile("mein katalog.ksf"), bytes);
}

TEST_F(ProgramRunTest, AutosaveWritesAutosaveKsfAndKeepsThePreviousOne) {
  const std::string previous = catalogWith({"Alt"});
  writeWorkFile("autosave.ksf", previous);
  writeWorkFile("k.ksf", catalogWith({"Neu"}));
  // The catalog comes from the command line, so the existing autosave.ksf is not held by this run,
  // and the first save keeps it as autosave.ksf.bak.
  ASSERT_TRUE(start("k.ksf"));
  EXPECT_TRUE(control(kAutosaveButton));
  EXPECT_EQ(workFile("autosave.ksf"), test::savedBytes(f.program.catalog));
  EXPECT_EQ(workFile("autosave.ksf.bak"), previous);
  EXPECT_TRUE(test::exists(settingsFile()));
  EXPECT_TRUE(f.gui.messages().empty());

  // The file this run did not load stays recoverable: later saves of the run
  // leave its backup alone.
  f.addEntry("Dazu", ".\\dazu.c");
  EXPECT_TRUE(control(kAutosaveButton));
  EXPECT_EQ(workFile("autosave.ksf"), test::savedBytes(f.program.catalog));
  EXPECT_EQ(workFile("autosave.ksf.bak"), previous);
}

TEST_F(ProgramRunTest, EntryAddedAfterASaveIsAppended) {
  writeWorkFile("autosave.ksf", catalogWith({"Alpha", "Beta", "Gamma"}));
  ASSERT_TRUE(start());
  ASSERT_TRUE(findEntry(f.program.catalog, 0));  // the cursor on the first entry
  EXPECT_TRUE(control(kAutosaveButton));
  f.addEntry("Delta", ".\\d.c");
  std::vector<std::string> names;
  for (const CatalogEntry& entry : f.program.catalog.entries.elements()) names.push_back(entry.name);
  // "Delta" comes after "Gamma": the entry added after the save is appended, not put in name
  // order.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta"}));
}

TEST_F(ProgramRunTest, UnreadableParameterFallsBackToAutosave) {
  writeWorkFile("autosave.ksf", catalogWith({"Auto"}));
  writeWorkFile("bad.ksf", "XXXX and more");
  struct Case {
    const char* parameter;
    std::vector<std::string> messages;
  };
  // A missing file shows no message and a bad file shows the magic message. In both cases the run
  // falls back to autosave.ksf, which loads cleanly, so no backup guard is set.
  for (const Case& c : {Case{"fehlt.ksf", {}}, Case{"bad.ksf", {kBadMagicText}}}) {
    // Each case runs in a fixture of its own, holding copies of the two files.
    test::ProgramFixture fresh;
    test::writeBytes(fresh.work.file("autosave.ksf"), workFile("autosave.ksf"));
    test::writeBytes(fresh.work.file("bad.ksf"), workFile("bad.ksf"));
    ASSERT_TRUE(startProgram(fresh.program, c.parameter));
    SCOPED_TRACE(c.parameter);
    std::vector<std::string> shown;
    for (const auto& message : fresh.gui.messages()) shown.push_back(message.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(fresh.gui.window(kMainWindow)->title, "Quellkiste");
    EXPECT_EQ(fresh.control(kNameList).rows, (std::vector<std::string>{"Auto"}));
    EXPECT_EQ(fresh.program.catalog.autosaveOnExit, 1);
    EXPECT_FALSE(fresh.program.autosaveNotLoaded);
  }
}

TEST_F(ProgramRunTest, NoMainWindowEndsAtOnceWithoutFiles) {
  f.gui.canCreateWindows = false;
  EXPECT_FALSE(start());
  // When no window can be created, start gives false before any file is written in either
  // directory.
  EXPECT_TRUE(std::filesystem::is_empty(f.work.path()));
  EXPECT_TRUE(std::filesystem::is_empty(f.profile.path()));
  EXPECT_FALSE(f.gui.hasControl(kNameList));
}

TEST_F(ProgramRunTest, SettingsFileDecidesTheStartTab) {
  Options options = defaultOptions(f.system);
  options.opt_stdtab = 2;
  saveSettings(f.system, options, "::");
  ASSERT_TRUE(start());
  // opt_stdtab 2 selects tab 2, which shows the folder tree and hides the group tree.
  EXPECT_EQ(f.gui.selectedRow(kViewTabs), 2);
  EXPECT_TRUE(f.control(kFolderTree).visible);
  EXPECT_FALSE(f.control(kGroupTree).visible);
}

TEST_F(ProgramRunTest, EntryButtonsNeedASelectedEntry) {
  writeWorkFile("autosave.ksf", catalogWith({"Alpha", "Beta"}));
  ASSERT_TRUE(start());
  // With no entry chosen, these buttons are handled but open nothing, delete nothing and start no
  // shell.
  for (int button : {kEditButton, kDeleteButton, kEditorButton}) EXPECT_TRUE(control(button));
  EXPECT_FALSE(f.gui.hasWindow(kEditWindow));
  EXPECT_EQ(names().size(), 2u);
  EXPECT_TRUE(f.system.shellOpened.empty());

  chooseInNameList(1);  // Beta
  control(kEditorButton);
  EXPECT_EQ(
      f.system.shellOpened,
      (std::vector<std::string>{resolveLocation(f.program.catalog.baseDirectory, ".\\Beta.c")}));
  control(kEditButton);
  EXPECT_TRUE(f.gui.hasWindow(kEditWindow));
  control(kEditCancel);
  EXPECT_FALSE(f.gui.hasWindow(kEditWindow));
  control(kDeleteButton);
  // Deleting removes the chosen entry, "Beta", from the list.
  EXPECT_EQ(names(), (std::vector<std::string>{"Alpha"}));
}

TEST_F(ProgramRunTest, DialogButtonsOpenTheirWindowsAndDialogControlsReachThem) {
  ASSERT_TRUE(start());
  struct Case {
    int button, window, closer;
  };
  for (Case c :
       {Case{kAddButton, kAddWindow, kAddCancel}, Case{kGroupsButton, kGroupsWindow, kGroupsClose},
        Case{kOptionsButton, kOptionsWindow, kOptionsCancel}}) {
    control(c.button);
    EXPECT_TRUE(f.gui.hasWindow(c.window)) << c.button;
    // While a dialog is open, the main window stays disabled until the dialog's closing control is
    // handled.
    EXPECT_FALSE(f.gui.isWindowEnabled(kMainWindow)) << c.button;
    control(c.closer);
    EXPECT_FALSE(f.gui.hasWindow(c.window)) << c.closer;
    EXPECT_TRUE(f.gui.isWindowEnabled(kMainWindow)) << c.closer;
  }
  control(kAboutButton);
  EXPECT_FALSE(f.gui.painted().empty());
}

TEST_F(ProgramRunTest, TabsSizeAndMenusThroughTheLoop) {
  writeWorkFile("autosave.ksf", catalogWith({"Alpha"}));
  ASSERT_TRUE(start());
  chooseInNameList(0);
  f.gui.userSelects(kViewTabs, 2);
  f.gui.pushControlEvent(kViewTabs);
  f.gui.resizeByUser(kMainWindow, 300, 200);
  f.gui.pushMenuEvent(kMenuGroupsHeading);
  f.gui.pushMenuEvent(kMenuFolderExpandAll);
  // The queued events run in order: the name list choice, the tab switch to 2, the resize, the
  // heading's menu event, and the folder tree's expand-all.
  runEventLoop(f.program);  // ends with the close the queue gives when it runs dry

  EXPECT_TRUE(f.control(kFolderTree).visible);
  EXPECT_FALSE(f.control(kNameList).visible);
  EXPECT_EQ(f.program.catalog.selectedEntryIndex, 0);
  TextSize size = f.gui.clientSize(kMainWindow);
  // The requested size of 300 by 200 ends up as a client area of 520 by 440.
  EXPECT_EQ(size.width, 520);
  EXPECT_EQ(size.height, 440);
  EXPECT_EQ(f.control(kAboutButton).rect, (Rect{495, 410, 20, 20}));
  // Expand-all makes row 1 under "root" visible.
  EXPECT_TRUE(f.gui.rowVisible(kFolderTree, 1));
  EXPECT_TRUE(workFileExists("autosave.ksf"));
}

TEST_F(ProgramRunTest, FailedSavesSayWhichFileAndClosingStillEnds) {
  const std::string bytes = catalogWith({"Alpha"});
  writeWorkFile("autosave.ksf", bytes);
  ASSERT_TRUE(start());
  f.system.failFileCreation = true;
  control(kAutosaveButton);
  EXPECT_FALSE(close());
  const std::string failed = catalogSaveFailedText("autosave.ksf");
  // The button and the close each show the same failure text, which names autosave.ksf. The file
  // keeps its bytes, and the close still ends the loop.
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{failed, failed}));
  EXPECT_NE(failed.find("autosave.ksf"), std::string::npos);
  EXPECT_EQ(workFile("autosave.ksf"), bytes);
}

TEST_F(ProgramRunTest, BackupFollowsEachSaveOfACleanAutosave) {
  const std::string first = catalogWith({"Alpha"});
  writeWorkFile("autosave.ksf", first);
  ASSERT_TRUE(start());
  f.addEntry("Beta", ".\\b.c");
  control(kAutosaveButton);
  EXPECT_EQ(workFile("autosave.ksf.bak"), first);
  const std::string second = workFile("autosave.ksf");
  f.addEntry("Gamma", ".\\g.c");
  close();
  // Every save of a cleanly loaded autosave.ksf first moves the previous one to the backup, so
  // after closing the backup holds the second save's bytes.
  EXPECT_EQ(workFile("autosave.ksf.bak"), second);
}

TEST_F(ProgramRunTest, DamagedAutosaveIsBackedUpOnceAndNeverReplacedInTheRun) {
  std::string badCheck = catalogWith({"Alpha"});
  badCheck[4] = static_cast<char>(badCheck[4] + 1);  // the first entry's check value
  struct Case {
    std::string damaged;
    const char* message;
  };
  for (const Case& c : {Case{"XXXX and more", kBadMagicText}, Case{badCheck, kBadCheckText}}) {
    test::ProgramFixture fresh;
    test::writeBytes(fresh.work.file("autosave.ksf"), c.damaged);
    ASSERT_TRUE(startProgram(fresh.program, ""));
    ASSERT_EQ(fresh.gui.messages().size(), 1u);
    EXPECT_EQ(fresh.gui.messages()[0].text, c.message);
    // A load that fails sets the guard, so the damaged bytes are what autosave.ksf.bak keeps
    // through every later save of the run.
    EXPECT_TRUE(fresh.program.autosaveNotLoaded);

    fresh.gui.pushControlEvent(kAutosaveButton);
    fresh.gui.pushControlEvent(kAutosaveButton);
    runEventLoop(fresh.program);  // two saves and the one on closing
    EXPECT_EQ(test::readBytes(fresh.work.file("autosave.ksf.bak")), c.damaged);
    EXPECT_EQ(test::readBytes(fresh.work.file("autosave.ksf")),
              test::savedBytes(fresh.program.catalog));
  }
}

// A control's event handled as the loop would handle it.
void act(test::ProgramFixture& f, int control, int type = 0) {
  Event event;
  event.kind = kEventControl;
  event.window = f.gui.control(control) ? f.gui.control(control)->window : 0;
  event.control = control;
  event.type = type;
  handleEvent(f.program, event);
}

struct SessionEndCase {
  const char* label;
  void (*endsDuring)(test::ProgramFixture& f);  // brings something up; the session ends
  size_t messages;  // message boxes shown by bringing it up
};

// Lets gtest print a case by its label.
void PrintTo(const SessionEndCase& c, std::ostream* out) { *out << c.label; }

const SessionEndCase kSessionEndCases[] = {
    {"NothingOpen", [](test::ProgramFixture& f) { f.gui.endSession(); }, 0},
    {"OptionsDialogWithAnUnconfirmedAuthor",
     [](test::ProgramFixture& f) {
       act(f, kOptionsButton);
       f.gui.userTypes(kOptionsAuthor, "Unbest\xE4tigt");
       f.gui.endSession();
     },
     0},
    {"FileOpenDialogOfTheAddDialog",
     [](test::ProgramFixture& f) {
       act(f, kAddButton);
       f.gui.userTypes(kAddName, "neu.c");
       // The session ends inside the next modal dialog, here the file dialog that kAddChooseFile
       // opens.
       f.gui.endSessionDuringNextModal();
       act(f, kAddChooseFile);
     },
     0},
    {"MessageBoxOfTheAddDialog",
     [](test::ProgramFixture& f) {
       act(f, kAddButton);
       f.gui.endSessionDuringNextModal();
       // This box is shown before the session ends, so the case counts one message.
       act(f, kAddOk);  // no file chosen: "Achtung"
     },
     1},
    {"PopupMenuOfTheFolderTree",
     [](test::ProgramFixture& f) {
       // The folder tree's popup menu counts as a modal step in which the session can end.
       f.gui.endSessionDuringNextModal();
       act(f, kFolderTree, kTreeRightClick);
     },
     0},
};

class SessionEnd : public ProgramRunTest, public testing::WithParamInterface<SessionEndCase> {};

// The session ends with changes made since the last save (an entry added,
// the author changed in the options, both confirmed) and something open that
// holds changes of its own not yet confirmed.
TEST_P(SessionEnd, WritesWhatClosingWritesWithoutWhatIsNotConfirmed) {
  // What the test requires: the session end writes what a close would write, meaning the confirmed
  // entry and options, and keeps the original as the backup. It must not write the open window's
  // unconfirmed changes, show any new message box, or leave autosave.ksf.tmp behind.
  const std::string original = catalogWith({"Alpha"});
  writeWorkFile("autosave.ksf", original);
  ASSERT_TRUE(start());
  f.addEntry("Beta", ".\\b.c");
  control(kOptionsButton);
  f.gui.userTypes(kOptionsAuthor, "Neu");
  control(kOptionsOk);
  // Taken after confirming, so that the author typed later in an open options dialog can be shown
  // to stay out of the settings file.
  const Options confirmed = f.program.options;
  ASSERT_EQ(confirmed.opt_stdautor, "Neu");
  // Taken before the session end; the case's unconfirmed changes must not change what gets
  // written.
  const std::string inMemory = test::savedBytes(f.program.catalog);

  GetParam().endsDuring(f);

  EXPECT_TRUE(f.gui.sessionEnded());
  EXPECT_EQ(workFile("autosave.ksf"), inMemory);
  EXPECT_EQ(workFile("autosave.ksf.bak"), original);
  EXPECT_EQ(test::readBytes(settingsFile()), formatSettingsText(confirmed));
  EXPECT_EQ(f.gui.messages().size(), GetParam().messages) << "nothing shown at the session end";
  EXPECT_FALSE(workFileExists("autosave.ksf.tmp"));
}

INSTANTIATE_TEST_SUITE_P(WhileOpen, SessionEnd, testing::ValuesIn(kSessionEndCases),
                         [](const testing::TestParamInfo<SessionEndCase>& info) {
                           // Each instance is named after its label, for example
                           // WhileOpen/SessionEnd.WritesWhatClosingWritesWithoutWhatIsNotConfirmed/NothingOpen.
                           return std::string(info.param.label);
                         });

TEST_F(ProgramRunTest, SessionEndWithACatalogFromTheCommandLineWritesOnlyTheSettings) {
  const std::string bytes = catalogWith({"Alpha"});
  writeWorkFile("k.ksf", bytes);
  ASSERT_TRUE(start("k.ksf"));
  f.addEntry("Beta", ".\\b.c");
  f.gui.endSession();
  // A command-line catalog is not written back at the session end, and no autosave.ksf is created;
  // only the settings are written.
  EXPECT_EQ(workFile("k.ksf"), bytes);
  EXPECT_FALSE(workFileExists("autosave.ksf"));
  EXPECT_EQ(test::readBytes(settingsFile()), formatSettingsText(f.program.options));
}

TEST_F(ProgramRunTest, SessionEndShowsNoFailedSaveAndRunsOnce) {
  const std::string bytes = catalogWith({"Alpha"});
  writeWorkFile("autosave.ksf", bytes);
  ASSERT_TRUE(start());
  f.addEntry("Beta", ".\\b.c");
  f.system.failFileCreation = true;
  f.gui.endSession();
  // A save that fails at the session end shows no message and leaves autosave.ksf unchanged.
  EXPECT_TRUE(f.gui.messages().empty());
  EXPECT_EQ(workFile("autosave.ksf"), bytes);

  f.system.failFileCreation = false;
  // Even though files can be created again, a repeated end notice saves nothing.
  f.gui.endSession();  // a second notice of the same end writes nothing
  EXPECT_EQ(workFile("autosave.ksf"), bytes);
}

}  // namespace
}  // namespace qk
