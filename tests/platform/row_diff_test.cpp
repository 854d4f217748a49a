#include "platform/row_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace qk {
namespace {

// Rows as a view holds them: text, image, level, with the parents worked out
// from the levels as the tree's append rule does.
struct Row {
  std::string text;
  int image;
  int level;
};

std::vector<PlanRow> planRows(const std::vector<Row>& rows) {
  std::vector<PlanRow> out;
  std::vector<int> path;
  for (size_t row = 0; row < rows.size(); ++row) {
    size_t level = static_cast<size_t>(std::min<int>(rows[row].level, static_cast<int>(path.size())));
    path.resize(level);
    out.push_back({rows[row].text, rows[row].image, path.empty() ? -1 : path.back()});
    path.push_back(static_cast<int>(row));
  }
  return out;
}

// A tree control in miniature: nodes with ordered children. Carrying out a
// plan must give the rows wanted while keeping the kept nodes.
class MiniTree {
 public:
  explicit MiniTree(const std::vector<PlanRow>& rows) : nodes_(1) {
    std::vector<int> lastChild(rows.size() + 1, -1);  // by parent row + 1
    for (const PlanRow& row : rows) {
      int& previous = lastChild[static_cast<size_t>(row.parent + 1)];
      previous = add(row, parentNode(row.parent), previous);
      nodeOfRow_.push_back(previous);
    }
  }

  void carryOut(const std::vector<PlanRow>& before, const std::vector<PlanRow>& after,
                const RowPlan& plan) {
    for (size_t b = 0; b < before.size(); ++b) {
      const int parent = before[b].parent;
      const bool parentStays = parent < 0 || plan.afterOfBefore[static_cast<size_t>(parent)] >= 0;
      if (plan.afterOfBefore[b] < 0 && parentStays) {
        std::vector<int>& siblings = nodes_[static_cast<size_t>(parentNode(parent))].children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), nodeOfRow_[b]));
      }
    }
    std::vector<int> nodeOfAfter(after.size(), -1);
    std::vector<int> lastChild(after.size() + 1, -1);  // by parent row + 1: the node appended last
    for (size_t a = 0; a < after.size(); ++a) {
      const int parent = after[a].parent;
      const int parentNodeIndex = parent < 0 ? 0 : nodeOfAfter[static_cast<size_t>(parent)];
      const int kept = plan.beforeOfAfter[a];
      int& previous = lastChild[static_cast<size_t>(parent + 1)];
      if (kept >= 0) {
        nodeOfAfter[a] = nodeOfRow_[static_cast<size_t>(kept)];
        nodes_[static_cast<size_t>(nodeOfAfter[a])].text = std::string(after[a].text);
        nodes_[static_cast<size_t>(nodeOfAfter[a])].image = after[a].image;
      } else {
        nodeOfAfter[a] = add(after[a], parentNodeIndex, previous);
      }
      previous = nodeOfAfter[a];
    }
    // The control sorts the children of these rows into row order.
    std::vector<int> rowOfNode(nodes_.size(), -1);
    for (size_t a = 0; a < after.size(); ++a) rowOfNode[static_cast<size_t>(nodeOfAfter[a])] = static_cast<int>(a);
    for (int parent : plan.reorderedParents) {
      std::vector<int>& children = nodes_[static_cast<size_t>(parent < 0 ? 0 : nodeOfAfter[static_cast<size_t>(parent)])].children;
      std::sort(children.begin(), children.end(),
                [&](int x, int y) { return rowOfNode[static_cast<size_t>(x)] < rowOfNode[static_cast<size_t>(y)]; });
    }
    nodeOfRow_ = nodeOfAfter;
  }

  std::vector<Row> rows() const {
    std::vector<Row> out;
    flatten(0, -1, out);
    return out;
  }
  const std::vector<int>& nodeOfRow() const { return nodeOfRow_; }

 private:
  struct Node {
    std::string text;
    int image = 0;
    std::vector<int> children;
  };
  int parentNode(int parentRow) const {
    return parentRow < 0 ? 0 : nodeOfRow_[static_cast<size_t>(parentRow)];
  }
  // Inserts after the sibling node `after`, or first when it is -1.
  int add(const PlanRow& row, int parent, int after) {
    nodes_.push_back({std::string(row.text), row.image, {}});
    const int node = static_cast<int>(nodes_.size()) - 1;
    std::vector<int>& siblings = nodes_[static_cast<size_t>(parent)].children;
    auto at = after < 0 ? siblings.begin() : std::find(siblings.begin(), siblings.end(), after) + 1;
    siblings.insert(at, node);
    return node;
  }
  void flatten(int node, int level, std::vector<Row>& out) const {
    if (node != 0) out.push_back({nodes_[static_cast<size_t>(node)].text, nodes_[static_cast<size_t>(node)].image, level});
    for (int child : nodes_[static_cast<size_t>(node)].children) flatten(child, level + 1, out);
  }
  std::vector<Node> nodes_;  // 0 is the invisible root
  std::vector<int> nodeOfRow_;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.text << "/" << row.image << "/" << row.level;
}

bool operator==(const Row& a, const Row& b) {
  return a.text == b.text && a.image == b.image && a.level == b.level;
}

// Levels as the append rule leaves them (never more than one below the row
// before).
std::vector<Row> normalised(const std::vector<Row>& rows) {
  std::vector<Row> out;
  for (const Row& row : rows) {
    int limit = out.empty() ? 0 : out.back().level + 1;
    out.push_back({row.text, row.image, std::clamp(row.level, 0, limit)});
  }
  return out;
}

struct Outcome {
  RowPlan plan;
  std::vector<Row> result;
  int keptNodes = 0;  // kept rows that are the same node as before
};

Outcome update(const std::vector<Row>& before, const std::vector<Row>& after, int maxChanges = 1000,
               SiblingOrder order = SiblingOrder::Kept) {
  const std::vector<PlanRow> oldRows = planRows(before);
  const std::vector<PlanRow> newRows = planRows(after);
  Outcome outcome;
  outcome.plan = planRowChanges(oldRows, newRows, maxChanges, order);
  if (outcome.plan.refill) return outcome;
  MiniTree tree(oldRows);
  const std::vector<int> oldNodes = tree.nodeOfRow();
  tree.carryOut(oldRows, newRows, outcome.plan);
  outcome.result = tree.rows();
  for (size_t a = 0; a < newRows.size(); ++a) {
    int b = outcome.plan.beforeOfAfter[a];
    if (b >= 0 && tree.nodeOfRow()[a] == oldNodes[static_cast<size_t>(b)]) ++outcome.keptNodes;
  }
  return outcome;
}

struct PlanCase {
  const char* what;
  std::vector<Row> before;
  std::vector<Row> after;
  int removed;
  int inserted;
};

const Row kRoot{"root", 2, 0};

std::vector<PlanCase> planCases() {
  return {
      {"nothing changes", {kRoot, {"a", 0, 1}, {"x.c", 1, 2}}, {kRoot, {"a", 0, 1}, {"x.c", 1, 2}}, 0, 0},
      {"from empty", {}, {kRoot, {"a.c", 1, 1}}, 0, 2},
      {"to empty", {kRoot, {"a.c", 1, 1}}, {}, 2, 0},
      {"one leaf goes", {kRoot, {"a.c", 1, 1}, {"b.c", 1, 1}, {"c.c", 1, 1}},
       {kRoot, {"a.c", 1, 1}, {"c.c", 1, 1}}, 1, 0},
      {"one leaf comes", {kRoot, {"a.c", 1, 1}, {"c.c", 1, 1}},
       {kRoot, {"a.c", 1, 1}, {"b.c", 1, 1}, {"c.c", 1, 1}}, 0, 1},
      {"a leaf moves to another group",
       {{"G1", 0, 0}, {"a", 1, 1}, {"b", 1, 1}, {"G2", 0, 0}, {"c", 1, 1}},
       {{"G1", 0, 0}, {"a", 1, 1}, {"G2", 0, 0}, {"b", 1, 1}, {"c", 1, 1}}, 1, 1},
      {"a group is renamed, its entries stay",
       {{"G1", 0, 0}, {"a", 1, 1}, {"b", 1, 1}, {"G2", 0, 0}, {"c", 1, 1}},
       {{"G1", 0, 0}, {"a", 1, 1}, {"b", 1, 1}, {"Neu", 0, 0}, {"c", 1, 1}}, 0, 0},
      {"an entry changes its image in place", {kRoot, {"x", 1, 1}}, {kRoot, {"x", 0, 1}}, 0, 0},
      {"a folder goes with what is below it",
       {kRoot, {"a", 0, 1}, {"b", 0, 2}, {"x.c", 1, 3}, {"y.c", 1, 1}},
       {kRoot, {"y.c", 1, 1}}, 3, 0},
      {"a new folder with its entry",
       {kRoot, {"y.c", 1, 1}}, {kRoot, {"a", 0, 1}, {"x.c", 1, 2}, {"y.c", 1, 1}}, 0, 2},
      {"a row that would change its parent is replaced",
       {{"G1", 0, 0}, {"a", 1, 1}, {"G2", 0, 0}, {"b", 1, 1}},
       {{"G1", 0, 0}, {"a", 1, 1}, {"b", 1, 1}}, 2, 1},
      {"duplicate names", {kRoot, {"x", 1, 1}, {"x", 1, 1}, {"x", 1, 1}},
       {kRoot, {"x", 1, 1}, {"x", 1, 1}}, 1, 0},
  };
}

TEST(PlanRowChangesTest, CarriesOutEachCaseWithTheFewestChanges) {
  for (const PlanCase& c : planCases()) {
    SCOPED_TRACE(c.what);
    Outcome outcome = update(c.before, c.after);
    ASSERT_FALSE(outcome.plan.refill);
    EXPECT_EQ(outcome.result, normalised(c.after));
    EXPECT_EQ(outcome.plan.removed, c.removed);
    EXPECT_EQ(outcome.plan.inserted, c.inserted);
    EXPECT_EQ(outcome.keptNodes, static_cast<int>(c.after.size()) - c.inserted);
  }
}

// Rows that only change text or image are changed in place; rows that come
// or go count against the limit.
TEST(PlanRowChangesTest, AsksForARefillBeyondTheLimit) {
  std::vector<Row> before{kRoot};
  std::vector<Row> after{kRoot};
  for (int i = 0; i < 10; ++i) before.push_back({"alt" + std::to_string(i), 1, 1});
  for (int i = 0; i < 10; ++i) {
    after.push_back({"neu" + std::to_string(i), 0, 1});
    after.push_back({"kind.c", 1, 2});
  }
  EXPECT_TRUE(update(before, after, 5).plan.refill);
  Outcome within = update(before, after, 40);
  ASSERT_FALSE(within.plan.refill);
  EXPECT_EQ(within.plan.removed, 0);
  EXPECT_EQ(within.plan.inserted, 10);
  EXPECT_EQ(within.result, after);
}

// Sibling folders that change places, as equal names sorted anew make them
// do: where the order must be kept, one of them goes and comes again with
// what is below it; where it may change, both stay and their parent's
// children are put in order.
TEST(PlanRowChangesTest, SiblingsThatChangePlaces) {
  const std::vector<Row> before{kRoot, {"a", 0, 1}, {"x.c", 1, 2}, {"b", 0, 1}, {"y.c", 1, 2}, {"z.c", 1, 2}};
  const std::vector<Row> after{kRoot, {"b", 0, 1}, {"y.c", 1, 2}, {"z.c", 1, 2}, {"a", 0, 1}, {"x.c", 1, 2}};
  Outcome kept = update(before, after, 1000, SiblingOrder::Kept);
  ASSERT_FALSE(kept.plan.refill);
  EXPECT_EQ(kept.result, after);
  EXPECT_EQ(kept.plan.removed, 2);
  EXPECT_EQ(kept.plan.inserted, 2);
  EXPECT_TRUE(kept.plan.reorderedParents.empty());
  Outcome moved = update(before, after, 1000, SiblingOrder::MayChange);
  ASSERT_FALSE(moved.plan.refill);
  EXPECT_EQ(moved.result, after);
  EXPECT_EQ(moved.plan.removed, 0);
  EXPECT_EQ(moved.plan.inserted, 0);
  EXPECT_EQ(moved.plan.reorderedParents, std::vector<int>{0});
}

// A random tree shaped like the program's views: folders at several levels
// with entries, names drawn from a small set so that many repeat.
std::vector<Row> randomTree(std::mt19937& random, int rows) {
  std::vector<Row> out{kRoot};
  std::uniform_int_distribution<int> pick(0, 9);
  while (static_cast<int>(out.size()) < rows) {
    int level = std::uniform_int_distribution<int>(1, out.back().level + 1)(random);
    bool folder = pick(random) < 3;
    out.push_back({(folder ? "dir" : "f") + std::to_string(pick(random)), folder ? 0 : 1, level});
  }
  return normalised(out);
}

// One edit of the kind a user makes: a row goes, a row comes, a row moves or
// is renamed, or a row and everything below it goes.
std::vector<Row> randomEdit(std::mt19937& random, std::vector<Row> rows) {
  if (rows.size() < 2) return rows;
  std::uniform_int_distribution<size_t> anyRow(1, rows.size() - 1);
  const size_t at = anyRow(random);
  switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0:
      rows.erase(rows.begin() + static_cast<long>(at));
      break;
    case 1:
      rows.insert(rows.begin() + static_cast<long>(at), {"neu", 1, rows[at].level});
      break;
    case 2: {
      Row moved = rows[at];
      rows.erase(rows.begin() + static_cast<long>(at));
      const size_t to = std::uniform_int_distribution<size_t>(1, rows.size())(random);
      rows.insert(rows.begin() + static_cast<long>(to), moved);
      break;
    }
    case 3:
      rows[at].text += "x";
      break;
    default: {
      size_t end = at + 1;
      while (end < rows.size() && rows[end].level > rows[at].level) ++end;
      rows.erase(rows.begin() + static_cast<long>(at), rows.begin() + static_cast<long>(end));
      break;
    }
  }
  return normalised(rows);
}

TEST(PlanRowChangesTest, RandomEditsOfRandomTreesComeOutExactly) {
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::vector<Row> before = randomTree(random, std::uniform_int_distribution<int>(1, 60)(random));
    std::vector<Row> after = before;
    const int edits = std::uniform_int_distribution<int>(0, 4)(random);
    for (int e = 0; e < edits; ++e) after = randomEdit(random, after);
    for (SiblingOrder order : {SiblingOrder::Kept, SiblingOrder::MayChange}) {
      Outcome outcome = update(before, after, 1000, order);
      ASSERT_FALSE(outcome.plan.refill);
      ASSERT_EQ(outcome.result, after);
      EXPECT_EQ(outcome.keptNodes, static_cast<int>(after.size()) - outcome.plan.inserted);
    }
  }
}

// A single leaf that goes or comes in a large flat tree costs one change,
// wherever it is.
TEST(PlanRowChangesTest, OneLeafInALargeTreeIsOneChange) {
  std::vector<Row> before{kRoot};
  for (int i = 0; i < 5000; ++i) before.push_back({"f" + std::to_string(i), 1, 1});
  for (size_t at : {size_t{1}, size_t{2500}, size_t{5000}}) {
    std::vector<Row> after = before;
    after.erase(after.begin() + static_cast<long>(at));
    Outcome removed = update(before, after, 4);
    ASSERT_FALSE(removed.plan.refill);
    EXPECT_EQ(removed.plan.removed + removed.plan.inserted, 1);
    EXPECT_EQ(removed.result, after);
  }
}

}  // namespace
}  // namespace qk
