#include "catalog/catalog_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <random>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_file.h"
#include "support/saved_catalog.h"
#include "support/test_files.h"

namespace qk {
namespace {

// What a scan handed on, copied: the entries and groups in file order.
struct Scanned {
  bool clean = false;
  Catalog catalog;
};

Scanned scan(System& system, const std::string& path) {
  Scanned scanned;
  CatalogScanHandlers handlers;
  handlers.onEntry = [&](const EntryRecordView& view) {
    copyEntryFields(view, scanned.catalog.entries.insertAfterCursor());
  };
  handlers.onGroup = [&](const GroupRecordView& view) {
    CatalogGroup& group = scanned.catalog.groups.insertAfterCursor();
    group.groupId = view.groupId;
    group.name = view.name;
  };
  scanned.clean = scanCleanCatalogFile(system, path, handlers);
  return scanned;
}

auto fieldsOf(const CatalogEntry& e) {
  return std::tie(e.entryIndex, e.name, e.location, e.description, e.author, e.typeCode,
                  e.modified, e.lineCount, e.groupId);
}

// The entries in an order of all their fields: the reader puts them in
// entryIndex order, the scan hands them on in file order.
std::vector<CatalogEntry> sortedEntries(const Catalog& catalog) {
  std::vector<CatalogEntry> entries = catalog.entries.elements();
  std::sort(entries.begin(), entries.end(),
            [](const CatalogEntry& a, const CatalogEntry& b) { return fieldsOf(a) < fieldsOf(b); });
  return entries;
}

// The same entries, field by field, and the same groups in list order.
void expectSameContent(const Catalog& a, const Catalog& b, const std::string& what) {
  ASSERT_EQ(a.entries.countElements(), b.entries.countElements()) << what;
  const std::vector<CatalogEntry> aEntries = sortedEntries(a);
  const std::vector<CatalogEntry> bEntries = sortedEntries(b);
  for (size_t k = 0; k < aEntries.size(); ++k) {
    const CatalogEntry& x = aEntries[k];
    const CatalogEntry& y = bEntries[k];
    EXPECT_TRUE(x.name == y.name && x.location == y.location && x.description == y.description &&
                x.author == y.author && x.typeCode == y.typeCode && x.modified == y.modified &&
                x.lineCount == y.lineCount && x.groupId == y.groupId &&
                x.entryIndex == y.entryIndex)
        << what << " entry " << k;
  }
  ASSERT_EQ(a.groups.countElements(), b.groups.countElements()) << what;
  for (size_t k = 0; k < a.groups.elements().size(); ++k) {
    EXPECT_EQ(a.groups.elements()[k].name, b.groups.elements()[k].name) << what;
    EXPECT_EQ(a.groups.elements()[k].groupId, b.groups.elements()[k].groupId) << what;
  }
}

std::string randomText(std::mt19937& random, int longest) {
  std::string text(std::uniform_int_distribution<int>(0, longest)(random), 'x');
  for (char& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
  return text;
}

Catalog randomCatalog(std::mt19937& random) {
  Catalog catalog;
  const int groups = std::uniform_int_distribution<int>(0, 4)(random);
  for (int g = 0; g < groups; ++g) addGroup(catalog, randomText(random, 12));
  const int entries = std::uniform_int_distribution<int>(0, 40)(random);
  for (int n = 0; n < entries; ++n) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = randomText(random, 20);
    entry.location = randomText(random, 60);
    entry.description = randomText(random, n % 7 == 0 ? 3000 : 200);
    entry.author = randomText(random, 15);
    entry.typeCode = std::uniform_int_distribution<int>(0, 17)(random);
    entry.modified = static_cast<int32_t>(random());
    entry.lineCount = static_cast<int32_t>(random());
    entry.groupId = std::uniform_int_distribution<int>(-1, groups)(random);
  }
  return catalog;
}

// On clean files the scan hands on exactly what the catalog reader reads.
TEST(CatalogScan, HandsOnWhatTheReaderReadsFromCleanFiles) {
  test::ScratchDir scratch;
  auto system = makeSystem();
  const std::string path = scratch.file("k.ksf");
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const Catalog written = randomCatalog(random);
    ASSERT_EQ(writeCatalogFile(*system, written, path, false), SaveResult::Saved);
    Catalog read;
    ASSERT_TRUE(readCatalogFile(*system, read, path).clean());
    const Scanned scanned = scan(*system, path);
    EXPECT_TRUE(scanned.clean) << "round " << round;
    expectSameContent(scanned.catalog, read, "round " + std::to_string(round));
  }
}

// Whatever a file holds, the scan calls it clean only when the reader reads
// it cleanly, and then with the same content: cut files, changed bytes,
// NUL bytes in texts, unknown records, negative and overlong lengths.
TEST(CatalogScan, CallsAFileCleanOnlyWhenTheReaderDoes) {
  test::ScratchDir scratch;
  auto system = makeSystem();
  const std::string path = scratch.file("k.ksf");
  std::mt19937 random(11);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = test::savedBytes(randomCatalog(random));
    const int change = round % 4;
    const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
    if (change == 0) bytes.resize(at);
    if (change == 1) bytes[at] = static_cast<char>(random());
    if (change == 2) bytes[at] = '\0';
    if (change == 3) bytes.insert(at, std::string("\x10\x00\x00\x00\x07\x00\x00\x00", 8));
    test::writeBytes(path, bytes);
    Catalog read;
    const CatalogReadReport report = readCatalogFile(*system, read, path);
    const Scanned scanned = scan(*system, path);
    if (!scanned.clean) {
      ++refused;
      continue;
    }
    EXPECT_TRUE(report.clean()) << "round " << round;
    expectSameContent(scanned.catalog, read, "round " + std::to_string(round));
  }
  EXPECT_GT(refused, 100);  // the changes do reach the checks

  // A text longer than the reader takes whole, and a negative length.
  Catalog longText;
  addEntry(longText).description = std::string(kMaxStoredTextRead + 1, 'd');
  ASSERT_EQ(writeCatalogFile(*system, longText, path, false), SaveResult::Saved);
  EXPECT_FALSE(scan(*system, path).clean);

  // A negative length reads as an empty text, cleanly; the scan leaves such
  // a file to the reader.
  Catalog empty;
  addEntry(empty);
  std::string negative = test::savedBytes(empty);
  negative.replace(32, 4, "\xFF\xFF\xFF\xFF");  // the name's length, after 4 + 28 bytes
  test::writeBytes(path, negative);
  Catalog read;
  EXPECT_TRUE(readCatalogFile(*system, read, path).clean());
  EXPECT_FALSE(scan(*system, path).clean);
}

}  // namespace
}  // namespace qk
