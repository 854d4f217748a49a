// Files that Windows would take for devices when opened by their plain path
// (Linux source trees have aux.h, con.c, nul.c), and a file whose full path
// is longer than 259 characters: every place where the program or qk.exe
// reads, tests or times a catalogued file must reach the file itself, and
// nothing may hang.
#include <iostream>

#include "catalog/catalog_file.h"
#include "e2e/journey.h"
#include "platform/system.h"
#include "sources/file_facts.h"
#include "ui/main/ids.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/texts.h"

namespace qk::e2e {
namespace {

const char kContent[] = "eins\r\nzwei\r\ndrei\r\n";  // three lines
const char* const kDeviceNames[] = {"aux.h", "con.c", "nul.c", "prn.h", "com1.c", "lpt1.h"};

std::wstring widened(const std::string& ansi) {
  const int size = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), size);
  wide.resize(wide.size() - 1);
  return wide;
}

// The test's own way to the files, independent of the program's: the
// literal form of a full path.
std::wstring literal(const std::string& fullPath) { return L"\\\\?\\" + widened(fullPath); }

// Creates a file with kContent and a fixed last-write time.
testing::AssertionResult createSourceFile(const std::string& fullPath) {
  HANDLE file = CreateFileW(literal(fullPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return testing::AssertionFailure() << "cannot create " << fullPath;
  DWORD written = 0;
  WriteFile(file, kContent, sizeof kContent - 1, &written, nullptr);
  SYSTEMTIME time{2009, 3, 4, 5, 13, 7, 9, 0};
  FILETIME stamp;
  SystemTimeToFileTime(&time, &stamp);
  SetFileTime(file, nullptr, nullptr, &stamp);
  CloseHandle(file);
  return testing::AssertionSuccess();
}

// Runs qk.exe in `workDir` and waits for it; its output goes to `outFile`.
testing::AssertionResult runQkExe(const std::string& workDir, const std::string& arguments,
                                  const std::string& outFile, DWORD& exitCode) {
  std::string qk = programPath();
  qk = qk.substr(0, qk.find_last_of('\\') + 1) + "qk.exe";
  std::string commandLine = "\"" + qk + "\" " + arguments;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileA(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = out;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, workDir.c_str(), &startup, &process);
  CloseHandle(out);
  if (!started) return testing::AssertionFailure() << "qk.exe did not start: " << commandLine;
  const DWORD waited = WaitForSingleObject(process.hProcess, kWaitMs);
  if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (waited != WAIT_OBJECT_0) {
    return testing::AssertionFailure() << "qk.exe hung (" << kWaitMs << " ms): " << arguments;
  }
  return testing::AssertionSuccess();
}

class DeviceNames : public Journey {
 protected:
  DeviceNames() {
    CreateDirectoryW(literal(file("linux")).c_str(), nullptr);
    for (const char* name : kDeviceNames) relativePaths.push_back("linux\\" + std::string(name));
    std::string folder = workDir.path();
    std::string relative;
    for (int depth = 0; folder.size() < 300; ++depth) {
      const std::string segment(45, static_cast<char>('a' + depth));
      folder += "\\" + segment;
      relative += segment + "\\";
      CreateDirectoryW(literal(folder).c_str(), nullptr);
      createdFolders.insert(createdFolders.begin(), folder);
    }
    relativePaths.push_back(relative + "lang.c");
    relativePaths.push_back("normal.c");
    for (const std::string& path : relativePaths) EXPECT_TRUE(createSourceFile(file(path)));
    EXPECT_GT(file(relativePaths[6]).size(), 300u);
  }

  // The scratch folder's removal uses plain paths, which cannot reach these.
  ~DeviceNames() override {
    for (const std::string& path : relativePaths) DeleteFileW(literal(file(path)).c_str());
    for (const std::string& folder : createdFolders) RemoveDirectoryW(literal(folder).c_str());
    RemoveDirectoryW(literal(file("linux")).c_str());
  }

  std::string nameOf(const std::string& relativePath) const {
    return relativePath.substr(relativePath.find_last_of('\\') + 1);
  }

  // A catalog of every test file as not yet counted: 0 lines, date 0.
  Catalog uncountedCatalog() const {
    Catalog catalog;
    for (const std::string& path : relativePaths) {
      CatalogEntry& entry = addEntry(catalog);
      entry.name = nameOf(path);
      entry.location = ".\\" + path;
      entry.typeCode = 5;
      entry.author = "Anna";
      entry.groupId = -1;
    }
    return catalog;
  }

  int rowOf(const std::string& name) {
    const std::vector<std::string> rows = listRows(program.control(kNameList));
    for (size_t row = 0; row < rows.size(); ++row) {
      if (rows[row] == name) return static_cast<int>(row);
    }
    return -1;
  }

  void choose(const std::string& name) {
    HWND list = program.control(kNameList);
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << name;
    click(list, centerOf(listRowRect(list, row)));
    ASSERT_TRUE(waitUntil(name + " to be chosen", [&] {
      return windowText(program.control(kDetailsText)).rfind("Name: " + name + "\n", 0) == 0;
    }));
  }

  // The lines of an info or details text from "Typ:" on (the location differs).
  static std::string factsOf(const std::string& text) {
    const size_t at = text.find("Typ:");
    return at == std::string::npos ? text : text.substr(at);
  }

  // What the edit dialog shows after "Aktualisieren" for one entry.
  std::string refreshInEditDialog(const std::string& name) {
    choose(name);
    HWND dialog = openDialog(kEditButton, "Quellcode Daten bearbeiten", kEditOk);
    if (!dialog) return "no dialog";
    pressButton(GetDlgItem(dialog, kEditRefresh));
    std::string info;
    EXPECT_TRUE(waitUntil("the refreshed facts of " + name, [&] {
      info = windowText(GetDlgItem(dialog, kEditInfo));
      return info.find("Zeilen: 3") != std::string::npos;
    })) << info;
    closeDialog(dialog, kEditCancel);
    return info;
  }

  std::vector<std::string> relativePaths;  // six device names, the long path, normal.c
  std::vector<std::string> createdFolders;  // deepest first
};

// One line of an info text, for the record.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = '|';
  }
  return text;
}

TEST_F(DeviceNames, EditDialogRefreshReadsEachFileItself) {
  writeCatalog(uncountedCatalog(), "autosave.ksf");
  ASSERT_TRUE(program.open(workDir.path()));
  const std::string expected = factsOf(refreshInEditDialog("normal.c"));
  EXPECT_NE(expected.find("05.03.2009"), std::string::npos) << expected;
  for (size_t k = 0; k + 1 < relativePaths.size(); ++k) {
    const std::string name = nameOf(relativePaths[k]);
    SCOPED_TRACE(name);
    const std::string info = refreshInEditDialog(name);
    EXPECT_EQ(factsOf(info), expected);
    HWND box = nullptr;
    EXPECT_FALSE(program.waitForWindow("#32770", "Fehler", box, 0)) << "no \"missing\" message";
    std::cout << "refresh, " << file(relativePaths[k]).size() << "-character path " << name
              << ": " << oneLine(factsOf(info)) << "\n";
  }
  closeProgram();
}

// The program answers a message sent to its main window.
bool answers(HWND window) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &answer) != 0;
}

TEST_F(DeviceNames, EditorLeavesTheProgramResponsive) {
  writeCatalog(uncountedCatalog(), "autosave.ksf");
  ASSERT_TRUE(program.open(workDir.path()));
  for (const std::string& path : relativePaths) {
    const std::string name = nameOf(path);
    SCOPED_TRACE(name);
    choose(name);
    pressButton(program.control(kEditorButton));
    EXPECT_TRUE(answers(program.window()));
    ASSERT_TRUE(program.waitForIdle());
    EXPECT_TRUE(answers(program.window()));
  }
  closeProgram();
}

// The file-open dialog holds 260 characters, so only the device names can be
// chosen in it; the long path is covered by the refresh and by qk.exe.
TEST_F(DeviceNames, AddDialogCountsEachFileItself) {
  ASSERT_TRUE(program.open(workDir.path()));
  for (const char* name : kDeviceNames) {
    SCOPED_TRACE(name);
    HWND dialog = openDialog(kAddButton, kAddDialogTitle, kAddCancel);
    ASSERT_TRUE(dialog);
    pressButton(GetDlgItem(dialog, kAddChooseFile));
    HWND fileDialog = nullptr;
    ASSERT_TRUE(program.waitForFileDialog(fileDialog));
    chooseFile(fileDialog, file("linux\\" + std::string(name)));
    ASSERT_TRUE(program.waitForGone(fileDialog, "the file-open dialog"));
    ASSERT_TRUE(waitUntil("the file name in the name field",
                          [&] { return windowText(GetDlgItem(dialog, kAddName)) == name; }));
    closeDialog(dialog, kAddOk);
    choose(name);
    const std::string details = windowText(program.control(kDetailsText));
    EXPECT_NE(details.find("Zeilen: 3"), std::string::npos) << details;
    EXPECT_NE(details.find("05.03.2009"), std::string::npos) << details;
    std::cout << "add dialog " << name << ": " << oneLine(factsOf(details)) << "\n";
  }
  closeProgram();
}

Catalog catalogIn(const std::string& path) {
  Catalog catalog;
  auto system = makeSystem();
  readCatalogFile(*system, catalog, path);
  return catalog;
}

TEST_F(DeviceNames, QkExeAddsRefreshesAndChecksEachFileItself) {
  writeCatalog(uncountedCatalog(), "k.ksf");
  std::string every;
  for (const std::string& path : relativePaths) every += " \"" + path + "\"";
  struct Step {
    std::string arguments;
    const char* catalog;
  };
  for (const Step& step : {Step{"refresh -c k.ksf", "k.ksf"}, Step{"check k.ksf", "k.ksf"},
                           Step{"add -c neu.ksf" + every, "neu.ksf"}}) {
    SCOPED_TRACE(step.arguments.substr(0, 20));
    DWORD exitCode = 1;
    ASSERT_TRUE(runQkExe(workDir.path(), step.arguments, file("out.txt"), exitCode));
    EXPECT_EQ(exitCode, 0u) << test::readBytes(file("out.txt"));
    std::cout << "qk.exe " << step.arguments.substr(0, step.arguments.find(' ', 6)) << ": exit "
              << exitCode << ", " << oneLine(test::readBytes(file("out.txt")));
    Catalog catalog = catalogIn(file(step.catalog));
    ASSERT_EQ(catalog.entries.countElements(), 8);
    const int32_t normalDate = catalog.entries.elements()[7].modified;
    EXPECT_NE(normalDate, 0);
    for (const CatalogEntry& entry : catalog.entries.elements()) {
      EXPECT_EQ(entry.lineCount, 3) << entry.location;
      EXPECT_EQ(entry.modified, normalDate) << entry.location;
    }
  }
}

}  // namespace
}  // namespace qk::e2e
