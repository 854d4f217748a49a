#include "platform/row_diff.h"

#include <algorithm>
#include <utility>

namespace qk {
namespace {

std::vector<int> levelsOf(const std::vector<PlanRow>& rows) {
  std::vector<int> levels(rows.size(), 0);
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows[row].parent >= 0) levels[row] = levels[static_cast<size_t>(rows[row].parent)] + 1;
  return levels;
}

class Comparison {
 public:
  Comparison(const std::vector<PlanRow>& before, const std::vector<PlanRow>& after)
      : before_(before), after_(after), beforeLevels_(levelsOf(before)), afterLevels_(levelsOf(after)) {}

  bool same(int b, int a) const {
    const PlanRow& old = before_[static_cast<size_t>(b)];
    const PlanRow& now = after_[static_cast<size_t>(a)];
    return beforeLevels_[static_cast<size_t>(b)] == afterLevels_[static_cast<size_t>(a)] &&
           old.image == now.image && old.text == now.text;
  }
  int beforeLevel(int b) const { return beforeLevels_[static_cast<size_t>(b)]; }
  int afterLevel(int a) const { return afterLevels_[static_cast<size_t>(a)]; }

 private:
  const std::vector<PlanRow>& before_;
  const std::vector<PlanRow>& after_;
  std::vector<int> beforeLevels_;
  std::vector<int> afterLevels_;
};

// The longest common subsequence of before[from, beforeEnd) and
// after[from, afterEnd) by Myers' greedy walk over the edit graph, as pairs
// (before row, after row) in order. False when it needs more than
// `maxEdits` removals and insertions. The furthest points of every round
// are kept to walk back the path, so memory grows with the square of the
// edits.
bool matchMiddle(const Comparison& rows, int from, int beforeEnd, int afterEnd, int maxEdits,
                 std::vector<std::pair<int, int>>& matches) {
  const int n = beforeEnd - from;
  const int m = afterEnd - from;
  const int limit = std::min(n + m, maxEdits);
  std::vector<int> furthest(static_cast<size_t>(2 * limit + 3), 0);
  const int offset = limit + 1;
  std::vector<std::vector<int>> rounds;  // round d: furthest x for k = -d .. d
  int edits = -1;
  for (int d = 0; d <= limit && edits < 0; ++d) {
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && furthest[static_cast<size_t>(offset + k - 1)] <
                                         furthest[static_cast<size_t>(offset + k + 1)]))
                  ? furthest[static_cast<size_t>(offset + k + 1)]
                  : furthest[static_cast<size_t>(offset + k - 1)] + 1;
      int y = x - k;
      while (x < n && y < m && rows.same(from + x, from + y)) ++x, ++y;
      furthest[static_cast<size_t>(offset + k)] = x;
      if (x >= n && y >= m) edits = d;
    }
    rounds.emplace_back(furthest.begin() + (offset - d), furthest.begin() + (offset + d + 1));
  }
  if (edits < 0) return false;
  std::vector<std::pair<int, int>> backwards;
  int x = n;
  int y = m;
  for (int d = edits; d > 0; --d) {
    const std::vector<int>& previous = rounds[static_cast<size_t>(d - 1)];
    auto at = [&](int k) { return previous[static_cast<size_t>(k + d - 1)]; };
    const int k = x - y;
    const int previousK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
    const int previousX = at(previousK);
    const int previousY = previousX - previousK;
    // The snake after the edit that left (previousX, previousY).
    const int snakeStartX = previousK == k + 1 ? previousX : previousX + 1;
    while (x > snakeStartX) {
      --x, --y;
      backwards.emplace_back(from + x, from + y);
    }
    x = previousX;
    y = previousY;
  }
  while (x > 0 && y > 0) {
    --x, --y;
    backwards.emplace_back(from + x, from + y);
  }
  matches.insert(matches.end(), backwards.rbegin(), backwards.rend());
  return true;
}

// Between two kept rows, rows that went and rows that came at the same level
// are taken as one row whose text or image changed.
void pairChangedRows(const Comparison& rows, int beforeCount, int afterCount,
                     std::vector<int>& beforeOfAfter, const std::vector<std::pair<int, int>>& matches) {
  int b = 0;
  int a = 0;
  for (size_t next = 0; next <= matches.size(); ++next) {
    const int beforeGapEnd = next < matches.size() ? matches[next].first : beforeCount;
    const int afterGapEnd = next < matches.size() ? matches[next].second : afterCount;
    while (b < beforeGapEnd && a < afterGapEnd) {
      if (rows.beforeLevel(b) == rows.afterLevel(a)) {
        beforeOfAfter[static_cast<size_t>(a)] = b;
        ++b, ++a;
      } else if (rows.beforeLevel(b) > rows.afterLevel(a)) {
        ++b;
      } else {
        ++a;
      }
    }
    b = beforeGapEnd + 1;
    a = afterGapEnd + 1;
  }
}

// A kept row must keep its parent: parents come first, so one pass in row
// order also drops the rows below a parent that was dropped.
void dropRowsThatChangeParent(const std::vector<PlanRow>& before, const std::vector<PlanRow>& after,
                              std::vector<int>& beforeOfAfter) {
  for (size_t a = 0; a < after.size(); ++a) {
    const int b = beforeOfAfter[a];
    if (b < 0) continue;
    const int afterParent = after[a].parent;
    const int beforeParent = before[static_cast<size_t>(b)].parent;
    const bool sameParent = afterParent < 0
                                ? beforeParent < 0
                                : beforeParent >= 0 &&
                                      beforeOfAfter[static_cast<size_t>(afterParent)] == beforeParent;
    if (!sameParent) beforeOfAfter[a] = -1;
  }
}

}  // namespace

RowPlan planRowChanges(const std::vector<PlanRow>& before, const std::vector<PlanRow>& after,
                       int maxChanges) {
  RowPlan plan;
  const Comparison rows(before, after);
  const int beforeCount = static_cast<int>(before.size());
  const int afterCount = static_cast<int>(after.size());
  int prefix = 0;
  while (prefix < beforeCount && prefix < afterCount && rows.same(prefix, prefix)) ++prefix;
  int suffix = 0;
  while (suffix < beforeCount - prefix && suffix < afterCount - prefix &&
         rows.same(beforeCount - 1 - suffix, afterCount - 1 - suffix))
    ++suffix;

  std::vector<std::pair<int, int>> matches;
  matches.reserve(static_cast<size_t>(std::min(beforeCount, afterCount)));
  for (int row = 0; row < prefix; ++row) matches.emplace_back(row, row);
  if (!matchMiddle(rows, prefix, beforeCount - suffix, afterCount - suffix, maxChanges, matches)) {
    plan.refill = true;
    return plan;
  }
  for (int row = suffix; row > 0; --row)
    matches.emplace_back(beforeCount - row, afterCount - row);

  plan.beforeOfAfter.assign(static_cast<size_t>(afterCount), -1);
  for (const auto& match : matches) plan.beforeOfAfter[static_cast<size_t>(match.second)] = match.first;
  pairChangedRows(rows, beforeCount, afterCount, plan.beforeOfAfter, matches);
  dropRowsThatChangeParent(before, after, plan.beforeOfAfter);

  plan.afterOfBefore.assign(static_cast<size_t>(beforeCount), -1);
  for (int a = 0; a < afterCount; ++a) {
    const int b = plan.beforeOfAfter[static_cast<size_t>(a)];
    if (b >= 0) plan.afterOfBefore[static_cast<size_t>(b)] = a;
    else ++plan.inserted;
  }
  plan.removed = beforeCount - (afterCount - plan.inserted);
  if (plan.removed + plan.inserted > maxChanges) {
    plan = RowPlan{};
    plan.refill = true;
  }
  return plan;
}

}  // namespace qk
