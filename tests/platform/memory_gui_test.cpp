/*
 * Tests what the in-memory GUI records beyond the shared contract: which tree rows count as
 * visible and where a control scrolled to, the order of queued events, the log of window calls,
 * popup menus kept as snapshots with a scripted choice, modal file dialogs and message boxes, the
 * session-end handler, and overlay drawing. The fixture opens main window 1 with a list box and a
 * tree view in it. Tests that count events drain the size event from opening first. Scripted
 * answers such as menu choices, file choices and text sizes are set before the call that uses
 * them.
 */
#include "platform/memory/memory_gui.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qk {
namespace {

// The list box is created before the tree, so creationOrder starts with 2, then 9.
constexpr int kTree = 9;
constexpr int kList = 2;

class MemoryGuiTest : public ::testing::Test {
 protected:
  MemoryGuiTest() {
    gui.openMainWindow("Quellkiste", 520, 440);
    gui.createControl(1, kList, ControlKind::ListBox, {15, 30, 280, 375}, "");
    gui.createControl(1, kTree, ControlKind::TreeView, {15, 20, 280, 375}, "");
  }

  // Each level becomes one tree row with text "item" plus its index and image 1, appended in
  // order.
  void appendLevels(const std::vector<int>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
      gui.appendTreeItem(kTree, "item" + std::to_string(i), 1, levels[i]);
    }
  }

  // Removes at least the size event queued by openMainWindow, so pendingEvents can be checked from
  // zero.
  void drainEvents() {
    while (gui.pendingEvents() > 0) gui.waitEvent();
  }

  MemoryGui gui;
};

// --- What only the in-memory GUI shows (the rest is the contract of gui.h) ---

// Rows: 0 a; 1 a/b; 2 a/b/c; 3 a/d; 4 e; 5 e/f.
const std::vector<int> kSampleLevels = {0, 1, 2, 1, 0, 1};

// Only top-level rows start visible: row 1 (a/b) is hidden and row 4 (e) shown. Selecting row 2
// (a/b/c) makes it visible and sets scrolledTo to 2, while row 5 (e/f) stays hidden until
// ensureRowVisible(5). Row 6 does not exist and the empty list has no row 0, so both report false.
TEST_F(MemoryGuiTest, RecordsWhichRowsAreVisibleAndWhereAControlScrolledTo) {
  appendLevels(kSampleLevels);
  EXPECT_FALSE(gui.rowVisible(kTree, 1));
  EXPECT_TRUE(gui.rowVisible(kTree, 4));
  EXPECT_EQ(gui.control(kTree)->scrolledTo, -1);
  gui.selectRow(kTree, 2);
  EXPECT_TRUE(gui.rowVisible(kTree, 2));
  EXPECT_FALSE(gui.rowVisible(kTree, 5));
  EXPECT_EQ(gui.control(kTree)->scrolledTo, 2);
  gui.ensureRowVisible(kTree, 5);
  EXPECT_TRUE(gui.rowVisible(kTree, 5));
  EXPECT_EQ(gui.control(kTree)->scrolledTo, 5);
  EXPECT_FALSE(gui.rowVisible(kTree, 6));
  EXPECT_FALSE(gui.rowVisible(kList, 0));
  // Clearing the rows also resets scrolledTo to -1, the value before anything was scrolled to.
  gui.clearRows(kTree);
  EXPECT_EQ(gui.control(kTree)->scrolledTo, -1);

  gui.insertRow(kList, 0, "a");
  gui.insertRow(kList, 1, "b");
  // A list box records scrolledTo on selection as a tree does.
  gui.selectRow(kList, 1);
  EXPECT_EQ(gui.control(kList)->scrolledTo, 1);
}

// userSelects changes the selection without queuing an event; on a drop-down list the text becomes
// the chosen row's text, and on a list an out-of-range row such as 3 leaves no row selected (-1).
TEST_F(MemoryGuiTest, UserSelectsARowWithoutAnEvent) {
  drainEvents();
  gui.createControl(1, 20, ControlKind::DropDownList, {0, 0, 100, 20}, "");
  gui.insertRow(20, 0, "eins");
  gui.insertRow(20, 1, "zwei");
  gui.userSelects(20, 1);
  EXPECT_EQ(gui.text(20), "zwei");
  gui.insertRow(kList, 0, "a");
  gui.userSelects(kList, 0);
  EXPECT_EQ(gui.selectedRow(kList), 0);
  gui.userSelects(kList, 3);
  EXPECT_EQ(gui.selectedRow(kList), -1);
  EXPECT_EQ(gui.pendingEvents(), 0u);
}

// --- Windows and events ------------------------------------------------------------

TEST(MemoryGuiWindows, OpeningAWindowQueuesItsSizeEvent) {
  MemoryGui gui;
  // Opening queues exactly one event, the size event of window 1, and makes window 1 active.
  ASSERT_TRUE(gui.openMainWindow("Quellkiste", 520, 440));
  ASSERT_EQ(gui.pendingEvents(), 1u);
  Event event = gui.waitEvent();
  EXPECT_EQ(event.kind, kEventSize);
  EXPECT_EQ(event.window, 1);
  EXPECT_EQ(gui.activeWindow(), 1);
}

TEST_F(MemoryGuiTest, EventsComeInOrderThenCloseOfTheMainWindow) {
  drainEvents();
  gui.resizeByUser(1, 300, 200);
  gui.pushControlEvent(kTree, kTreeRightClick);
  gui.pushMenuEvent(64998);
  std::vector<int> kinds;
  // Only three events were queued; the fourth waitEvent, on an empty queue, gives kEventClose, and
  // the last waitEvent below shows it is for window 1.
  for (int i = 0; i < 4; ++i) kinds.push_back(gui.waitEvent().kind);
  EXPECT_EQ(kinds, (std::vector<int>{kEventSize, kEventControl, kEventMenu, kEventClose}));
  // resizeByUser also changes the recorded client size.
  EXPECT_EQ(gui.clientSize(1).width, 300);
  gui.pushControlEvent(kTree, kTreeRightClick);
  Event control = gui.waitEvent();
  EXPECT_EQ(control.window, 1);
  EXPECT_EQ(control.control, kTree);
  EXPECT_EQ(control.type, kTreeRightClick);
  EXPECT_EQ(gui.waitEvent().window, 1);
}

TEST(MemoryGuiWindows, WindowCreationCanBeMadeToFail) {
  MemoryGui gui;
  // With window creation off, both window kinds fail, and because window 1 never exists,
  // createControl on it fails too.
  gui.canCreateWindows = false;
  EXPECT_FALSE(gui.openMainWindow("Quellkiste", 520, 440));
  EXPECT_FALSE(gui.openDialogWindow(2, "Neu", 300, 200, 1));
  EXPECT_FALSE(gui.hasWindow(1));
  EXPECT_FALSE(gui.createControl(1, 5, ControlKind::PushButton, {}, "x"));
}

// The outer rectangle is wider than the requested client width and is centred on the desktop by
// halving the free space. A 1000 by 900 request is clamped to the 640 by 480 desktop and placed at
// 0,0. The newest dialog becomes the active window.
TEST_F(MemoryGuiTest, DialogIsCentredWithItsOuterSizeLimitedToTheDesktop) {
  gui.setDesktopSize({640, 480});
  ASSERT_TRUE(gui.openDialogWindow(4, "Gruppen", 200, 100, 0));
  const MemoryGui::Window* small = gui.window(4);
  EXPECT_TRUE(small->dialog);
  EXPECT_EQ(small->owner, 0);
  EXPECT_GT(small->outer.width, 200);
  EXPECT_EQ(small->outer.left, (640 - small->outer.width) / 2);
  EXPECT_EQ(small->outer.top, (480 - small->outer.height) / 2);
  ASSERT_TRUE(gui.openDialogWindow(5, "Optionen", 1000, 900, 0));
  EXPECT_EQ(gui.window(5)->outer, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(gui.activeWindow(), 5);
}

TEST_F(MemoryGuiTest, DestroyWindowRemovesItsControlsOnly) {
  gui.openDialogWindow(2, "Neu", 300, 200, 1);
  gui.createControl(2, 101, ControlKind::SingleLineEdit, {}, "");
  gui.focusControl(101);
  // Destroying dialog 2 removes its control 101 from the controls and from creationOrder, clears
  // the focus that was on 101 and leaves no window active. Ids 2 and 101 can then be used again,
  // and the new 101 goes to the end of creationOrder.
  gui.destroyWindow(2);
  EXPECT_FALSE(gui.hasWindow(2));
  EXPECT_FALSE(gui.hasControl(101));
  EXPECT_TRUE(gui.hasControl(kTree));
  EXPECT_EQ(gui.creationOrder(), (std::vector<int>{kList, kTree}));
  EXPECT_EQ(gui.focusedControl(), 0);
  EXPECT_EQ(gui.activeWindow(), 0) << "only activateWindow makes window 1 active again";
  EXPECT_TRUE(gui.openDialogWindow(2, "Neu", 300, 200, 1));
  EXPECT_TRUE(gui.createControl(2, 101, ControlKind::SingleLineEdit, {}, ""));
  EXPECT_EQ(gui.creationOrder().back(), 101);
}

// Only explicit enable, activate and destroy calls on existing windows are logged; opening logs
// nothing, and the calls on window 2 after it was destroyed are dropped.
TEST_F(MemoryGuiTest, WindowCallsAreRecordedInOrder) {
  using Call = MemoryGui::WindowCall;
  ASSERT_TRUE(gui.openDialogWindow(2, "Neu", 300, 200, 1));
  EXPECT_TRUE(gui.windowCalls().empty()) << "opening activates without a call";
  gui.enableWindow(1, false);
  gui.enableWindow(1, true);
  gui.activateWindow(1);
  gui.destroyWindow(2);
  gui.enableWindow(2, true);
  gui.activateWindow(2);
  gui.destroyWindow(2);
  EXPECT_EQ(gui.windowCalls(), (std::vector<Call>{{Call::Disable, 1},
                                                  {Call::Enable, 1},
                                                  {Call::Activate, 1},
                                                  {Call::Destroy, 2}}))
      << "calls on a window that does not exist are not recorded";

  gui.createPopupMenu(3);
  gui.appendMenuItem(3, 0, "A", false);
  ASSERT_TRUE(gui.openDialogWindow(4, "Gruppen", 200, 100, 0));
  // showPopupMenu activates its owner, window 1, and messageBox disables and enables windows, yet
  // neither adds to the log, which stays at four entries.
  gui.showPopupMenu(3, 1);
  EXPECT_EQ(gui.activeWindow(), 1);
  gui.messageBox("Achtung", "x");
  EXPECT_EQ(gui.windowCalls().size(), 4u) << "the GUI's own activations and disabling";
  std::ostringstream printed;
  // A WindowCall prints as its action in lower case followed by the window id.
  printed << gui.windowCalls()[0] << ", " << gui.windowCalls()[3];
  EXPECT_EQ(printed.str(), "disable 1, destroy 2");
}

// hasBackground starts false; rgb(235, 235, 228) is stored with red in the low byte, giving
// 0xE4EBEB (red EB, green EB, blue E4 from the top down).
TEST_F(MemoryGuiTest, ControlKindAndBackgroundAreRecorded) {
  gui.createControl(1, 4, ControlKind::ReadOnlyMultiLineEdit, {315, 225, 200, 180}, "x");
  EXPECT_FALSE(gui.control(4)->hasBackground);
  gui.setControlBackground(4, rgb(235, 235, 228));
  const MemoryGui::Control* edit = gui.control(4);
  EXPECT_EQ(edit->kind, ControlKind::ReadOnlyMultiLineEdit);
  EXPECT_TRUE(edit->hasBackground);
  EXPECT_EQ(edit->background, 0xE4EBEBu);
}

// --- Menus -----------------------------------------------------------------------------

TEST_F(MemoryGuiTest, ShownMenuIsASnapshotAndAScriptedChoiceBecomesAMenuEvent) {
  drainEvents();
  gui.createPopupMenu(3);
  gui.appendMenuItem(3, 65000, "Gruppe", false);
  gui.appendMenuSeparator(3);
  gui.appendMenuItem(3, 1, "Werkzeug", true);
  gui.greyMenuItem(3, 65000);
  gui.scriptMenuChoice(1);
  // The shown menu copies the items with their greyed, separator and checked flags at that moment,
  // so the item appended afterwards is missing from the snapshot; the scripted choice 1 becomes
  // exactly one kEventMenu.
  gui.showPopupMenu(3, 1);
  gui.appendMenuItem(3, 2, "later", false);

  ASSERT_EQ(gui.shownMenus().size(), 1u);
  const MemoryGui::ShownMenu& shown = gui.shownMenus()[0];
  EXPECT_EQ(shown.menu, 3);
  EXPECT_EQ(shown.owner, 1);
  ASSERT_EQ(shown.items.size(), 3u);
  EXPECT_TRUE(shown.items[0].greyed);
  EXPECT_TRUE(shown.items[1].separator);
  EXPECT_TRUE(shown.items[2].checked);
  EXPECT_EQ(shown.items[2].text, "Werkzeug");

  Event chosen = gui.waitEvent();
  EXPECT_EQ(chosen.kind, kEventMenu);
  EXPECT_EQ(chosen.menuItem, 1);
  EXPECT_EQ(gui.pendingEvents(), 0u);
}

// No event is queued for no script, a greyed item, an id not in the menu, kMenuDismissed, or
// choice 0 when only a separator exists. Every show is still recorded, which gives five snapshots.
TEST_F(MemoryGuiTest, MenuWithoutAClickableChoiceQueuesNothing) {
  drainEvents();
  gui.createPopupMenu(1);
  gui.appendMenuItem(1, 64998, "Alles Ausklappen", false);
  gui.appendMenuItem(1, 64999, "Alles Einklappen", false);
  gui.greyMenuItem(1, 64999);
  gui.showPopupMenu(1, 1);   // nothing scripted: dismissed
  gui.scriptMenuChoice(64999);
  gui.showPopupMenu(1, 1);   // greyed
  gui.scriptMenuChoice(12345);
  gui.showPopupMenu(1, 1);   // not in the menu
  gui.scriptMenuChoice(MemoryGui::kMenuDismissed);
  gui.showPopupMenu(1, 1);
  gui.appendMenuSeparator(1);
  gui.scriptMenuChoice(0);
  gui.showPopupMenu(1, 1);   // a separator is no item
  EXPECT_EQ(gui.shownMenus().size(), 5u);
  EXPECT_EQ(gui.pendingEvents(), 0u);
}

// Id 0 counts as a choice when a real item carries it, even with a separator before it in the
// menu.
TEST_F(MemoryGuiTest, ItemZeroCanBeChosen) {
  drainEvents();
  gui.createPopupMenu(3);
  gui.appendMenuSeparator(3);
  gui.appendMenuItem(3, 0, "[Keine Gruppe]", false);
  gui.scriptMenuChoice(0);
  gui.showPopupMenu(3, 1);
  Event chosen = gui.waitEvent();
  EXPECT_EQ(chosen.kind, kEventMenu);
  EXPECT_EQ(chosen.menuItem, 0);
}

// --- Modal helpers -----------------------------------------------------------------------

TEST_F(MemoryGuiTest, FileChoicesAreAnsweredInScriptedOrderThenCancelled) {
  // Scripted answers are handed out in order; once they run out, the dialog returns an empty
  // string like a cancel. Each call records its title and filter.
  gui.scriptFileChoice("C:\\a.c");
  gui.scriptFileChoice("");
  // The filter contains embedded NUL characters, so its length of 13 is given explicitly.
  const std::string filter("C (*.c)\0*.c\0\0", 13);
  EXPECT_EQ(gui.chooseFileToOpen("Quellcode", filter), "C:\\a.c");
  EXPECT_EQ(gui.chooseFileToOpen("Quellcode", filter), "");
  EXPECT_EQ(gui.chooseFileToOpen("Quellcode", filter), "");
  ASSERT_EQ(gui.fileDialogs().size(), 3u);
  EXPECT_EQ(gui.fileDialogs()[0].title, "Quellcode");
  EXPECT_EQ(gui.fileDialogs()[0].filter, filter);
}

// endSession with no handler changes nothing. onSessionEnd keeps only the last handler, so "first"
// never runs. endSessionDuringNextModal ends the session inside the next modal, which then returns
// an empty string despite the scripted file. Ending the session again runs the handler no more.
TEST_F(MemoryGuiTest, SessionEndRunsTheLastHandlerOnceAlsoInsideAModalBox) {
  int first = 0;
  int runs = 0;
  gui.endSession();  // no handler yet: nothing happens, and it can still end later
  EXPECT_FALSE(gui.sessionEnded());
  gui.onSessionEnd([&] { ++first; });
  gui.onSessionEnd([&] { ++runs; });
  gui.scriptFileChoice("C:\\a.c");
  gui.endSessionDuringNextModal();
  EXPECT_EQ(gui.chooseFileToOpen("Quellcode", std::string("\0\0", 2)), "")
      << "the dialog gives no answer once the session has ended";
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(gui.sessionEnded());
  gui.endSession();
  gui.endSessionDuringNextModal();
  gui.messageBox("Achtung", "x");
  EXPECT_EQ(runs, 1);
}

// The message box is owned by active window 2 and disables only windows that were enabled, here 2
// but not the already disabled 1, then enables them again. After 2 is destroyed no window is
// active, so the file dialog has owner 0 and disables only window 1.
TEST_F(MemoryGuiTest, ModalBoxesDisableEnabledWindowsOnlyWhileTheyAreUp) {
  gui.openDialogWindow(2, "Neu", 300, 200, 1);
  gui.enableWindow(1, false);
  gui.messageBox("Achtung", "Eine Datei ist ein notwendiges \xDC" "bel.");
  ASSERT_EQ(gui.messages().size(), 1u);
  EXPECT_EQ(gui.messages()[0].title, "Achtung");
  EXPECT_EQ(gui.messages()[0].owner, 2);
  EXPECT_EQ(gui.messages()[0].disabledWindows, (std::vector<int>{2}));
  EXPECT_TRUE(gui.isWindowEnabled(2));
  EXPECT_FALSE(gui.isWindowEnabled(1));

  gui.destroyWindow(2);
  gui.enableWindow(1, true);
  gui.chooseFileToOpen("t", "f");
  EXPECT_EQ(gui.fileDialogs()[0].owner, 0) << "no active window: no owner";
  EXPECT_EQ(gui.fileDialogs()[0].disabledWindows, (std::vector<int>{1}));
  EXPECT_TRUE(gui.isWindowEnabled(1));
}

// --- Overlay ---------------------------------------------------------------------------------

TEST_F(MemoryGuiTest, OverlayRecordsItsDrawingAndItsFont) {
  // A scripted size replaces the measurement of that exact string; the unscripted "abc" measures
  // 24 by 16.
  gui.scriptTextSize("lang", {890, 18});
  // beginOverlay creates one live font, and endOverlay releases it; drawing after endOverlay is
  // not recorded, so only two painted entries remain.
  ASSERT_TRUE(gui.beginOverlay(1, "Courier New", 12));
  EXPECT_EQ(gui.fontsAlive(), 1);
  EXPECT_EQ(gui.measureText("lang").width, 890);
  EXPECT_EQ(gui.measureText("abc").width, 24);
  EXPECT_EQ(gui.measureText("abc").height, 16);
  gui.fillRectangle(195, 323, 1095, 665, 0);
  gui.drawText(200, 323, "Zeile", rgb(244, 101, 11));
  gui.endOverlay();
  EXPECT_EQ(gui.fontsAlive(), 0);
  EXPECT_FALSE(gui.overlayOpen());
  gui.drawText(0, 0, "after", 0);

  ASSERT_EQ(gui.overlays().size(), 1u);
  EXPECT_EQ(gui.overlays()[0].fontName, "Courier New");
  EXPECT_EQ(gui.overlays()[0].points, 12);
  ASSERT_EQ(gui.painted().size(), 2u);
  EXPECT_EQ(gui.painted()[0].kind, MemoryGui::Painted::Rectangle);
  EXPECT_EQ(gui.painted()[0].right, 1095);
  EXPECT_EQ(gui.painted()[0].bottom, 665);
  EXPECT_EQ(gui.painted()[1].text, "Zeile");
  // rgb(244, 101, 11) packs red into the low byte: F4, 65 and 0B make 0x000B65F4.
  EXPECT_EQ(gui.painted()[1].colour, 0x000B65F4u);
}

TEST_F(MemoryGuiTest, OverlayWithoutDeviceContextPaintsNothing) {
  // Without a device context the overlay fails, drawing is not recorded and no font stays alive;
  // the desktop size, never set here, is 1280 by 1024.
  gui.canPaint = false;
  EXPECT_FALSE(gui.beginOverlay(1, "Courier New", 12));
  gui.fillRectangle(0, 0, 1, 1, 0);
  EXPECT_TRUE(gui.painted().empty());
  EXPECT_EQ(gui.fontsAlive(), 0);
  EXPECT_EQ(gui.desktopSize().width, 1280);
  EXPECT_EQ(gui.desktopSize().height, 1024);
}

}  // namespace
}  // namespace qk
