// Journeys where the user's session ends while the program runs: Windows
// sends WM_QUERYENDSESSION and WM_ENDSESSION and then ends the process, so
// no close event comes. Whatever closing writes must be on disk by then,
// whatever is open; what an open dialog has not confirmed is not.
#include <iostream>

#include "catalog/catalog_file.h"
#include "e2e/journey.h"
#include "platform/system.h"
#include "ui/main/ids.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/texts.h"

namespace qk::e2e {
namespace {


enum class Open { Nothing, OptionsDialog, MessageBox, FileOpenDialog, PopupMenu };
enum class Ending { SentByTheDriver, Wineboot };

struct SessionCase {
  Open open;
  Ending ending;
};

std::string caseName(const SessionCase& c) {
  static const char* const kOpen[] = {"NothingOpen", "OptionsDialogOpen", "MessageBoxOpen",
                                      "FileOpenDialogOpen", "PopupMenuOpen"};
  return std::string(kOpen[static_cast<int>(c.open)]) +
         (c.ending == Ending::Wineboot ? "_Wineboot" : "_SentByTheDriver");
}

void PrintTo(const SessionCase& c, std::ostream* out) { *out << caseName(c); }

class SessionEnd : public Journey, public testing::WithParamInterface<SessionCase> {
 protected:
  // Two changes since the last save, both confirmed: Alpha deleted, and the
  // author in the options changed from Anna to Neu.
  void makeConfirmedChanges() {
    HWND list = program.control(kNameList);
    click(list, centerOf(listRowRect(list, 0)));
    ASSERT_TRUE(waitUntil("Alpha to be chosen", [&] { return listSelection(list) == 0; }));
    pressButton(program.control(kDeleteButton));
    ASSERT_TRUE(waitUntil("Alpha to be deleted", [&] {
      return listRows(list) == std::vector<std::string>{"Beta"};
    }));
    HWND options = openDialog(kOptionsButton, "Optionen", kOptionsPattern);
    ASSERT_TRUE(options);
    setText(GetDlgItem(options, kOptionsAuthor), "Neu");
    closeDialog(options, kOptionsOk);
  }

  // Brings up what is to be open when the session ends, with a change of
  // its own where it can hold one.
  void bringUp(Open open) {
    switch (open) {
      case Open::Nothing:
        return;
      case Open::OptionsDialog: {
        HWND options = openDialog(kOptionsButton, "Optionen", kOptionsPattern);
        ASSERT_TRUE(options);
        setText(GetDlgItem(options, kOptionsAuthor), "Unbest\xE4tigt");
        return;
      }
      case Open::MessageBox: {
        HWND add = openDialog(kAddButton, kAddDialogTitle, kAddCancel);
        ASSERT_TRUE(add);
        pressButton(GetDlgItem(add, kAddOk));  // no file chosen: "Achtung"
        HWND box = nullptr;
        ASSERT_TRUE(program.waitForMessageBox("Achtung", box));
        return;
      }
      case Open::FileOpenDialog: {
        HWND add = openDialog(kAddButton, kAddDialogTitle, kAddCancel);
        ASSERT_TRUE(add);
        pressButton(GetDlgItem(add, kAddChooseFile));
        HWND fileDialog = nullptr;
        ASSERT_TRUE(program.waitForFileDialog(fileDialog));
        return;
      }
      case Open::PopupMenu: {
        ASSERT_TRUE(program.clickTab(program.control(kViewTabs), 2));
        HWND tree = program.control(kFolderTree);
        ASSERT_TRUE(waitUntil("the folder tree", [&] { return isVisible(tree); }));
        std::vector<TreeItem> items = program.treeItems(tree);
        ASSERT_FALSE(items.empty());
        RECT rect{};
        ASSERT_TRUE(program.treeItemRect(tree, items[0].handle, rect));
        rightClick(tree, centerOf(rect));
        HWND menu = nullptr;
        ASSERT_TRUE(program.waitForPopupMenu(menu));
        return;
      }
    }
  }

  std::vector<std::string> savedNames() const {
    Catalog catalog;
    auto system = makeSystem();
    readCatalogFile(*system, catalog, file("autosave.ksf"));
    std::vector<std::string> names;
    for (const CatalogEntry& entry : catalog.entries.elements()) names.push_back(entry.name);
    return names;
  }
};

TEST_P(SessionEnd, WritesWhatClosingWritesWithoutWhatIsNotConfirmed) {
  writeCatalog(catalogOf({"Alpha", "Beta"}), "autosave.ksf");
  const std::string original = test::readBytes(file("autosave.ksf"));
  test::writeBytes(settingsFilePath(), settingsText(0, "Anna"));
  ASSERT_TRUE(program.open(workDir.path()));
  makeConfirmedChanges();
  bringUp(GetParam().open);
  ASSERT_FALSE(HasFatalFailure());

  if (GetParam().ending == Ending::Wineboot) {
    DWORD exitCode = STILL_ACTIVE;
    ASSERT_TRUE(program.endSessionThroughWineboot(exitCode));
  } else {
    ASSERT_TRUE(program.endSessionBySending());
  }

  EXPECT_EQ(savedNames(), std::vector<std::string>{"Beta"});
  EXPECT_EQ(test::readBytes(file("autosave.ksf.bak")), original);
  EXPECT_EQ(test::readBytes(settingsFilePath()), settingsText(0, "Neu"));
  EXPECT_EQ(workDirContent(), (std::vector<std::string>{"autosave.ksf", "autosave.ksf.bak"}));
  // What was on disk, for the record.
  std::string settings = test::readBytes(settingsFilePath());
  for (char& c : settings) {
    if (c == '\r') c = ' ';
    if (c == '\n') c = '|';
  }
  std::cout << caseName(GetParam()) << ": autosave.ksf entries:";
  for (const std::string& name : savedNames()) std::cout << " " << name;
  std::cout << "; settings: " << settings << "\n";
}

std::vector<SessionCase> allCases() {
  std::vector<SessionCase> cases;
  for (Ending ending : {Ending::SentByTheDriver, Ending::Wineboot}) {
    for (Open open : {Open::Nothing, Open::OptionsDialog, Open::MessageBox, Open::FileOpenDialog,
                      Open::PopupMenu}) {
      cases.push_back({open, ending});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AnyTime, SessionEnd, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<SessionCase>& info) {
                           return caseName(info.param);
                         });

}  // namespace
}  // namespace qk::e2e
