// Figures, not a test: the real program under Wine with catalogs shaped like
// a large source tree (10,000 and 100,000 entries in about one folder per 20
// entries, up to seven deep, a few folders of 1,000 files and more, 20 groups,
// names that repeat), from its start to a window that answers, with
// opt_treeexpand 0 and 1; "Alles Ausklappen" and "Alles Einklappen" in both
// trees; one delete, edit, add and group assignment; and closing. Beside them,
// measured in this process in the same run on the same controls: filling
// them from scratch and clearing them, the plain walk of "Alles Ausklappen"
// with a message for every item, and destroying the filled window; and the
// start of a bare process that only opens the same window and fills the same
// controls with the same rows, read ready-made from a file.
// Run it under Wine with an X display:
//   wine build/windows/tests/e2e/e2e_startup_timing.exe [ENTRIES...] [--catalog FILE] [--pictures]
// With --catalog, FILE (a catalog of real files) is measured instead of the
// generated ones. With --pictures it only takes pictures of the three views
// after an edit at the first size and after a fresh start with the edited
// catalog (e2e-screenshots/edit-after-*.png and edit-fresh-*.png), to be
// compared by eye.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_file.h"
#include "e2e/driver.h"
#include "e2e/journey.h"
#include "platform/memory/memory_gui.h"
#include "platform/win32/win32_gui.h"
#include "support/test_files.h"
#include "ui/main/ids.h"
#include "ui/main/main_window.h"
#include "ui/main/program.h"
#include "ui/main/tree_images.h"
#include "ui/main/views.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace qk::e2e;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int kGroups = 20;

// Folders up to seven deep whose names repeat under different parents, about
// one per 20 entries; five of them hold 1,000 files or more, the rest of the
// files are spread at random. Names repeat too, as Makefile and main.c do.
qk::Catalog sourceTreeCatalog(int entries) {
  std::mt19937 random(2024);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char* const kFolderNames[] = {"arch", "drivers", "core", "include", "lib", "net", "src", "util",
                                      "test", "mm", "usb", "pci", "media", "gpu", "power", "debug"};
  struct Folder {
    std::string path;
    int depth;
  };
  std::vector<Folder> folders{{".\\", 0}};
  const int folderCount = std::max(50, entries / 20);
  while (static_cast<int>(folders.size()) < folderCount) {
    const Folder& parent = folders[static_cast<size_t>(pick(0, static_cast<int>(folders.size()) - 1))];
    if (parent.depth >= 7) continue;
    std::string name = kFolderNames[pick(0, 15)];
    if (pick(0, 2) == 0) name += std::to_string(pick(0, 9));
    folders.push_back({parent.path + name + "\\", parent.depth + 1});
  }
  qk::Catalog catalog;
  for (int g = 0; g < kGroups; ++g) qk::addGroup(catalog, "Gruppe " + std::to_string(g));
  const int largeFiles = entries >= 50000 ? 1200 : 1000;
  const char* const kExtensions[] = {".c", ".h", ".S", ".py"};
  for (int i = 0; i < entries; ++i) {
    qk::CatalogEntry& entry = qk::addEntry(catalog);
    const size_t folder = i < 5 * largeFiles ? static_cast<size_t>(1 + i % 5)
                                             : static_cast<size_t>(pick(0, static_cast<int>(folders.size()) - 1));
    entry.name = "modul" + std::to_string(pick(0, entries / 10)) + kExtensions[pick(0, 3)];
    entry.location = folders[folder].path + entry.name;
    entry.typeCode = 5;
    entry.author = "Anna";
    entry.lineCount = pick(1, 3000);
    entry.groupId = pick(0, 9) == 0 ? -1 : pick(0, kGroups - 1);
  }
  qk::sortEntriesByName(catalog);
  return catalog;
}

// A catalog of real files, its entries spread over 20 groups (one in 11 in
// none).
qk::Catalog catalogFromFile(const std::string& path) {
  auto system = qk::makeSystem();
  qk::Catalog catalog;
  qk::readCatalogFile(*system, catalog, path);
  std::mt19937 random(7);
  while (static_cast<int>(catalog.groups.elements().size()) < kGroups)
    qk::addGroup(catalog, "Gruppe " + std::to_string(catalog.groups.elements().size()));
  for (qk::CatalogEntry& entry : catalog.entries.elements()) {
    const int group = std::uniform_int_distribution<int>(-2, kGroups - 1)(random);
    entry.groupId = group < 0 ? -1 : group;
  }
  qk::sortEntriesByName(catalog);
  return catalog;
}

void writeCatalog(const qk::Catalog& catalog, const std::string& path) {
  auto system = qk::makeSystem();
  qk::writeCatalogFile(*system, catalog, path, false);
}

void writeSettings(int stdtab, int treeexpand) {
  qk::test::writeBytes(settingsFilePath(), settingsText(stdtab, "Anna", 0, -1, treeexpand));
}

// Blocks until the program's loop has handled everything before it.
bool waitForAnswer(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &ignored) != 0;
}

void endProgram(Program& program) {
  TerminateProcess(OpenProcess(PROCESS_TERMINATE, FALSE, program.processId()), 0);
  DWORD exitCode = 0;
  program.waitForExit(exitCode);
}

double startToReady(const std::string& workDir) {
  Program program;
  const Clock::time_point start = Clock::now();
  if (!program.start(workDir) || !program.waitForMainWindow() || !waitForAnswer(program.window()))
    return -1;
  const double elapsed = millisecondsSince(start);
  endProgram(program);
  return elapsed;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Starts the program and waits until it answers; false when it does not.
bool openProgram(Program& program, const std::string& workDir) {
  return program.start(workDir) && program.waitForMainWindow() && waitForAnswer(program.window());
}

LRESULT sendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 600000, &result);
  return static_cast<LRESULT>(result);
}

HTREEITEM treeItem(HWND tree, UINT which, HTREEITEM from = nullptr) {
  return reinterpret_cast<HTREEITEM>(sendTo(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

bool isExpanded(HWND tree, HTREEITEM item) {
  return (sendTo(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// Right-clicks a point of a tree, chooses a menu item and waits until
// `done` holds and the program answers; the time from choosing.
template <typename Done>
double menuCommand(Program& program, HWND tree, POINT at, int downPresses, Done done) {
  rightClick(tree, at);
  HWND menu = nullptr;
  if (!program.waitForPopupMenu(menu)) return -1;
  const Clock::time_point start = Clock::now();
  chooseMenuItem(menu, downPresses);
  if (!waitUntil("the command's effect", done, 600000) || !waitForAnswer(program.window())) return -1;
  return millisecondsSince(start);
}

struct Figures {
  double expandFolder = -1, collapseFolder = -1, expandGroups = -1, collapseGroups = -1;
  double assignGroup = -1, remove = -1, edit = -1, add = -1, close = -1;
};

// Expanding and collapsing the folder tree from its menu.
void measureFolderTree(const std::string& workDir, Figures& figures) {
  writeSettings(2, 0);
  Program program;
  if (!openProgram(program, workDir)) return;
  HWND tree = program.control(qk::kFolderTree);
  HTREEITEM root = treeItem(tree, TVGN_ROOT);
  const POINT inside{60, 8};
  figures.expandFolder = menuCommand(program, tree, inside, 1, [&] { return isExpanded(tree, root); });
  figures.collapseFolder = menuCommand(program, tree, inside, 2, [&] { return !isExpanded(tree, root); });
  endProgram(program);
}

// Expanding and collapsing the group tree from the menu of an entry without
// a group (a top-level item after the 20 groups), then assigning that entry
// to the first group.
void measureGroupTree(const std::string& workDir, Figures& figures) {
  writeSettings(1, 0);
  Program program;
  if (!openProgram(program, workDir)) return;
  HWND tree = program.control(qk::kGroupTree);
  HTREEITEM firstGroup = treeItem(tree, TVGN_ROOT);
  HTREEITEM entry = firstGroup;
  for (int g = 0; g < kGroups && entry; ++g) entry = treeItem(tree, TVGN_NEXT, entry);
  RECT rect{};
  if (!entry || !program.treeItemRect(tree, entry, rect)) return;
  const POINT at = centerOf(rect);
  figures.expandGroups = menuCommand(program, tree, at, 1, [&] { return isExpanded(tree, firstGroup); });
  figures.collapseGroups = menuCommand(program, tree, at, 2, [&] { return !isExpanded(tree, firstGroup); });
  // Down through the two commands and the heading to the first group.
  figures.assignGroup = menuCommand(program, tree, at, 4, [&] { return treeItem(tree, TVGN_CARET) == nullptr; });
  endProgram(program);
}

// "Löschen", an edit and an add in the name list, then closing.
void measureChanges(const std::string& workDir, int entries, Figures& figures) {
  writeSettings(0, 0);
  Program program;
  if (!openProgram(program, workDir)) return;
  HWND list = program.control(qk::kNameList);
  auto choose = [&](int row) {
    click(list, centerOf(listRowRect(list, row)));
    return waitUntil("an entry to be chosen", [&] { return !windowText(program.control(3)).empty(); });
  };
  auto rows = [&] { return static_cast<int>(sendTo(list, LB_GETCOUNT)); };

  if (choose(0)) {
    const Clock::time_point start = Clock::now();
    pressButton(program.control(qk::kDeleteButton));
    if (waitUntil("one row less", [&] { return rows() == entries - 1; }, 600000) && waitForAnswer(program.window()))
      figures.remove = millisecondsSince(start);
  }

  HWND dialog = nullptr;
  if (choose(1)) {
    pressButton(program.control(6));
    if (program.waitForWindow(program.mainWindowClass().c_str(), "Quellcode Daten bearbeiten", dialog) &&
        waitUntil("the edit dialog", [&] { return GetDlgItem(dialog, 210) != nullptr; })) {
      setText(GetDlgItem(dialog, 201), "umbenannt.c");
      const Clock::time_point start = Clock::now();
      pressButton(GetDlgItem(dialog, 210));
      if (program.waitForGone(dialog, "the edit dialog") && waitForAnswer(program.window()))
        figures.edit = millisecondsSince(start);
    }
  }

  pressButton(program.control(5));
  if (program.waitForWindow(program.mainWindowClass().c_str(), "Neuen Quellcode hinzuf\xFCgen", dialog) &&
      waitUntil("the add dialog", [&] { return GetDlgItem(dialog, 106) != nullptr; })) {
    pressButton(GetDlgItem(dialog, 102));
    HWND fileDialog = nullptr;
    if (program.waitForFileDialog(fileDialog)) {
      chooseFile(fileDialog, workDir + "\\neu\\neu.c");
      if (program.waitForGone(fileDialog, "the file-open dialog") &&
          waitUntil("the name", [&] { return windowText(GetDlgItem(dialog, 101)) == "neu.c"; })) {
        const Clock::time_point start = Clock::now();
        pressButton(GetDlgItem(dialog, 105));
        if (waitUntil("one row more", [&] { return rows() == entries; }, 600000) && waitForAnswer(program.window()))
          figures.add = millisecondsSince(start);
      }
    }
  }

  const Clock::time_point start = Clock::now();
  DWORD exitCode = 1;
  if (program.close(exitCode)) figures.close = millisecondsSince(start);
  if (exitCode != 0) std::printf("closing ended with exit code %lu\n", exitCode);
}

// The same controls in this process: the views of the same catalog filled
// into empty controls, then cleared, then the plain walk of "Alles
// Ausklappen" on a fresh folder tree (given up after a minute) and the
// destruction of the filled window.
struct Baseline {
  double fill = -1, clear = -1, rebuild = -1, plainExpand = -1, destroy = -1;
  int walked = 0, visible = 0;
};

struct InProcessViews {
  std::unique_ptr<qk::System> system = qk::makeSystem();
  qk::Win32Gui gui;
  qk::Program program{gui, *system};

  explicit InProcessViews(const qk::Catalog& catalog) {
    gui.setTreeImages(qk::decodeTreeImages());
    gui.openMainWindow("Quellkiste", qk::kMainMinWidth, qk::kMainMinHeight);
    qk::createMainControls(program);
    program.catalog.entries.elements() = catalog.entries.elements();
    program.catalog.groups.elements() = catalog.groups.elements();
  }
  // rebuildViews until the three controls show its rows.
  double rebuild() {
    const Clock::time_point start = Clock::now();
    qk::rebuildViews(program);
    for (int view : {qk::kNameList, qk::kGroupTree, qk::kFolderTree}) gui.selectedRow(view);
    return millisecondsSince(start);
  }
  HWND handle(int control) { return static_cast<HWND>(gui.controlHandle(control)); }
};

Baseline measureBaseline(const qk::Catalog& catalog) {
  Baseline baseline;
  {
    InProcessViews views(catalog);
    baseline.fill = views.rebuild();
    baseline.rebuild = views.rebuild();
    const Clock::time_point start = Clock::now();
    SendMessageA(views.handle(qk::kNameList), LB_RESETCONTENT, 0, 0);
    for (int tree : {qk::kGroupTree, qk::kFolderTree})
      SendMessageA(views.handle(tree), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    baseline.clear = millisecondsSince(start);
  }
  InProcessViews views(catalog);
  views.rebuild();
  HWND tree = views.handle(qk::kFolderTree);
  const Clock::time_point start = Clock::now();
  HTREEITEM first = TreeView_GetRoot(tree);
  for (HTREEITEM item = first; item; item = TreeView_GetNextVisible(tree, item)) {
    TreeView_Expand(tree, item, TVE_EXPAND);
    if (++baseline.walked % 1000 == 0 && millisecondsSince(start) > 60000) break;
  }
  baseline.plainExpand = millisecondsSince(start);
  for (HTREEITEM item = first; item; item = TreeView_GetNextVisible(tree, item)) ++baseline.visible;
  const Clock::time_point destroyStart = Clock::now();
  views.gui.destroyWindow(1);
  baseline.destroy = millisecondsSince(destroyStart);
  return baseline;
}

// The floor under the start: a bare process that opens the same window with
// the same controls and fills them with the rows the program shows, read
// ready-made from a file (no catalog to read, no views to work out).
constexpr char kFloorTitle[] = "Quellkiste Boden";

void writeViewRows(const qk::Catalog& catalog, const std::string& path) {
  auto system = qk::makeSystem();
  qk::MemoryGui memory;
  qk::Program program(memory, *system);
  memory.openMainWindow("Quellkiste", qk::kMainMinWidth, qk::kMainMinHeight);
  qk::createMainControls(program);
  program.catalog.entries.elements() = catalog.entries.elements();
  program.catalog.groups.elements() = catalog.groups.elements();
  qk::rebuildViews(program);
  std::string rows;
  for (const std::string& row : memory.control(qk::kNameList)->rows) rows += "L\t" + row + "\n";
  for (int tree : {qk::kGroupTree, qk::kFolderTree})
    for (const qk::MemoryGui::TreeItem& item : memory.control(tree)->items)
      rows += std::to_string(tree) + "\t" + std::to_string(item.level) + "\t" + std::to_string(item.image) +
              "\t" + item.text + "\n";
  qk::test::writeBytes(path, rows);
}

int runFloor(const std::string& rowsPath) {
  auto system = qk::makeSystem();
  qk::Win32Gui gui;
  qk::Program program(gui, *system);
  gui.setTreeImages(qk::decodeTreeImages());
  if (!gui.openMainWindow(kFloorTitle, qk::kMainMinWidth, qk::kMainMinHeight)) return 1;
  qk::createMainControls(program);
  std::string rows;
  if (!qk::readWholeFile(*system, rowsPath, rows)) return 1;
  for (int view : {qk::kNameList, qk::kGroupTree, qk::kFolderTree}) {
    gui.clearRows(view);  // as a rebuild does: the rows then go in as one bulk update
    gui.beginRows(view, 100000);
  }
  int listRow = 0;
  for (size_t start = 0, end; start < rows.size(); start = end + 1) {
    end = rows.find('\n', start);
    const std::string_view line(rows.data() + start, end - start);
    if (line[0] == 'L') {
      gui.insertRow(qk::kNameList, listRow++, std::string(line.substr(2)));
      continue;
    }
    const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
    gui.appendTreeItem(std::atoi(line.data()), std::string(line.substr(c + 1)), std::atoi(line.data() + b + 1),
                       std::atoi(line.data() + a + 1));
  }
  for (int view : {qk::kNameList, qk::kGroupTree, qk::kFolderTree}) gui.endRows(view);
  while (gui.waitEvent().kind != qk::kEventClose) {
  }
  gui.endProcess(0);
}

double floorStartToReady(const std::string& rowsPath) {
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string commandLine = "\"" + std::string(self) + "\" --floor \"" + rowsPath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const Clock::time_point start = Clock::now();
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  HWND window = nullptr;
  const bool ready = waitUntil("the floor window", [&] { return (window = FindWindowA(nullptr, kFloorTitle)) != nullptr; }) &&
                     waitForAnswer(window);
  const double elapsed = ready ? millisecondsSince(start) : -1;
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 15000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

void print(const char* what, double figure, const char* beside, double base) {
  std::printf("  %-44s %9.0f ms   beside %s: %.0f ms\n", what, figure, beside, base);
}

// Pictures of the name list, the group tree and the folder tree.
void takeViewPictures(Program& program, const std::string& prefix) {
  const char* const kViews[] = {"list", "groups", "folders"};
  for (int tab = 0; tab < 3; ++tab) {
    program.clickTab(program.control(qk::kViewTabs), tab);
    waitForAnswer(program.window());
    std::printf("  %s\n", saveScreenshot(program.window(), prefix + kViews[tab]).c_str());
  }
}

void picturesAfterAnEdit(const qk::Catalog& catalog) {
  qk::test::ScratchDir dir;
  writeCatalog(catalog, dir.file("autosave.ksf"));
  writeSettings(0, 0);
  Program program;
  if (!openProgram(program, dir.path())) return;
  HWND list = program.control(qk::kNameList);
  click(list, centerOf(listRowRect(list, 1)));
  waitUntil("an entry to be chosen", [&] { return !windowText(program.control(3)).empty(); });
  pressButton(program.control(6));
  HWND dialog = nullptr;
  if (!program.waitForWindow(program.mainWindowClass().c_str(), "Quellcode Daten bearbeiten", dialog) ||
      !waitUntil("the edit dialog", [&] { return GetDlgItem(dialog, 210) != nullptr; }))
    return;
  setText(GetDlgItem(dialog, 201), "umbenannt.c");
  pressButton(GetDlgItem(dialog, 210));
  program.waitForGone(dialog, "the edit dialog");
  waitForAnswer(program.window());
  takeViewPictures(program, "edit-after-");
  DWORD exitCode = 0;
  program.close(exitCode);  // writes the edited catalog
  Program fresh;
  if (!openProgram(fresh, dir.path())) return;
  takeViewPictures(fresh, "edit-fresh-");
  endProgram(fresh);
}

void measure(const qk::Catalog& catalog, const char* what) {
  const int entries = static_cast<int>(catalog.entries.elements().size());
  qk::test::ScratchDir dir;
  writeCatalog(catalog, dir.file("autosave.ksf"));
  std::filesystem::create_directory(dir.file("neu"));
  qk::test::writeBytes(dir.file("neu\\neu.c"), "int a;\n");
  std::printf("%s, %d entries:\n", what, entries);

  const Baseline baseline = measureBaseline(catalog);
  const double refill = baseline.fill + baseline.clear;
  std::printf("  in this process: fill %.0f ms, clear %.0f ms, a second rebuildViews with no change %.0f ms,\n"
              "  plain \"Alles Ausklappen\" walk %.0f ms (%d of %d items%s), destroying the window %.0f ms\n",
              baseline.fill, baseline.clear, baseline.rebuild, baseline.plainExpand, baseline.walked,
              baseline.visible, baseline.walked < baseline.visible ? ", given up" : "", baseline.destroy);

  writeViewRows(catalog, dir.file("rows.txt"));
  std::vector<double> floorRuns;
  for (int run = 0; run < 3; ++run) floorRuns.push_back(floorStartToReady(dir.file("rows.txt")));
  std::printf("  start of a bare program filling the same controls:  %5.0f ms   (runs %.0f, %.0f, %.0f)\n",
              median(floorRuns), floorRuns[0], floorRuns[1], floorRuns[2]);
  for (int treeexpand : {0, 1}) {
    writeSettings(1, treeexpand);
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) runs.push_back(startToReady(dir.path()));
    std::printf("  start to a ready window, opt_treeexpand %d:    %9.0f ms   (runs %.0f, %.0f, %.0f; "
                "filling the empty controls here: %.0f ms)\n",
                treeexpand, median(runs), runs[0], runs[1], runs[2], baseline.fill);
  }

  Figures figures;
  measureFolderTree(dir.path(), figures);
  measureGroupTree(dir.path(), figures);
  measureChanges(dir.path(), entries, figures);
  print("\"Alles Ausklappen\", folder tree", figures.expandFolder, "the plain walk", baseline.plainExpand);
  print("\"Alles Einklappen\", folder tree", figures.collapseFolder, "clear and refill", refill);
  print("\"Alles Ausklappen\", group tree", figures.expandGroups, "clear and refill", refill);
  print("\"Alles Einklappen\", group tree", figures.collapseGroups, "clear and refill", refill);
  print("group assignment from the menu", figures.assignGroup, "clear and refill", refill);
  print("\"Loeschen\"", figures.remove, "clear and refill", refill);
  print("an edit (\"OK\" to a window that answers)", figures.edit, "clear and refill", refill);
  print("an add (\"OK\" to a window that answers)", figures.add, "clear and refill", refill);
  print("closing (WM_CLOSE to the end of the process)", figures.close, "destroying the window",
        baseline.destroy);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  std::string catalogFile;
  bool pictures = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--floor" && i + 1 < argc) return runFloor(argv[i + 1]);
    if (std::string(argv[i]) == "--catalog" && i + 1 < argc) catalogFile = argv[++i];
    else if (std::string(argv[i]) == "--pictures") pictures = true;
    else sizes.push_back(std::atoi(argv[i]));
  }
  if (pictures) {
    picturesAfterAnEdit(sourceTreeCatalog(sizes.empty() ? 100000 : sizes[0]));
    DeleteFileA(settingsFilePath().c_str());
    return 0;
  }
  if (!catalogFile.empty()) {
    measure(catalogFromFile(catalogFile), catalogFile.c_str());
  } else {
    if (sizes.empty()) sizes = {10000, 100000};
    for (int entries : sizes) measure(sourceTreeCatalog(entries), "generated source tree");
  }
  DeleteFileA(settingsFilePath().c_str());
  return 0;
}
