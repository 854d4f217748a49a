/*
 * Tests the catalog's name comparison, its two in-place sorts, cursor handling, entry renumbering
 * and group bookkeeping. Small helpers build a catalog from names through addEntry and read names
 * or entryIndex values back in list order, so each expectation is a plain vector. The sorts are
 * not stable, so several tests pin exactly where records with equal keys land. referenceSortByName
 * repeats the sort's steps on a vector of whole records, so random lists can be checked record by
 * record against it.
 */
#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qk {
namespace {

// Each addEntry gives its record the next entryIndex, so the records carry distinct indices in
// list order. Later tests use this to tell apart records whose names compare equal.
Catalog catalogWithNames(const std::vector<std::string>& names) {
  Catalog catalog;
  for (const std::string& name : names) addEntry(catalog).name = name;
  return catalog;
}

std::vector<std::string> entryNames(const Catalog& catalog) {
  std::vector<std::string> names;
  for (const CatalogEntry& entry : catalog.entries.elements()) names.push_back(entry.name);
  return names;
}

std::vector<int32_t> entryIndices(const Catalog& catalog) {
  std::vector<int32_t> indices;
  for (const CatalogEntry& entry : catalog.entries.elements()) indices.push_back(entry.entryIndex);
  return indices;
}

// compareNames may return any negative or positive value; reducing it to -1, 0 or 1 lets each case
// state only the direction, so a result of 32 becomes 1.
int sign(int value) { return (value > 0) - (value < 0); }

TEST(CompareNames, FoldsOnlyAToZAndComparesBytesUnsigned) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Only A to Z fold, and toward lowercase: "`" is byte 0x60 and precedes "A" only because A is
  // compared as a (0x61), and "[" (0x5B) and "_" (0x5F) likewise precede letters. Bytes from 0x80
  // up are left as they are and compared unsigned, so 0xC4 and 0xE4 stay distinct and 0xFF sorts
  // after 0x7F.
  const Case cases[] = {
      {"abc", "ABC", 0},
      {"Abc", "abd", -1},
      {"ab", "abc", -1},
      {"", "", 0},
      {"", "a", -1},
      {"9", "A", -1},
      {"_tmp", "alpha", -1},
      {"[", "a", -1},
      {"`", "A", -1},
      {"zeta", "\xC4pfel", -1},
      {"\xC4pfel", "\xE4pfel", -1},
      {"\xFF", "\x7F", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(sign(compareNames(c.a, c.b)), c.expected);
    // Swapping the arguments must flip the sign, so each row also checks that the comparison is
    // antisymmetric; rows that compare equal stay 0 both ways.
    EXPECT_EQ(sign(compareNames(c.b, c.a)), -c.expected);
  }
}

TEST(SortEntriesByName, GivesTheOrderOfThePivotAndPartitionSteps) {
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  // Bytes compare as text, not numbers, so "10" precedes "9" because '1' is below '9'. By the
  // rules above, "_tmp" lands before the letters and the 0xC4 name after "Zeta". With equal keys
  // the partition's swaps alone decide, so {"abc","ABC"} and {"ABC","abc"} both come out reversed.
  const Case cases[] = {
      {{"beta", "Alpha", "_tmp", "Zeta", "\xC4pfel", "10", "9"},
       {"10", "9", "_tmp", "Alpha", "beta", "Zeta", "\xC4pfel"}},
      {{"\xE4pfel", "\xC4pfel"}, {"\xC4pfel", "\xE4pfel"}},
      // Equal keys: the steps decide, nothing else.
      {{"abc", "ABC"}, {"ABC", "abc"}},
      {{"ABC", "abc"}, {"abc", "ABC"}},
      {{"Abc", "abc", "ABC"}, {"abc", "ABC", "Abc"}},
      {{"B", "a", "A", "b"}, {"A", "a", "b", "B"}},
      {{}, {}},
      {{"one"}, {"one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before));
    Catalog catalog = catalogWithNames(c.before);
    sortEntriesByName(catalog);
    EXPECT_EQ(entryNames(catalog), c.after);
  }
}

// Traced for two equal names: lo 0, hi 1 and mid 0 pick lo as the pivot. The scans stop on equal
// keys, j at 1 and i at 0, so the records are exchanged. The next pass stops with i 1 and j 0,
// leaving single-record halves. A second sort reverses them again.
TEST(SortEntriesByName, SwapsAbcAndABCAtEverySort) {
  Catalog catalog = catalogWithNames({"abc", "ABC"});
  sortEntriesByName(catalog);
  EXPECT_EQ(entryNames(catalog), (std::vector<std::string>{"ABC", "abc"}));
  sortEntriesByName(catalog);
  EXPECT_EQ(entryNames(catalog), (std::vector<std::string>{"abc", "ABC"}));
}

// After sorting, the cursor stands on the last record, so nextElement returns null; an empty
// catalog has no current element.
TEST(SortEntriesByName, LeavesTheCursorOnTheLastPosition) {
  Catalog catalog = catalogWithNames({"b", "c", "a"});
  catalog.entries.resetCursor();
  sortEntriesByName(catalog);
  ASSERT_NE(catalog.entries.currentElement(), nullptr);
  EXPECT_EQ(catalog.entries.currentElement()->name, "c");
  EXPECT_EQ(catalog.entries.nextElement(), nullptr);

  Catalog empty;
  sortEntriesByName(empty);
  EXPECT_EQ(empty.entries.currentElement(), nullptr);
}

// Random, sorted, reversed and all-equal lists of 5000 names must each end ordered by compareNames
// and still hold exactly the same names.
TEST(SortEntriesByName, OrdersLargeListsOfAnyShape) {
  std::mt19937 random(7);
  std::vector<std::string> shuffled;
  for (int k = 0; k < 5000; ++k) {
    std::string name;
    // The loop runs length + 1 times, so each name has 1 to 4 bytes taken from the seven
    // characters of the literal.
    for (int length = static_cast<int>(random() % 4); length >= 0; --length) {
      name.push_back("aAbB_9\xE4"[random() % 7]);
    }
    shuffled.push_back(name);
  }
  std::vector<std::string> ascending = shuffled;
  std::sort(ascending.begin(), ascending.end(),
            [](const std::string& a, const std::string& b) { return compareNames(a, b) < 0; });
  std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  std::vector<std::string> allEqual(5000, "same");

  for (const std::vector<std::string>* names : {&shuffled, &ascending, &descending, &allEqual}) {
    Catalog catalog = catalogWithNames(*names);
    sortEntriesByName(catalog);
    std::vector<std::string> sorted = entryNames(catalog);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](auto& a, auto& b) { return compareNames(a, b) < 0; }));
    // Both lists are sorted again in plain byte order, which lines up equal multisets whatever
    // order the catalog gave equal names, so this compares contents only.
    std::vector<std::string> expected = *names;
    std::sort(expected.begin(), expected.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);  // the same records, only moved
  }
}

// The sort's steps as written, exchanging whole records: the reference for
// the order of records with equal keys.
void referenceSortByName(std::vector<CatalogEntry>& records, long lo, long hi) {
  // Ranges of zero or one record are done; an empty vector arrives as lo 0, hi -1.
  if (hi - lo <= 0) return;
  auto key = [&](long k) -> const std::string& { return records[static_cast<size_t>(k)].name; };
  // The pivot is lo when key(mid) ≤ key(lo) ≤ key(hi) and hi when key(lo) ≤ key(hi) ≤ key(mid). It
  // is mid in every other case, including whenever key(lo) is greater than key(hi).
  const long mid = lo + (hi - lo) / 2;
  long p = mid;
  if (compareNames(key(lo), key(hi)) <= 0 && compareNames(key(mid), key(lo)) <= 0) {
    p = lo;
  } else if (compareNames(key(lo), key(hi)) <= 0 && compareNames(key(mid), key(hi)) >= 0) {
    p = hi;
  }
  std::swap(records[static_cast<size_t>(p)], records[static_cast<size_t>(lo)]);
  // A copy, not a reference: the loop below swaps records, and the record at lo may move while v
  // is still needed.
  const std::string v = key(lo);
  long i = lo - 1;
  long j = hi + 1;
  for (;;) {
    // Both scans stop on keys equal to v, so equal records are swapped as well; this is what
    // reorders equal names relative to the input.
    do --j;
    while (compareNames(key(j), v) > 0);
    do ++i;
    while (compareNames(key(i), v) < 0);
    if (i >= j) break;
    std::swap(records[static_cast<size_t>(i)], records[static_cast<size_t>(j)]);
  }
  // The split is at j, so the pivot record may end up in either half.
  referenceSortByName(records, lo, j);
  referenceSortByName(records, j + 1, hi);
}

// Over 200 seeded rounds the catalog sort is compared with the reference by entryIndex, which
// catches any difference in where equal names land.
TEST(SortEntriesByName, PlacesEqualNamesAsTheStepsDoOnRandomLists) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    // Odd rounds: longer names sharing their first bytes, in name order but
    // for a few, as the entries stand at every rebuild after the first.
    const bool nearlySorted = round % 2 == 1;
    auto randomName = [&random, nearlySorted] {
      std::string name = nearlySorted ? "Gemeinsam" : "";
      for (int length = static_cast<int>(random() % 5); length >= 0; --length) {
        name.push_back("aAbBzZ_[`9\xC4\xE4"[random() % 12]);
      }
      return name;
    };
    std::vector<std::string> names;
    // Counts run from 0 to 299, so some rounds sort an empty catalog.
    const int count = static_cast<int>(random() % 300);
    for (int k = 0; k < count; ++k) names.push_back(randomName());
    if (nearlySorted && count > 0) {
      std::sort(names.begin(), names.end(),
                [](const std::string& a, const std::string& b) { return compareNames(a, b) < 0; });
      // changed takes 0 to 2 and the loop runs changed + 1 times, so one to three names are
      // replaced, possibly at the same position twice.
      for (int changed = static_cast<int>(random() % 3); changed >= 0; --changed)
        names[random() % names.size()] = randomName();
    }
    Catalog catalog = catalogWithNames(names);  // entryIndex tells the records apart
    std::vector<CatalogEntry> expected = catalog.entries.elements();
    // For an empty list hi is -1 and the reference returns at once.
    referenceSortByName(expected, 0, static_cast<long>(expected.size()) - 1);
    sortEntriesByName(catalog);
    std::vector<int32_t> expectedIndices;
    for (const CatalogEntry& entry : expected) expectedIndices.push_back(entry.entryIndex);
    ASSERT_EQ(entryIndices(catalog), expectedIndices) << "round " << round;
  }
}

// The two records with index 1 come out as z before x because the partition exchanges equal keys
// here too. Indices compare as signed numbers, so -5 sorts first.
TEST(SortEntriesByIndex, OrdersBySignedIndexWithTheSameSteps) {
  Catalog catalog;
  const std::pair<const char*, int32_t> records[] = {{"x", 1}, {"y", 0}, {"z", 1}};
  for (const auto& [name, index] : records) {
    CatalogEntry& entry = catalog.entries.insertAfterCursor();
    entry.name = name;
    entry.entryIndex = index;
  }
  sortEntriesByIndex(catalog);
  EXPECT_EQ(entryNames(catalog), (std::vector<std::string>{"y", "z", "x"}));

  Catalog mixed;
  for (int32_t index : {2, -5, 0, 1}) mixed.entries.insertAfterCursor().entryIndex = index;
  sortEntriesByIndex(mixed);
  EXPECT_EQ(entryIndices(mixed), (std::vector<int32_t>{-5, 0, 1, 2}));
}

// Removing the record with entryIndex 1 leaves 0 and 2. renumberEntries closes the gap to 0 and 1
// and sets nextEntryIndex to the count, 2. The next addEntry takes 2 and advances the counter to
// 3.
TEST(CatalogEntries, RenumberAfterRemovalKeepsIndicesDense) {
  Catalog catalog = catalogWithNames({"a", "b", "c"});
  ASSERT_TRUE(findEntry(catalog, 1));
  catalog.entries.removeAtCursor();
  renumberEntries(catalog);
  EXPECT_EQ(entryIndices(catalog), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(catalog.nextEntryIndex, 2);
  EXPECT_EQ(addEntry(catalog).entryIndex, 2);
  EXPECT_EQ(catalog.nextEntryIndex, 3);
}

// With no entries left, the count, and so nextEntryIndex, is zero.
TEST(CatalogEntries, RemovingTheOnlyEntryLeavesNextIndexZero) {
  Catalog catalog = catalogWithNames({"a"});
  ASSERT_TRUE(findEntry(catalog, 0));
  catalog.entries.removeAtCursor();
  renumberEntries(catalog);
  EXPECT_EQ(catalog.entries.countElements(), 0);
  EXPECT_EQ(catalog.nextEntryIndex, 0);
}

// findEntry returns false for an absent index. After findEntry(1) the cursor is on "x", so
// addEntry inserts "b" directly after it rather than at the end.
TEST(CatalogEntries, FindEntryLeavesCursorOnTheMatchSoAddEntryFollowsIt) {
  Catalog catalog = catalogWithNames({"a", "x", "c"});
  EXPECT_FALSE(findEntry(catalog, 7));
  ASSERT_TRUE(findEntry(catalog, 1));
  EXPECT_EQ(catalog.entries.currentElement()->name, "x");
  addEntry(catalog).name = "b";
  EXPECT_EQ(entryNames(catalog), (std::vector<std::string>{"a", "x", "b", "c"}));
  sortEntriesByName(catalog);
  EXPECT_EQ(entryNames(catalog), (std::vector<std::string>{"a", "b", "c", "x"}));
}

// Ids count up from 0, and a new group is appended at the end even after resetCursor.
TEST(CatalogGroups, AddGroupAppendsWithTheNextNumberWhereverTheCursorStands) {
  Catalog catalog;
  EXPECT_EQ(addGroup(catalog, "Tools").groupId, 0);
  EXPECT_EQ(addGroup(catalog, "Web").groupId, 1);
  ASSERT_TRUE(findGroup(catalog, 0));
  EXPECT_FALSE(findGroup(catalog, 2));
  catalog.groups.resetCursor();
  const CatalogGroup& added = addGroup(catalog, "Spiele");
  EXPECT_EQ(added.groupId, 2);
  EXPECT_EQ(catalog.groups.elements().back().name, "Spiele");
}

// Removing group 1 drops B and renumbers C from 2 to 1. Entries of group 1 become -1 and those of
// group 2 follow to 1. Entries holding -1, or an id naming no group such as 7, keep their value.
// The next group then gets id 2.
TEST(CatalogGroups, RemoveGroupDetachesItsEntriesAndTheOthersFollowTheirGroup) {
  Catalog catalog;
  for (const char* name : {"A", "B", "C"}) addGroup(catalog, name);
  const std::pair<const char*, int32_t> members[] = {
      {"x", 0}, {"y", 1}, {"z", 2}, {"w", -1}, {"stray", 7}};
  for (const auto& [name, groupId] : members) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = name;
    entry.groupId = groupId;
  }

  ASSERT_TRUE(removeGroup(catalog, 1));

  std::vector<std::pair<std::string, int32_t>> groups;
  for (const CatalogGroup& group : catalog.groups.elements())
    groups.push_back({group.name, group.groupId});
  EXPECT_EQ(groups, (std::vector<std::pair<std::string, int32_t>>{{"A", 0}, {"C", 1}}));
  std::vector<int32_t> groupIds;
  for (const CatalogEntry& entry : catalog.entries.elements()) groupIds.push_back(entry.groupId);
  EXPECT_EQ(groupIds, (std::vector<int32_t>{0, -1, 1, -1, 7}));
  EXPECT_EQ(addGroup(catalog, "D").groupId, 2);
}

// An absent id returns false and leaves the group in place; removing the last group still sets its
// entry's groupId to -1.
TEST(CatalogGroups, RemovingTheOnlyGroupDetachesItsEntries) {
  Catalog catalog;
  addGroup(catalog, "A");
  addEntry(catalog).groupId = 0;
  EXPECT_FALSE(removeGroup(catalog, 3));
  EXPECT_EQ(catalog.groups.countElements(), 1);
  ASSERT_TRUE(removeGroup(catalog, 0));
  EXPECT_EQ(catalog.groups.countElements(), 0);
  EXPECT_EQ(catalog.entries.elements().front().groupId, -1);
}

}  // namespace
}  // namespace qk
