// Journeys through the main window: start-up with and without catalogs,
// closing, "Autosave", the minimum size, the layout and the tab strip.
#include <filesystem>

#include "catalog/catalog_file.h"
#include "e2e/journey.h"
#include "support/saved_catalog.h"
#include "ui/main/ids.h"

namespace qk::e2e {
namespace {

// The string is built with an explicit length of four because its bytes include zeros, where a
// plain C-string constructor would stop. The tests expect a catalog without entries to be saved as
// exactly these bytes.
const std::string kEmptyCatalog("\xC6\x07\x00\x00", 4);  // the magic number 1990

// Keeps only each item's text, in the order the tree returns the items, so tree contents can be
// compared with a plain list and levels are ignored.
std::vector<std::string> texts(const std::vector<TreeItem>& items) {
  std::vector<std::string> result;
  for (const TreeItem& item : items) result.push_back(item.text);
  return result;
}

using MainWindow = Journey;

// The program starts in an empty working directory with no catalog. The views are empty except for
// the folder tree's "root" item, and no error box appears. Closing writes the empty catalog and
// settings with tab 1 and the host name as author, and afterwards the working directory holds only
// autosave.ksf.
TEST_F(MainWindow, StartsEmptyAndOnClosingWritesAnEmptyCatalogAndTheDefaultSettings) {
  ASSERT_TRUE(program.open(workDir.path()));

  EXPECT_EQ(windowText(program.window()), "Quellkiste");
  EXPECT_TRUE(listRows(program.control(kNameList)).empty());
  EXPECT_TRUE(program.treeItems(program.control(kGroupTree)).empty());
  EXPECT_EQ(texts(program.treeItems(program.control(kFolderTree))),
            std::vector<std::string>{"root"});
  HWND box = nullptr;
  EXPECT_FALSE(program.waitForWindow("#32770", "Fehler", box, 0)) << "no message at start";

  closeProgram();
  EXPECT_EQ(test::readBytes(file("autosave.ksf")), kEmptyCatalog);
  EXPECT_EQ(test::readBytes(settingsFilePath()), settingsText(1, hostName()));
  EXPECT_EQ(workDirContent(), std::vector<std::string>{"autosave.ksf"});
}

// One way of naming a catalog on the command line, together with what the program should make of
// it.
struct CommandLineCase {
  const char* label;
  const char* typed;      // as it follows the program's path on the command line
  const char* parameter;  // the first parameter the program takes from it
  const char* path;       // where the catalog lies, relative to the working directory
};

// Lets gtest print a failing case by its label instead of as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.label; }

class CatalogOnTheCommandLine : public Journey,
                                public testing::WithParamInterface<CommandLineCase> {
 protected:
  // Writes the catalog where the case says and keeps its bytes, so the tests can show the program
  // never rewrote that file. The kataloge folder must exist first because two of the cases put the
  // file inside it.
  void SetUp() override {
    std::filesystem::create_directories(file("kataloge"));
    writeCatalog(catalog, GetParam().path);
    original = test::readBytes(file(GetParam().path));
  }

  Catalog catalog = catalogOf({"Alpha", "Beta"});
  std::string original;
};

// The title shows the parameter as typed: ".\\kataloge\\..\\eigene.ksf" is not normalised, and the
// quoted case loses its quotes and the second parameter "zweiter". A catalog taken from the
// command line is not written back on closing, and no autosave.ksf appears.
TEST_P(CatalogOnTheCommandLine, TitlesTheWindowAndClosingWritesOnlyTheSettings) {
  ASSERT_TRUE(program.open(workDir.path(), GetParam().typed,
                           std::string("Quellkiste - ") + GetParam().parameter));
  EXPECT_EQ(listRows(program.control(kNameList)), (std::vector<std::string>{"Alpha", "Beta"}));

  closeProgram();
  EXPECT_EQ(test::readBytes(file(GetParam().path)), original);
  EXPECT_FALSE(test::exists(file("autosave.ksf")));
  EXPECT_EQ(test::readBytes(settingsFilePath()), settingsText(1, hostName()));
}

// Pressing the button returns before the save ends, so the files are polled. The catalog goes to
// autosave.ksf and the settings follow. The file named on the command line keeps its bytes both
// then and after closing.
TEST_P(CatalogOnTheCommandLine, AutosaveWritesAutosaveKsfAndNotTheFileItCameFrom) {
  ASSERT_TRUE(program.open(workDir.path(), GetParam().typed,
                           std::string("Quellkiste - ") + GetParam().parameter));

  pressButton(program.control(kAutosaveButton));
  EXPECT_TRUE(waitUntil("autosave.ksf with the catalog", [&] {
    return test::readBytes(file("autosave.ksf")) == test::savedBytes(catalog);
  }));
  EXPECT_TRUE(waitUntil("the settings file",
                        [&] { return test::readBytes(settingsFilePath()) == settingsText(1, hostName()); }));
  EXPECT_EQ(test::readBytes(file(GetParam().path)), original);

  closeProgram();
  EXPECT_EQ(test::readBytes(file("autosave.ksf")), test::savedBytes(catalog));
}

// The name generator uses each label, so the three cases appear as Relative, WithDots and
// QuotedWithBlank.
INSTANTIATE_TEST_SUITE_P(
    Typed, CatalogOnTheCommandLine,
    testing::Values(CommandLineCase{"Relative", "kataloge\\eigene.ksf", "kataloge\\eigene.ksf",
                                    "kataloge\\eigene.ksf"},
                    CommandLineCase{"WithDots", ".\\kataloge\\..\\eigene.ksf",
                                    ".\\kataloge\\..\\eigene.ksf", "eigene.ksf"},
                    CommandLineCase{"QuotedWithBlank", "\"kataloge\\mit Blank.ksf\" zweiter",
                                    "kataloge\\mit Blank.ksf", "kataloge\\mit Blank.ksf"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.label; });

TEST_F(MainWindow, WrongMagicNumberShowsTheMessageAndThenReadsAutosaveKsf) {
  Catalog autosaved = catalogOf({"Gamma"});
  writeCatalog(autosaved, "autosave.ksf");
  // Differs from kEmptyCatalog only in its first byte, and four more bytes follow.
  const std::string wrongMagic("\xC7\x07\x00\x00\x01\x00\x00\x00", 8);
  test::writeBytes(file("fremd.ksf"), wrongMagic);

  // Uses start, not open, because the error box appears before the main window. The main window is
  // awaited only after the box has been confirmed and is gone.
  ASSERT_TRUE(program.start(workDir.path(), "fremd.ksf"));
  HWND box = nullptr;
  ASSERT_TRUE(program.waitForMessageBox("Fehler", box));
  EXPECT_EQ(messageBoxText(box), catalogReadMessageText(CatalogReadMessage::BadMagic));
  pressOk(box);
  ASSERT_TRUE(program.waitForGone(box, "the message"));
  ASSERT_TRUE(program.waitForMainWindow("Quellkiste"));
  EXPECT_EQ(listRows(program.control(kNameList)), std::vector<std::string>{"Gamma"});

  closeProgram();
  // Closing writes autosave.ksf and keeps what was read as autosave.ksf.bak. Both match here
  // because nothing changed, and the rejected file stays untouched.
  EXPECT_EQ(test::readBytes(file("autosave.ksf")), test::savedBytes(autosaved));
  EXPECT_EQ(test::readBytes(file("autosave.ksf.bak")), test::savedBytes(autosaved));
  EXPECT_EQ(test::readBytes(file("fremd.ksf")), wrongMagic);
}

// A directory in place of autosave.ksf makes every catalog save fail. The box reports the failure
// and the settings are still written. Closing reports the failure again, yet the program exits
// with code 0 and leaves no temporary or backup file beside the directory.
TEST_F(MainWindow, SavingIntoAFolderNamedAutosaveKsfShowsTheSaveFailure) {
  std::filesystem::create_directory(file("autosave.ksf"));
  ASSERT_TRUE(program.open(workDir.path()));

  pressButton(program.control(kAutosaveButton));
  HWND box = nullptr;
  ASSERT_TRUE(program.waitForMessageBox("Fehler", box));
  EXPECT_EQ(messageBoxText(box), catalogSaveFailedText(kAutosaveFileName));
  pressOk(box);
  ASSERT_TRUE(program.waitForGone(box, "the message"));
  EXPECT_TRUE(waitUntil("the settings file", [] { return test::exists(settingsFilePath()); }));

  // Closing saves again, fails again, says so, and still ends.
  PostMessageA(program.window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.waitForMessageBox("Fehler", box));
  EXPECT_EQ(messageBoxText(box), catalogSaveFailedText(kAutosaveFileName));
  pressOk(box);
  // Starts non-zero, so only a real exit code of 0 passes.
  DWORD exitCode = 1;
  ASSERT_TRUE(program.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_TRUE(std::filesystem::is_directory(file("autosave.ksf")));
  EXPECT_EQ(workDirContent(), std::vector<std::string>{"autosave.ksf"}) << "no file left behind";
}

// Each side is raised to its own minimum independently, 520 wide and 440 high. So 300 x 200
// becomes 520 x 440, 300 x 600 keeps its height, and 700 x 300 keeps its width. The about button
// stays 25 from the right edge and 30 from the bottom, for example at (495, 410) for 520 x 440.
TEST_F(MainWindow, SizedBelowTheMinimumSpringsBack) {
  ASSERT_TRUE(program.open(workDir.path()));
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  for (Case c : {Case{300, 200, 520, 440}, Case{300, 600, 520, 600}, Case{700, 300, 700, 440}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    setClientSize(program.window(), c.width, c.height);
    // Polled, because the size and the layout settle only after the program has handled the
    // resize.
    auto sprungBack = [&] {
      SIZE size = clientSize(program.window());
      RECT about = rectIn(program.control(kAboutButton), program.window());
      return size.cx == c.expectedWidth && size.cy == c.expectedHeight &&
             about.left == size.cx - 25 && about.top == size.cy - 30;
    };
    EXPECT_TRUE(waitUntil("the window and its layout to spring back", sprungBack));
    SIZE size = clientSize(program.window());
    EXPECT_EQ(size.cx, c.expectedWidth);
    EXPECT_EQ(size.cy, c.expectedHeight);
  }
  closeProgram();
}

// At 800 x 600 the about button sits at (800 - 25, 600 - 30). The three views share one rectangle,
// so only the visible one shows. They end at x 575, and the details control starts 20 further
// right.
TEST_F(MainWindow, LayoutAt800x600) {
  ASSERT_TRUE(program.open(workDir.path()));
  setClientSize(program.window(), 800, 600);
  ASSERT_TRUE(waitUntil("the about button to move to (775, 570)", [&] {
    RECT about = rectIn(program.control(kAboutButton), program.window());
    return about.left == 775 && about.top == 570;
  }));
  for (int view : {kNameList, kGroupTree, kFolderTree}) {
    RECT rect = rectIn(program.control(view), program.window());
    EXPECT_EQ(rect.left, 15) << "control " << view;
    EXPECT_EQ(rect.top, 40) << "control " << view;
    EXPECT_EQ(rect.right - rect.left, 560) << "control " << view;
    EXPECT_EQ(rect.bottom - rect.top, 515) << "control " << view;
  }
  RECT details = rectIn(program.control(3), program.window());
  EXPECT_EQ(details.left, 595);
  EXPECT_EQ(details.top, 15);
  closeProgram();
}

// stdtab is the number written into the settings, and the flags give what should be visible after
// start.
struct TabCase {
  int stdtab;
  bool nameList, groupTree, folderTree, groupsButton;
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << "opt_stdtab " << c.stdtab; }

class StartTab : public Journey, public testing::WithParamInterface<TabCase> {};

// The settings are written before start and written back unchanged after closing, including the
// out-of-range 7.
TEST_P(StartTab, SettingDecidesTheVisibleView) {
  const TabCase& c = GetParam();
  test::writeBytes(settingsFilePath(), settingsText(c.stdtab, "Anna"));
  ASSERT_TRUE(program.open(workDir.path()));

  EXPECT_EQ(isVisible(program.control(kNameList)), c.nameList);
  EXPECT_EQ(isVisible(program.control(kGroupTree)), c.groupTree);
  EXPECT_EQ(isVisible(program.control(kFolderTree)), c.folderTree);
  EXPECT_EQ(isVisible(program.control(kGroupsButton)), c.groupsButton);
  // A number without a tab leaves the first tab selected, matching the
  // visible name list.
  int selectedTab = c.stdtab >= 0 && c.stdtab <= 2 ? c.stdtab : 0;
  // TCM_GETCURSEL returns the index of the selected tab.
  EXPECT_EQ(SendMessageA(program.control(kViewTabs), TCM_GETCURSEL, 0, 0), selectedTab);

  closeProgram();
  EXPECT_EQ(test::readBytes(settingsFilePath()), settingsText(c.stdtab, "Anna"));
}

// 7 lies outside 0 to 2 and behaves like 0.
INSTANTIATE_TEST_SUITE_P(Settings, StartTab,
                         testing::Values(TabCase{0, true, false, false, false},
                                         TabCase{1, false, true, false, true},
                                         TabCase{2, false, false, true, false},
                                         TabCase{7, true, false, false, false}),
                         [](const testing::TestParamInfo<TabCase>& info) {
                           return "Tab" + std::to_string(info.param.stdtab);
                         });

// With the order 2, 0, 1, each click moves away from the tab chosen by the click before. After
// each click only the chosen view is visible, and the groups button shows only with the group
// tree.
TEST_F(MainWindow, TabStripSwitchesTheViews) {
  ASSERT_TRUE(program.open(workDir.path()));
  HWND tabs = program.control(kViewTabs);
  struct Case {
    int tab;
    int visibleView;
  };
  for (Case c : {Case{2, kFolderTree}, Case{0, kNameList}, Case{1, kGroupTree}}) {
    SCOPED_TRACE("tab " + std::to_string(c.tab));
    ASSERT_TRUE(program.clickTab(tabs, c.tab));
    // Waits for the chosen view because the program handles the click later.
    EXPECT_TRUE(waitUntil("the tab's view to show", [&] {
      return isVisible(program.control(c.visibleView));
    }));
    for (int view : {kNameList, kGroupTree, kFolderTree}) {
      EXPECT_EQ(isVisible(program.control(view)), view == c.visibleView) << "control " << view;
    }
    EXPECT_EQ(isVisible(program.control(kGroupsButton)), c.visibleView == kGroupTree);
  }
  closeProgram();
}

}  // namespace
}  // namespace qk::e2e
