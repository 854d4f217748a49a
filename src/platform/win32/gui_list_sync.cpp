// How a list box catches up with the rows the program gave it: an empty
// control gets every row, a filled one only the difference (rows removed,
// rows inserted, a changed row replaced), and after the program cleared and
// refilled the rows, the control is left as a fresh fill leaves it: nothing
// selected, the first row at the top.
#include "platform/row_diff.h"
#include "platform/win32/gui_state.h"

namespace qk {
namespace {

// Beyond this many removed and inserted rows, emptying the list and filling
// it again costs less.
constexpr int kMaxChangedRows = 2000;

// Room the list reserves per row before it is filled (LB_INITSTORAGE).
constexpr int kBytesPerRow = 32;

LRESULT send(const ControlState& list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(list.hwnd, message, wParam, lParam);
}

void fillEmptyList(const ControlState& list) {
  const std::vector<std::string>& rows = list.list.rows;
  if (rows.empty()) return;
  send(list, LB_INITSTORAGE, rows.size(), static_cast<LPARAM>(rows.size()) * kBytesPerRow);
  for (const std::string& row : rows) send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

std::vector<PlanRow> planRows(const std::vector<std::string>& rows) {
  std::vector<PlanRow> planned;
  planned.reserve(rows.size());
  for (const std::string& row : rows) planned.push_back({row, 0, -1});
  return planned;
}

// Removals from the last row up, then insertions from the first row down,
// each at its new position; a row whose text changed is replaced.
void applyPlan(const ControlState& list, const RowPlan& plan) {
  const std::vector<std::string>& before = list.list.shownRows;
  const std::vector<std::string>& after = list.list.rows;
  for (size_t b = before.size(); b-- > 0;) {
    const int a = plan.afterOfBefore[b];
    if (a < 0 || !sameText(before[b], after[static_cast<size_t>(a)])) send(list, LB_DELETESTRING, b);
  }
  for (size_t a = 0; a < after.size(); ++a) {
    const int b = plan.beforeOfAfter[a];
    if (b < 0 || !sameText(before[static_cast<size_t>(b)], after[a]))
      send(list, LB_INSERTSTRING, a, reinterpret_cast<LPARAM>(after[a].c_str()));
  }
}

void catchUpWithRows(const ControlState& list) {
  const ListModel& model = list.list;
  if (model.shownRows.empty()) {
    fillEmptyList(list);
  } else if (model.rows.empty()) {
    send(list, LB_RESETCONTENT);
  } else {
    const RowPlan plan = planRowChanges(planRows(model.shownRows), planRows(model.rows), kMaxChangedRows);
    if (plan.refill) {
      send(list, LB_RESETCONTENT);
      fillEmptyList(list);
    } else {
      applyPlan(list, plan);
    }
  }
}

}  // namespace

void Win32Gui::State::settleList(ControlState& list) {
  ListModel& model = list.list;
  if (!model.changed) return;
  const bool refreshing = model.refilled && !model.shownRows.empty();
  const bool hidden = !(GetWindowLongA(list.hwnd, GWL_STYLE) & WS_VISIBLE);
  send(list, WM_SETREDRAW, FALSE);
  catchUpWithRows(list);
  if (refreshing) {
    send(list, LB_SETCURSEL, static_cast<WPARAM>(-1));
    send(list, LB_SETCARETINDEX, 0, FALSE);
    send(list, LB_SETTOPINDEX, 0);
  }
  model.shownRows.clear();
  model.changed = false;
  model.refilled = false;
  // Turning redrawing back on may set WS_VISIBLE (DefWindowProc does); a
  // view hidden by the program stays hidden.
  send(list, WM_SETREDRAW, TRUE);
  if (hidden) ShowWindow(list.hwnd, SW_HIDE);
  InvalidateRect(list.hwnd, nullptr, TRUE);
}

void Win32Gui::State::settleAllViews() {
  for (auto& entry : controls) {
    if (entry.second.kind == ControlKind::TreeView) settleTree(entry.second);
    if (entry.second.kind == ControlKind::ListBox) settleList(entry.second);
  }
}

}  // namespace qk
