/*
 * Builds each journey's starting state and its common steps. The constructor removes the settings
 * file. The file helpers write sources and catalogs into the scratch working directory and read
 * back the program's autosave.ksf. The dialog helpers press a button through the driver and then
 * wait until the window state shows the modal dialog is open or has gone.
 */
#include "e2e/journey.h"

#include <iostream>

#include <algorithm>
#include <filesystem>

#include "catalog/catalog_file.h"
#include "platform/system.h"

namespace qk::e2e {

// This runs before any test body starts the program, so the program finds no settings file and
// starts from its defaults.
Journey::Journey() { DeleteFileA(settingsFilePath().c_str()); }

void Journey::sourceFile(const std::string& relative, const std::string& bytes) const {
  const std::string full = file(relative);
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  test::writeBytes(full, bytes);
}

std::vector<std::string> Journey::workDirContent() const {
  std::vector<std::string> names;
  // Only the directory's direct entries are listed, not the contents of its subfolders.
  for (const auto& item : std::filesystem::directory_iterator(workDir.path())) {
    names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Journey::writeCatalog(const Catalog& catalog, const std::string& name) const {
  auto system = makeSystem();
  // On failure the ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(writeCatalogFile(*system, catalog, file(name), false), SaveResult::Saved) << name;
}

Catalog Journey::savedCatalog() const {
  Catalog catalog;
  auto system = makeSystem();
  readCatalogFile(*system, catalog, file("autosave.ksf"));
  return catalog;
}

void Journey::closeProgram() {
  // The code starts at 1, so the expectation holds only when close stores 0.
  DWORD exitCode = 1;
  ASSERT_TRUE(program.close(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

HWND Journey::openDialog(int button, const std::string& title, int lastControl) {
  pressButton(program.control(button));
  HWND dialog = nullptr;
  EXPECT_TRUE(program.waitForWindow(program.mainWindowClass().c_str(), title, dialog));
  EXPECT_TRUE(waitUntil("the dialog \"" + title + "\" to be ready", [&] {
    // A disabled main window shows that the dialog's modal loop is running. The last control shows
    // that all its controls exist.
    return dialog && GetDlgItem(dialog, lastControl) && !isEnabled(program.window());
  }));
  return dialog;
}

void Journey::closeDialog(HWND dialog, int button) {
  pressButton(GetDlgItem(dialog, button));
  EXPECT_TRUE(program.waitForGone(dialog, "the dialog"));
  EXPECT_TRUE(waitUntil("the main window to be enabled", [&] {
    return isEnabled(program.window());
  }));
}

void Journey::keepPicture(HWND window, const std::string& name) {
  // Waiting for idle first lets the program finish its painting before the picture is taken.
  ASSERT_TRUE(program.waitForIdle());
  const std::string shot = saveScreenshot(window, name);
  EXPECT_FALSE(shot.empty()) << name;
  std::cout << "screenshot: " << shot << "\n";
}

Catalog catalogOf(std::initializer_list<const char*> names) {
  Catalog catalog;
  for (const char* name : names) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = name;
    // For example, the name "a" gives ".\a.c".
    entry.location = std::string(".\\") + name + ".c";
    entry.typeCode = 5;
    entry.author = "Anna";
    entry.groupId = -1;
  }
  return catalog;
}

std::string settingsText(int stdtab, const std::string& author, int ungroupnode, int stdgruppe,
                         int treeexpand, const std::string& addpattern) {
  // The lines come out in the file's order, not in the order of the parameters. An empty
  // addpattern gives "opt_addpattern = " followed by CR LF.
  return "opt_ungroupnode = " + std::to_string(ungroupnode) + "\r\n" +
         "opt_stdgruppe = " + std::to_string(stdgruppe) + "\r\n" +  //
         "opt_stdautor = " + author + "\r\n" +                       //
         "opt_treeexpand = " + std::to_string(treeexpand) + "\r\n" +
         "opt_stdtab = " + std::to_string(stdtab) + "\r\n" +  //
         "opt_addpattern = " + addpattern + "\r\n";
}

}  // namespace qk::e2e
