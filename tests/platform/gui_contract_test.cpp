// The contract of gui.h on MemoryGui, natively. The Windows build runs the
// same cases on the real controls (tests/win32/gui_contract_test.cpp).
#include "platform/gui_contract_cases.h"

#include "platform/memory/memory_gui.h"

namespace qk::test {
namespace {

class MemoryHarness : public GuiContractHarness {
 public:
  MemoryHarness() {
    gui_.openMainWindow("Quellkiste Test", 520, 440);
    // Opening the main window queued a size event; draining it here lets every contract case start
    // with no pending events.
    eventsSoFar();
  }

  Gui& gui() override { return gui_; }

  void clickRow(int control, int row) override { gui_.userClicksRow(control, row); }
  void doubleClickRow(int control, int row) override { gui_.userDoubleClicksRow(control, row); }
  void rightClickRow(int control, int row) override { gui_.userRightClicksRow(control, row); }
  void clickButton(int control) override { gui_.userClicksButton(control); }
  void clickTab(int control, int tab) override { gui_.userClicksTab(control, tab); }
  void chooseFromPopupMenu(int menu, int owner, int item) override {
    // The choice is scripted before showPopupMenu runs, because the menu takes its answer when it
    // is shown; kCloseMenu is turned into a dismissal, so no menu event is queued for it.
    gui_.scriptMenuChoice(item == kCloseMenu ? MemoryGui::kMenuDismissed : item);
    gui_.showPopupMenu(menu, owner);
  }
  void focus(int control) override { gui_.focusControl(control); }
  void pressTab(bool backward) override { gui_.pressTab(backward); }
  // Calls waitEvent only while pendingEvents is above zero, so it collects what is queued now and
  // returns an empty vector when nothing is.
  std::vector<Event> eventsSoFar() override {
    std::vector<Event> events;
    while (gui_.pendingEvents() > 0) events.push_back(gui_.waitEvent());
    return events;
  }

  bool windowEnabled(int window) override { return gui_.isWindowEnabled(window); }
  // An unknown window gives an empty title, just as the control queries below give false or an
  // empty Rect for an unknown control.
  std::string windowTitle(int window) override {
    const MemoryGui::Window* found = gui_.window(window);
    return found ? found->title : "";
  }
  bool controlVisible(int control) override {
    const MemoryGui::Control* found = gui_.control(control);
    return found && found->visible;
  }
  bool controlEnabled(int control) override {
    const MemoryGui::Control* found = gui_.control(control);
    return found && found->enabled;
  }
  Rect controlRect(int control) override {
    const MemoryGui::Control* found = gui_.control(control);
    return found ? found->rect : Rect{};
  }
  // Tree views keep their rows as TreeItem entries in items, and every other kind keeps plain
  // strings in rows; an unknown control, a negative row or a row past the end gives an empty
  // string.
  std::string rowText(int control, int row) override {
    const MemoryGui::Control* found = gui_.control(control);
    if (!found || row < 0) return {};
    if (found->kind == ControlKind::TreeView)
      return static_cast<size_t>(row) < found->items.size() ? found->items[row].text : "";
    return static_cast<size_t>(row) < found->rows.size() ? found->rows[row] : "";
  }
  int treeParent(int control, int row) override { return item(control, row).parent; }
  int treeNextSibling(int control, int row) override { return item(control, row).nextSibling; }
  int treeLevel(int control, int row) override { return item(control, row).level; }
  int treeImage(int control, int row) override { return item(control, row).image; }
  bool rowExpanded(int control, int row) override { return item(control, row).expanded; }
  int focusedControl() override { return gui_.focusedControl(); }
  // Separators are reported with id 0 and empty text whatever they store, so only their flags
  // reach the result.
  std::vector<SeenMenuItem> menuItems(int menu) override {
    std::vector<SeenMenuItem> seen;
    if (const std::vector<MemoryGui::MenuItem>* items = gui_.menu(menu)) {
      for (const MemoryGui::MenuItem& item : *items)
        seen.push_back({item.separator ? 0 : item.id, item.separator ? "" : item.text,
                        item.separator, item.checked, item.greyed});
    }
    return seen;
  }

 private:
  // Returns a copy of the item, or a value-initialised TreeItem when the control is absent or the
  // row is out of range; the tree getters above then read its default fields.
  MemoryGui::TreeItem item(int control, int row) {
    const MemoryGui::Control* found = gui_.control(control);
    if (!found || row < 0 || static_cast<size_t>(row) >= found->items.size()) return {};
    return found->items[row];
  }
  MemoryGui gui_;
};

// Registers the contract suite under the name "MemoryGui"; each call of the factory builds a new
// MemoryHarness.
INSTANTIATE_TEST_SUITE_P(Memory, GuiContract,
                         ::testing::Values(GuiUnderTest{"MemoryGui",
                                                        [] {
                                                          return std::unique_ptr<GuiContractHarness>(
                                                              new MemoryHarness);
                                                        }}),
                         guiName);

}  // namespace
}  // namespace qk::test
