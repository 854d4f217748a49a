// The views as the program leaves them on the real controls, after random
// actions on random catalogs, against a second set of controls that is
// cleared and filled from scratch after every change, by plain messages:
// rows inserted one by one in row order, "Alles Ausklappen" as a walk of
// TVGN_NEXTVISIBLE and TVM_EXPAND. Everything a user can see must be the
// same: every item with its text, image, level, expanded state and row, the
// selected item and the first visible item of each tree, and the rows,
// selection, caret and top row of the name list.
#include <algorithm>
#include <memory>
#include <random>
#include <sstream>

#include "catalog/catalog.h"
#include "platform/memory/memory_gui.h"
#include "platform/system.h"
#include "ui/main/delete_entry.h"
#include "ui/main/menu_commands.h"
#include "ui/main/tree_expansion.h"
#include "ui/main/ids.h"
#include "ui/main/main_window.h"
#include "ui/main/tree_images.h"
#include "ui/main/views.h"
#include "win32/gui_fixture.h"

namespace qk::test {
namespace {

// A catalog with deep and large folders, a few groups and many repeated
// names.
void fillRandomCatalog(std::mt19937& random, Catalog& catalog) {
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int g = pick(0, 4); g > 0; --g) addGroup(catalog, "Gruppe " + std::to_string(pick(0, 3)));
  const int entries = pick(5, 80);
  for (int i = 0; i < entries; ++i) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = "datei" + std::to_string(pick(0, entries / 3)) + ".c";
    std::string location = pick(0, 5) == 0 ? "..\\" : ".\\";
    // Half the entries in one large folder, the rest spread up to five deep.
    if (pick(0, 1) == 0) {
      location += "gross\\";
    } else {
      for (int depth = pick(0, 5); depth > 0; --depth) location += "d" + std::to_string(pick(0, 2)) + "\\";
    }
    entry.location = location + entry.name;
    const int groups = static_cast<int>(catalog.groups.elements().size());
    entry.groupId = groups == 0 ? -1 : pick(-1, groups - 1);
  }
}

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(window, message, wParam, lParam);
}

HTREEITEM nextItem(HWND tree, UINT which, HTREEITEM item = nullptr) {
  return reinterpret_cast<HTREEITEM>(send(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(item)));
}

// One tree item as the user sees it.
struct SeenItem {
  std::string text;
  int image;
  int level;
  bool expanded;
  int row;
  bool operator==(const SeenItem& o) const {
    return text == o.text && image == o.image && level == o.level && expanded == o.expanded && row == o.row;
  }
};

std::ostream& operator<<(std::ostream& out, const SeenItem& item) {
  return out << item.text << " image " << item.image << " level " << item.level
             << (item.expanded ? " expanded" : "") << " row " << item.row;
}

struct SeenTree {
  std::vector<SeenItem> items;  // every item, top to bottom, expanded or not
  int selected = -1;
  int firstVisible = -1;
};

// Reads a tree; `rowOf` gives the row of an item.
template <typename RowOf>
SeenTree seeTree(HWND tree, RowOf rowOf) {
  SeenTree seen;
  std::vector<std::pair<HTREEITEM, int>> stack;
  for (HTREEITEM item = nextItem(tree, TVGN_ROOT); item;) {
    char text[128] = "";
    TVITEMA query{};
    query.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_STATE;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = sizeof text;
    query.stateMask = TVIS_EXPANDED;
    send(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    const int level = static_cast<int>(stack.size());
    seen.items.push_back({text, query.iImage, level, (query.state & TVIS_EXPANDED) != 0, rowOf(item)});
    if (HTREEITEM child = nextItem(tree, TVGN_CHILD, item)) {
      stack.emplace_back(item, level);
      item = child;
      continue;
    }
    item = nextItem(tree, TVGN_NEXT, item);
    while (!item && !stack.empty()) {
      item = nextItem(tree, TVGN_NEXT, stack.back().first);
      stack.pop_back();
    }
  }
  HTREEITEM selected = nextItem(tree, TVGN_CARET);
  seen.selected = selected ? rowOf(selected) : -1;
  HTREEITEM first = nextItem(tree, TVGN_FIRSTVISIBLE);
  seen.firstVisible = first ? rowOf(first) : -1;
  return seen;
}

struct SeenList {
  std::vector<std::string> rows;
  int selected, caret, top;
  bool operator==(const SeenList& o) const {
    return rows == o.rows && selected == o.selected && caret == o.caret && top == o.top;
  }
};

SeenList seeList(HWND list) {
  SeenList seen;
  const int count = static_cast<int>(send(list, LB_GETCOUNT));
  for (int row = 0; row < count; ++row) {
    std::string text(static_cast<size_t>(send(list, LB_GETTEXTLEN, row)) + 1, '\0');
    send(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    seen.rows.push_back(text);
  }
  seen.selected = static_cast<int>(send(list, LB_GETCURSEL));
  seen.caret = static_cast<int>(send(list, LB_GETCARETINDEX));
  seen.top = static_cast<int>(send(list, LB_GETTOPINDEX));
  return seen;
}

int lParamOf(HWND tree, HTREEITEM item) {
  TVITEMA query{};
  query.mask = TVIF_HANDLE | TVIF_PARAM;
  query.hItem = item;
  send(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
  return static_cast<int>(query.lParam);
}

HTREEITEM itemWithLParam(HWND tree, int row) {
  std::vector<HTREEITEM> stack{nextItem(tree, TVGN_ROOT)};
  while (!stack.empty()) {
    HTREEITEM item = stack.back();
    stack.pop_back();
    for (; item; item = nextItem(tree, TVGN_NEXT, item)) {
      if (lParamOf(tree, item) == row) return item;
      stack.push_back(nextItem(tree, TVGN_CHILD, item));
    }
  }
  return nullptr;
}

// The controls filled from scratch: a list box and two trees made by hand
// with the program's classes and styles, on the same window and at the same
// place as the program's views, with the row number in lParam.
class PlainViews {
 public:
  PlainViews(HWND window, const RECT& where, HIMAGELIST images) {
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    list_ = make(window, where, "ListBox",
                 child | WS_GROUP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_HASSTRINGS |
                     LBS_NOINTEGRALHEIGHT);
    for (HWND& tree : trees_) {
      tree = make(window, where, WC_TREEVIEWA,
                  child | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
      send(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    }
  }
  HWND list() const { return list_; }
  HWND tree(int control) const { return trees_[control == kGroupTree ? 0 : 1]; }

  void fillList(const std::vector<std::string>& rows) {
    send(list_, LB_RESETCONTENT);
    for (const std::string& row : rows) send(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  void fillTree(int control, const std::vector<MemoryGui::TreeItem>& items) {
    HWND tree = this->tree(control);
    send(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    std::vector<HTREEITEM> handles;
    for (size_t row = 0; row < items.size(); ++row) {
      TVINSERTSTRUCTA insert{};
      insert.hParent = items[row].parent < 0 ? TVI_ROOT : handles[static_cast<size_t>(items[row].parent)];
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
      insert.item.pszText = const_cast<char*>(items[row].text.c_str());
      insert.item.iImage = insert.item.iSelectedImage = items[row].image;
      insert.item.lParam = static_cast<LPARAM>(row);
      handles.push_back(reinterpret_cast<HTREEITEM>(send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert))));
    }
  }
  // "Alles Ausklappen" / "Alles Einklappen" as plain messages.
  void walk(int control, UINT action) {
    HWND tree = this->tree(control);
    HTREEITEM first = nextItem(tree, TVGN_ROOT);
    if (!first) return;
    for (HTREEITEM item = first; item; item = nextItem(tree, TVGN_NEXTVISIBLE, item))
      send(tree, TVM_EXPAND, action, reinterpret_cast<LPARAM>(item));
    send(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(first));
  }

 private:
  static HWND make(HWND window, const RECT& where, const char* className, DWORD style) {
    HWND made = CreateWindowExA(WS_EX_CLIENTEDGE, className, "", style, where.left, where.top,
                                where.right - where.left, where.bottom - where.top, window, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    send(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    return made;
  }
  HWND list_ = nullptr;
  HWND trees_[2] = {};
};

class ViewsSamenessTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(gui.setTreeImages(decodeTreeImages()));
    createMainControls(program);
    memoryGui.openMainWindow("Quellkiste", kMainMinWidth, kMainMinHeight);
    createMainControls(reference);
    RECT where{};
    GetWindowRect(control(kFolderTree), &where);
    MapWindowPoints(nullptr, window(1), reinterpret_cast<POINT*>(&where), 2);
    auto images = reinterpret_cast<HIMAGELIST>(send(control(kFolderTree), TVM_GETIMAGELIST, TVSIL_NORMAL));
    plain = std::make_unique<PlainViews>(window(1), where, images);
    for (int view : {kNameList, kGroupTree, kFolderTree}) gui.showControl(view, true);
  }

  // The plain controls cleared and filled with the rows the rebuild of the
  // twin program gave in memory.
  void refillPlainViews() {
    plain->fillList(memoryGui.control(kNameList)->rows);
    for (int tree : {kGroupTree, kFolderTree}) {
      plain->fillTree(tree, memoryGui.control(tree)->items);
      if (program.options.opt_treeexpand == 1) plain->walk(tree, TVE_EXPAND);
    }
  }

  // A change made the same way to the program and to its twin in memory
  // (whose catalog is the same list in the same order), ending in the
  // program's rebuild; then the plain controls are filled afresh.
  template <typename Change>
  void changeBoth(Change change) {
    for (Program* each : {&program, &reference}) change(*each);
    refillPlainViews();
  }

  void rebuild() {
    changeBoth([](Program& p) { rebuildViews(p); });
  }

  // Where two trees differ first, in words.
  static std::string difference(const SeenTree& shown, const SeenTree& expected) {
    std::ostringstream out;
    const size_t common = std::min(shown.items.size(), expected.items.size());
    size_t at = 0;
    while (at < common && shown.items[at] == expected.items[at]) ++at;
    if (at < common) out << "item " << at << " is " << shown.items[at] << ", fresh: " << expected.items[at] << "; ";
    if (shown.items.size() != expected.items.size())
      out << shown.items.size() << " items, fresh: " << expected.items.size() << "; ";
    out << "selected " << shown.selected << ", fresh: " << expected.selected << "; first visible "
        << shown.firstVisible << ", fresh: " << expected.firstVisible;
    return out.str();
  }

  // Every control of the program against its plain twin, after the program
  // waited for the next event, as it does after every action.
  void expectSameViews(const std::string& after) {
    SCOPED_TRACE(after);
    eventsSoFar();
    EXPECT_TRUE(seeList(control(kNameList)) == seeList(plain->list())) << "name list";
    for (int tree : {kGroupTree, kFolderTree}) {
      HWND real = control(tree);
      const SeenTree shown = seeTree(real, [&](HTREEITEM item) { return gui.treeRowOfItem(tree, item); });
      HWND twin = plain->tree(tree);
      const SeenTree expected = seeTree(twin, [&](HTREEITEM item) { return lParamOf(twin, item); });
      EXPECT_TRUE(shown.items == expected.items && shown.selected == expected.selected &&
                  shown.firstVisible == expected.firstVisible)
          << "tree " << tree << ": " << difference(shown, expected);
      expectModelAnswersAsTheControl(tree);
    }
  }

  // The walk the program asks for (next visible row, expanded) answered by
  // the platform against the control's own answers.
  void expectModelAnswersAsTheControl(int tree) {
    HWND real = control(tree);
    std::vector<int> fromModel, fromControl;
    for (int row = gui.firstRootRow(tree); row >= 0; row = gui.nextVisibleRow(tree, row)) fromModel.push_back(row);
    for (HTREEITEM item = nextItem(real, TVGN_ROOT); item; item = nextItem(real, TVGN_NEXTVISIBLE, item))
      fromControl.push_back(gui.treeRowOfItem(tree, item));
    EXPECT_EQ(fromModel, fromControl) << "visible rows of tree " << tree;
    for (const SeenItem& item : seeTree(real, [&](HTREEITEM i) { return gui.treeRowOfItem(tree, i); }).items)
      EXPECT_EQ(gui.treeRowExpanded(tree, item.row), item.expanded) << "tree " << tree << " row " << item.row;
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // The position of a random entry, -1 when there is none.
  int randomEntry() {
    const int count = static_cast<int>(program.catalog.entries.elements().size());
    return count == 0 ? -1 : pick(0, count - 1);
  }
  static CatalogEntry& entryAt(Program& p, int at) {
    return p.catalog.entries.elements()[static_cast<size_t>(at)];
  }

  // One random action, done on the program and, by plain messages, on the
  // twins; returns what it was.
  std::string act() {
    const int groups = static_cast<int>(program.catalog.groups.elements().size());
    const int at = randomEntry();
    switch (pick(0, 9)) {
      case 0:  // "Löschen"
        if (at < 0) return "nothing to delete";
        changeBoth([&](Program& p) {
          p.catalog.selectedEntryIndex = entryAt(p, at).entryIndex;
          deleteSelectedEntry(p);
        });
        return "delete";
      case 1: {  // an edit: new name, new place or both
        if (at < 0) return "nothing to edit";
        const std::string name = pick(0, 1) ? "neu" + std::to_string(pick(0, 9)) + ".c" : "";
        const std::string folder = pick(0, 1) ? ".\\d" + std::to_string(pick(0, 2)) + "\\neu\\" : "";
        changeBoth([&](Program& p) {
          CatalogEntry& entry = entryAt(p, at);
          if (!name.empty()) entry.name = name;
          if (!folder.empty()) entry.location = folder + entry.name;
          rebuildViews(p);
        });
        return "edit";
      }
      case 2: {  // an add
        const std::string name = "datei" + std::to_string(pick(0, 20)) + ".c";
        const std::string location = ".\\d" + std::to_string(pick(0, 2)) + "\\" + name;
        const int group = groups == 0 ? -1 : pick(-1, groups - 1);
        changeBoth([&](Program& p) {
          CatalogEntry& entry = addEntry(p.catalog);
          entry.name = name;
          entry.location = location;
          entry.groupId = group;
          rebuildViews(p);
        });
        return "add";
      }
      case 3: {  // a group assignment from the menu
        if (at < 0) return "nothing to assign";
        const int item = pick(0, groups);
        changeBoth([&](Program& p) {
          p.catalog.selectedEntryIndex = entryAt(p, at).entryIndex;
          assignGroupFromMenu(p, item);
        });
        return "assign group";
      }
      case 4:
        changeBoth([](Program& p) {
          p.options.opt_treeexpand = 1 - p.options.opt_treeexpand;
          rebuildViews(p);
        });
        return "opt_treeexpand " + std::to_string(program.options.opt_treeexpand);
      case 5: {
        const int tree = pick(0, 1) ? kGroupTree : kFolderTree;
        const bool expand = pick(0, 1);
        if (expand) expandAllItems(program, tree);
        else collapseAllItems(program, tree);
        plain->walk(tree, expand ? TVE_EXPAND : TVE_COLLAPSE);
        return expand ? "expand all" : "collapse all";
      }
      case 6:
        return userKey(pick(0, 2) == 0 ? VK_SUBTRACT : VK_ADD);
      case 7:
        return userKey(VK_MULTIPLY);
      case 8: {  // an entry chosen in a view shows in all three
        if (at < 0) return "nothing to choose";
        const int32_t entryIndex = entryAt(program, at).entryIndex;
        program.catalog.selectedEntryIndex = entryIndex;
        selectEntryInViews(program);
        selectTwins(entryIndex);
        return "choose an entry";
      }
      default:
        changeBoth([](Program& p) {
          p.options.opt_ungroupnode = 1 - p.options.opt_ungroupnode;
          rebuildViews(p);
        });
        return "opt_ungroupnode " + std::to_string(program.options.opt_ungroupnode);
    }
  }

  void selectTwins(int32_t entryIndex) {
    for (int tree : {kFolderTree, kGroupTree}) {
      const Catalog& links = reference.catalog;
      for (const ViewLink& link : (tree == kFolderTree ? links.folderTreeLinks : links.groupTreeLinks).elements()) {
        if (link.entryIndex != entryIndex) continue;
        send(plain->tree(tree), TVM_SELECTITEM, TVGN_CARET,
             reinterpret_cast<LPARAM>(itemWithLParam(plain->tree(tree), link.row)));
        break;
      }
    }
    for (const ViewLink& link : reference.catalog.listLinks.elements()) {
      if (link.entryIndex != entryIndex) continue;
      send(plain->list(), LB_SETCURSEL, static_cast<WPARAM>(link.row));
      break;
    }
  }

  // The user selects a row of a tree and presses a key that expands or
  // collapses it (the control reports that as TVN_ITEMEXPANDED).
  std::string userKey(WPARAM key) {
    const int tree = pick(0, 1) ? kGroupTree : kFolderTree;
    const int rows = gui.rowCount(tree);
    if (rows == 0) return "empty tree";
    const int row = pick(0, rows - 1);
    gui.selectRow(tree, row);
    send(control(tree), WM_KEYDOWN, key, 0);
    HWND twin = plain->tree(tree);
    send(twin, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemWithLParam(twin, row)));
    send(twin, WM_KEYDOWN, key, 0);
    return "key " + std::to_string(key) + " on row " + std::to_string(row) + " of tree " + std::to_string(tree);
  }

  std::unique_ptr<System> system = makeSystem();
  Program program{gui, *system};
  MemoryGui memoryGui;
  Program reference{memoryGui, *system};
  std::unique_ptr<PlainViews> plain;
  std::mt19937 random;
};

TEST_F(ViewsSamenessTest, EveryActionLeavesTheViewsAsAFreshFillWould) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("catalog " + std::to_string(seed));
    random.seed(seed);
    program.catalog = Catalog{};
    fillRandomCatalog(random, program.catalog);
    reference.catalog = program.catalog;
    program.options.opt_treeexpand = pick(0, 1);
    program.options.opt_ungroupnode = pick(0, 1);
    reference.options = program.options;
    rebuild();
    expectSameViews("start");
    std::string done = "start";
    for (int step = 0; step < 30 && !HasFailure(); ++step) {
      done += ", " + act();
      expectSameViews(done);
    }
  }
}

}  // namespace
}  // namespace qk::test
