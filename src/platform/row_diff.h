#pragma once
// Plans how to turn the rows a view shows into the rows it should show with
// few changes: which rows stay (possibly with a new text or image), which go
// and which are new. Rows form a tree given by their parents and are listed
// depth first, parents before their children; a list is a tree of top-level
// rows. A row that stays keeps its parent: its parent stays too and becomes
// the parent of its new row, so the plan can be carried out with removals of
// whole subtrees and insertions under rows that exist.
//
// The rows are compared sibling list by sibling list, from the top-level rows
// down through the rows that stay: a list whose start and end are the same
// in both costs one scan; where they differ, rows are paired by text (the
// k-th of a text with the k-th), and either the run of pairs in order in
// both lists that keeps the most rows stays, or, where siblings may change
// places, every pair stays.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace qk {

struct PlanRow {
  std::string_view text;
  int image = 0;
  int parent = -1;  // the row of its parent, -1 for a top-level row
};

// Whether kept rows may change places among their siblings: a tree control
// can sort an item's children into a new order (TVM_SORTCHILDRENCB); a list
// box cannot move a row.
enum class SiblingOrder { Kept, MayChange };

struct RowPlan {
  // More rows would change than the limit allows; the view is better cleared
  // and filled again. The vectors are then empty.
  bool refill = false;
  std::vector<int> beforeOfAfter;  // by new row: the old row it keeps, -1 for a new one
  std::vector<int> afterOfBefore;  // by old row: the new row it becomes, -1 when it goes
  int removed = 0;                 // old rows that go
  int inserted = 0;                // new rows
  // With SiblingOrder::MayChange: the new rows (-1 for the top level) whose
  // children must be put into row order after the removals and insertions,
  // since kept rows among them changed places.
  std::vector<int> reorderedParents;
};

// Whether two texts are equal, compared here eight bytes at a time: the C
// library's memcmp is a call into another module under Wine that compares
// one byte at a time, and rows are compared by the hundred thousand.
inline bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t k = 0;
  for (; k + 8 <= a.size(); k += 8) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + k, 8);
    std::memcpy(&y, b.data() + k, 8);
    if (x != y) return false;
  }
  for (; k < a.size(); ++k)
    if (a[k] != b[k]) return false;
  return true;
}

// `maxChanges` bounds the removed plus inserted rows the plan may hold.
RowPlan planRowChanges(const std::vector<PlanRow>& before, const std::vector<PlanRow>& after,
                       int maxChanges, SiblingOrder order = SiblingOrder::Kept);

}  // namespace qk
