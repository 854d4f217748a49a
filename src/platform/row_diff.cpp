#include "platform/row_diff.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace qk {
namespace {

// The rows of one sibling list, in row order.
class Siblings {
 public:
  Siblings(const int* first, size_t count) : first_(first), count_(count) {}
  size_t size() const { return count_; }
  int operator[](size_t k) const { return first_[k]; }
  const int* begin() const { return first_; }
  const int* end() const { return first_ + count_; }

 private:
  const int* first_;
  size_t count_;
};

// The children of every row, all in one array: the children of a row, and
// the top-level rows, lie side by side in row order.
class ChildLists {
 public:
  explicit ChildLists(const std::vector<PlanRow>& rows) : start_(rows.size() + 2, 0), rows_(rows.size()) {
    for (const PlanRow& row : rows) ++start_[slot(row.parent) + 1];
    for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    std::vector<size_t> next(start_.begin(), start_.end() - 1);
    for (size_t row = 0; row < rows.size(); ++row) rows_[next[slot(rows[row].parent)]++] = static_cast<int>(row);
  }
  // The children of a row, or the top-level rows for -1.
  Siblings of(int parent) const {
    const size_t k = slot(parent);
    return Siblings(rows_.data() + start_[k], start_[k + 1] - start_[k]);
  }

 private:
  static size_t slot(int parent) { return static_cast<size_t>(parent + 1); }
  std::vector<size_t> start_;  // by parent row + 1: where its children start in rows_
  std::vector<int> rows_;
};

bool sameRow(const PlanRow& a, const PlanRow& b) { return a.image == b.image && sameText(a.text, b.text); }

// Matches two sibling lists: the rows both have at the start and the end,
// and in between the k-th row of a text in the new list with the k-th row
// of that text in the old one. Where the order must be kept, only the run of
// such pairs in order in both lists that keeps the most rows stays; where
// siblings may change places, every pair does. Pairs (old, new), in the
// order of the new list.
class SiblingMatcher {
 public:
  SiblingMatcher(const std::vector<PlanRow>& before, const std::vector<PlanRow>& after, SiblingOrder order)
      : before_(before), after_(after), order_(order), subtreeSize_(before.size(), 1) {
    for (size_t row = before.size(); row-- > 0;)
      if (before[row].parent >= 0) subtreeSize_[static_cast<size_t>(before[row].parent)] += subtreeSize_[row];
  }

  void match(const Siblings& old, const Siblings& now,
             std::vector<std::pair<int, int>>& pairs) {
    pairs.clear();
    const size_t oldCount = old.size();
    const size_t newCount = now.size();
    size_t prefix = 0;
    while (prefix < oldCount && prefix < newCount && same(old[prefix], now[prefix])) ++prefix;
    size_t suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           same(old[oldCount - 1 - suffix], now[newCount - 1 - suffix]))
      ++suffix;
    for (size_t k = 0; k < prefix; ++k) pairs.emplace_back(old[k], now[k]);
    matchMiddle(old, now, prefix, oldCount - suffix, newCount - suffix, pairs);
    for (size_t k = suffix; k > 0; --k) pairs.emplace_back(old[oldCount - k], now[newCount - k]);
  }

 private:
  bool same(int b, int a) const {
    return sameRow(before_[static_cast<size_t>(b)], after_[static_cast<size_t>(a)]);
  }

  void matchMiddle(const Siblings& old, const Siblings& now, size_t from,
                   size_t oldEnd, size_t newEnd, std::vector<std::pair<int, int>>& pairs) {
    if (from >= oldEnd || from >= newEnd) return;
    std::unordered_map<std::string_view, std::vector<size_t>> oldByText;
    for (size_t k = from; k < oldEnd; ++k)
      oldByText[before_[static_cast<size_t>(old[k])].text].push_back(k);
    std::unordered_map<std::string_view, size_t> seen;
    std::vector<std::pair<size_t, size_t>> candidates;  // (old position, new position), by new
    for (size_t k = from; k < newEnd; ++k) {
      const std::string_view text = after_[static_cast<size_t>(now[k])].text;
      auto found = oldByText.find(text);
      if (found == oldByText.end()) continue;
      const size_t occurrence = seen[text]++;
      if (occurrence < found->second.size() && same(old[found->second[occurrence]], now[k]))
        candidates.emplace_back(found->second[occurrence], k);
    }
    if (order_ == SiblingOrder::MayChange) {
      for (const auto& candidate : candidates) pairs.emplace_back(old[candidate.first], now[candidate.second]);
      return;
    }
    // The run of candidates rising in old positions too that keeps the most
    // rows (each counts with its subtree), by a Fenwick tree over old
    // positions that holds the best run ending at or before each.
    const size_t span = oldEnd - from;
    std::vector<std::pair<long, long>> best(span + 1, {0, -1});  // (rows kept, candidate)
    std::vector<long> kept(candidates.size(), 0);
    std::vector<long> previous(candidates.size(), -1);
    std::pair<long, long> overall{0, -1};
    for (size_t c = 0; c < candidates.size(); ++c) {
      std::pair<long, long> before{0, -1};
      for (size_t i = candidates[c].first - from; i > 0; i -= i & (~i + 1))
        before = std::max(before, best[i]);
      kept[c] = before.first + subtreeSize_[static_cast<size_t>(old[candidates[c].first])];
      previous[c] = before.second;
      const std::pair<long, long> here{kept[c], static_cast<long>(c)};
      for (size_t i = candidates[c].first - from + 1; i <= span; i += i & (~i + 1))
        best[i] = std::max(best[i], here);
      overall = std::max(overall, here);
    }
    std::vector<std::pair<int, int>> chosen;
    for (long c = overall.second; c >= 0; c = previous[static_cast<size_t>(c)])
      chosen.emplace_back(old[candidates[static_cast<size_t>(c)].first], now[candidates[static_cast<size_t>(c)].second]);
    pairs.insert(pairs.end(), chosen.rbegin(), chosen.rend());
  }

  const std::vector<PlanRow>& before_;
  const std::vector<PlanRow>& after_;
  SiblingOrder order_;
  std::vector<long> subtreeSize_;  // by old row
};

// Rows that went and rows that came among the same siblings are taken
// pairwise as one row whose text or image changed: between two kept
// siblings when the order is kept, anywhere among them when it may change.
void pairLeftovers(const Siblings& old, const Siblings& now, SiblingOrder order,
                   std::vector<std::pair<int, int>>& pairs, std::vector<char>& oldKept,
                   std::vector<char>& newKept) {
  for (const auto& pair : pairs) {
    oldKept[static_cast<size_t>(pair.first)] = 1;
    newKept[static_cast<size_t>(pair.second)] = 1;
  }
  if (order == SiblingOrder::MayChange) {
    size_t b = 0;
    for (int a : now) {
      if (newKept[static_cast<size_t>(a)]) continue;
      while (b < old.size() && oldKept[static_cast<size_t>(old[b])]) ++b;
      if (b == old.size()) break;
      pairs.emplace_back(old[b++], a);
    }
    return;
  }
  std::vector<std::pair<int, int>> all;
  size_t b = 0;
  size_t a = 0;
  for (size_t next = 0; next <= pairs.size(); ++next) {
    for (; b < old.size() && a < now.size(); ++b, ++a) {
      const bool oldStays = oldKept[static_cast<size_t>(old[b])];
      const bool newStays = newKept[static_cast<size_t>(now[a])];
      if (oldStays || newStays) break;
      all.emplace_back(old[b], now[a]);
    }
    while (b < old.size() && !oldKept[static_cast<size_t>(old[b])]) ++b;
    while (a < now.size() && !newKept[static_cast<size_t>(now[a])]) ++a;
    if (next < pairs.size()) all.push_back(pairs[next]);
    ++b;
    ++a;
  }
  pairs = std::move(all);
}

// Whether the kept children, taken in their new order, were in that order
// before too.
bool inOldOrder(const std::vector<std::pair<int, int>>& pairs) {
  auto risingIn = [&pairs](auto side) {
    for (size_t k = 1; k < pairs.size(); ++k)
      if (side(pairs[k - 1]) > side(pairs[k])) return false;
    return true;
  };
  const auto oldRow = [](const std::pair<int, int>& pair) { return pair.first; };
  const auto newRow = [](const std::pair<int, int>& pair) { return pair.second; };
  if (risingIn(newRow)) return risingIn(oldRow);  // most lists: no sort needed
  std::vector<std::pair<int, int>> byNew(pairs);
  std::sort(byNew.begin(), byNew.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  for (size_t k = 1; k < byNew.size(); ++k)
    if (byNew[k - 1].first > byNew[k].first) return false;
  return true;
}

}  // namespace

RowPlan planRowChanges(const std::vector<PlanRow>& before, const std::vector<PlanRow>& after,
                       int maxChanges, SiblingOrder order) {
  RowPlan plan;
  const ChildLists oldChildren(before);
  const ChildLists newChildren(after);
  plan.beforeOfAfter.assign(after.size(), -1);
  SiblingMatcher matcher(before, after, order);
  std::vector<char> oldKept(before.size(), 0);
  std::vector<char> newKept(after.size(), 0);
  std::vector<std::pair<int, int>> parents{{-1, -1}};
  std::vector<std::pair<int, int>> pairs;
  while (!parents.empty()) {
    const auto [oldParent, newParent] = parents.back();
    parents.pop_back();
    const Siblings old = oldChildren.of(oldParent);
    const Siblings now = newChildren.of(newParent);
    matcher.match(old, now, pairs);
    pairLeftovers(old, now, order, pairs, oldKept, newKept);
    if (order == SiblingOrder::MayChange && !inOldOrder(pairs)) plan.reorderedParents.push_back(newParent);
    for (const auto& pair : pairs) {
      plan.beforeOfAfter[static_cast<size_t>(pair.second)] = pair.first;
      // Two rows without children have no sibling lists to compare.
      if (oldChildren.of(pair.first).size() > 0 || newChildren.of(pair.second).size() > 0)
        parents.push_back(pair);
    }
  }
  plan.afterOfBefore.assign(before.size(), -1);
  for (size_t a = 0; a < after.size(); ++a) {
    const int b = plan.beforeOfAfter[a];
    if (b >= 0) plan.afterOfBefore[static_cast<size_t>(b)] = static_cast<int>(a);
    else ++plan.inserted;
  }
  plan.removed = static_cast<int>(before.size()) - (static_cast<int>(after.size()) - plan.inserted);
  if (plan.removed + plan.inserted > maxChanges) {
    plan = RowPlan{};
    plan.refill = true;
  }
  return plan;
}

}  // namespace qk
