/*
 * Checks the catalog file format and the safe saving of catalog files. Catalog bytes are built by
 * hand with le32, counted, entryRecord and groupRecord, then fed to parseCatalogBytes or
 * readCatalogFile; the tests compare the report fields, the entry and group names, and the bytes
 * saved again. ReferenceReader repeats the read steps one byte at a time and serves as the
 * expected result for thousands of randomly damaged files. The CatalogSave fixture first writes
 * the worked example, then makes FaultySystem fail each numbered file operation in turn, or limits
 * disk space, and checks that the old file, the backup and any temporary files stay as they were.
 */
#include "catalog/catalog_file.h"
#include "support/saved_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/catalog_names.h"
#include "support/faulty_system.h"
#include "support/test_files.h"

namespace qk {
namespace {

using test::FaultySystem;
using test::ScratchDir;

// The 87 bytes of the catalog with the entry Test and the group Tools.
const std::string kWorkedExample(
    "\xC6\x07\x00\x00"
    "\x26\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x8D\xDC\xAF\x49\x0C\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x04\x00\x00\x00Test"
    "\x05\x00\x00\x00.\\a.c"
    "\x00\x00\x00\x00"
    "\x09\x00\x00\x00Unbekannt"
    "\x09\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00"
    "\x05\x00\x00\x00Tools",
    87);

// The value is cast to unsigned so that shifting a negative number is defined, then split least
// significant byte first: 1990 (0x7C6) gives C6 07 00 00, and -1 gives four FF bytes.
std::string le32(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
          static_cast<char>(bits >> 24)};
}

// The prefix is the std::string size, so embedded NUL bytes are counted and written, which the NUL
// cases below rely on.
std::string counted(const std::string& text) {
  return le32(static_cast<int32_t>(text.size())) + text;
}

// A file that does not start with this number reads as -1 with the BadMagic message.
const std::string kMagic = le32(1990);

// An entry record with the right check value unless one is given.
std::string entryRecord(const std::string& name, int32_t entryIndex,
                        const std::string& description = "", int32_t checkDelta = 0) {
  // Only the name and description lengths are counted because location and author are written
  // empty; the reader adds all four lengths plus 20. entryRecord("first", 0) gives 5 + 0 + 20 =
  // 25, and checkDelta 1 turns that into 26, which fails.
  const int32_t check = static_cast<int32_t>(name.size() + description.size()) + 20 + checkDelta;
  // Seven numbers (28 bytes) and four length prefixes (16 bytes) come before the texts, so the
  // record for "first" is 49 bytes long.
  return le32(check) + le32(1) + le32(3) + le32(100) + le32(7) + le32(-1) + le32(entryIndex) +
         counted(name) + counted("") + counted(description) + counted("");
}

// The reader never compares a group's check value; the "group with check value 0" case still
// reads.
std::string groupRecord(const std::string& name, int32_t groupId, int32_t check) {
  return le32(check) + le32(2) + le32(groupId) + counted(name);
}

std::string groupRecord(const std::string& name, int32_t groupId) {
  // For "Tools" this gives 9.
  return groupRecord(name, groupId, static_cast<int32_t>(name.size()) + 4);
}

Catalog workedExampleCatalog() {
  Catalog catalog;
  CatalogEntry& entry = addEntry(catalog);
  entry.name = "Test";
  entry.location = ".\\a.c";
  entry.typeCode = 5;
  entry.modified = 1236262029;
  entry.lineCount = 12;
  entry.groupId = 0;
  entry.author = "Unbekannt";
  addGroup(catalog, "Tools");
  return catalog;
}

using test::entryNames;
using test::groupNames;

TEST(CatalogFile, WorkedExampleEncodesToItsBytes) {
  EXPECT_EQ(test::savedBytes(workedExampleCatalog()), kWorkedExample);
}

TEST(CatalogFile, WorkedExampleParsesToItsFieldsAndBack) {
  Catalog catalog;
  const CatalogReadReport report = parseCatalogBytes(kWorkedExample, catalog);
  EXPECT_EQ(report.result, 1);
  EXPECT_TRUE(report.clean());
  EXPECT_EQ(report.entriesRead, 1);
  EXPECT_EQ(report.groupsRead, 1);
  ASSERT_EQ(catalog.entries.countElements(), 1);
  const CatalogEntry& entry = catalog.entries.elements()[0];
  EXPECT_EQ(entry.name, "Test");
  EXPECT_EQ(entry.location, ".\\a.c");
  EXPECT_EQ(entry.typeCode, 5);
  EXPECT_EQ(entry.description, "");
  EXPECT_EQ(entry.modified, 1236262029);
  EXPECT_EQ(entry.lineCount, 12);
  EXPECT_EQ(entry.author, "Unbekannt");
  EXPECT_EQ(entry.groupId, 0);
  // entryIndex 0 comes from the file, where addEntry gave the first entry index 0.
  EXPECT_EQ(entry.entryIndex, 0);
  ASSERT_EQ(catalog.groups.countElements(), 1);
  EXPECT_EQ(catalog.groups.elements()[0].name, "Tools");
  EXPECT_EQ(catalog.groups.elements()[0].groupId, 0);
  // The reader raises nextEntryIndex once for each entry it keeps.
  EXPECT_EQ(catalog.nextEntryIndex, 1);
  EXPECT_EQ(test::savedBytes(catalog), kWorkedExample);
}

TEST(CatalogFile, ReadAndWriteThroughTheRealFileSystem) {
  ScratchDir dir;
  std::unique_ptr<System> system = makeSystem();
  const std::string path = dir.file("autosave.ksf");
  ASSERT_EQ(writeCatalogFile(*system, workedExampleCatalog(), path, false), SaveResult::Saved);
  EXPECT_EQ(test::readBytes(path), kWorkedExample);
  // After a successful save no temporary file named after the target may be left behind.
  EXPECT_FALSE(test::exists(path + ".tmp"));

  Catalog catalog;
  const CatalogReadReport report = readCatalogFile(*system, catalog, path);
  EXPECT_EQ(report.result, 1);
  EXPECT_EQ(test::savedBytes(catalog), kWorkedExample);
}

// Unlike bad magic, a missing file carries no message, yet the catalog passed in is still emptied.
TEST(CatalogFile, MissingFileYieldsMinusOneWithoutMessageAndClearsTheCatalog) {
  ScratchDir dir;
  std::unique_ptr<System> system = makeSystem();
  Catalog catalog = workedExampleCatalog();
  const CatalogReadReport report = readCatalogFile(*system, catalog, dir.file("missing.ksf"));
  EXPECT_EQ(report.result, -1);
  EXPECT_EQ(report.message, CatalogReadMessage::None);
  EXPECT_EQ(catalog.entries.countElements(), 0);
  EXPECT_EQ(catalog.groups.countElements(), 0);
}

TEST(CatalogFile, MessagesAndTitle) {
  EXPECT_STREQ(kCatalogMessageTitle, "Fehler");
  EXPECT_STREQ(catalogReadMessageText(CatalogReadMessage::BadMagic),
               "Die Authentifizierung dieser Datei ist leider fehlgeschlagen.\n Abbruch der "
               "Operation.");
  EXPECT_STREQ(catalogReadMessageText(CatalogReadMessage::BadCheckValue),
               "Eine Checksumme ist nicht korrekt.\n Abbruch der Operation.");
  EXPECT_STREQ(catalogReadMessageText(CatalogReadMessage::None), "");
  const std::string text = catalogSaveFailedText("C:\\daten\\autosave.ksf");
  // Only the presence of the path in the text is required, not its wording.
  EXPECT_NE(text.find("C:\\daten\\autosave.ksf"), std::string::npos);
}

// One row of the table below: input bytes and the expected report and lists. badRecordOffset is -1
// when no entry failed its check, otherwise the byte offset where the failing record starts.
struct DamagedFile {
  const char* what;
  std::string bytes;
  int result;
  CatalogReadMessage message;
  std::vector<std::string> entries;
  std::vector<std::string> groups;
  int unknownRecords;
  int64_t badRecordOffset;
  bool endedInsideRecord;
};

// Traced cases: a type 7 after a check of 0 consumes nothing more, so "first" follows at once and
// counts as one unknown record. A length of -5 runs the text loop zero times, giving an empty
// name. A length of 0x7FFFFFFF stops at the end of the data after "abc". The name "fi\0rst" is
// written with check 6 + 20 = 26 but reads back as five bytes, so 25 + 0 fails at offset 4 and
// nothing is kept.
std::vector<DamagedFile> damagedFiles() {
  using M = CatalogReadMessage;
  const std::string first = entryRecord("first", 0);
  // Longer than the 65,537 bytes the reader keeps of one text.
  const std::string hugeText(70000, 'x');
  // 12 bytes of numbers plus a prefix and "Tools" make 21 bytes. substr(0, 14) keeps two bytes of
  // the length, which still read as 5, so the name is empty. Dropping the last 2 bytes leaves
  // "Too".
  const std::string fullGroup = groupRecord("Tools", 0);
  // 4 magic bytes plus the 49 bytes of "first" put the second record at offset 53.
  const int64_t second = static_cast<int64_t>(4 + first.size());
  // clang-format off
  return {
      // what, bytes,
      //     result, message, entries, groups, unknownRecords, badRecordOffset, endedInsideRecord
      {"empty", "",
          -1, M::BadMagic, {}, {}, 0, -1, false},
      {"three bytes", kMagic.substr(0, 3),
          -1, M::BadMagic, {}, {}, 0, -1, false},
      {"wrong magic", le32(1991) + first,
          -1, M::BadMagic, {}, {}, 0, -1, false},
      {"magic only", kMagic,
          1, M::None, {}, {}, 0, -1, false},
      {"bad check value in the second entry",
          kMagic + first + entryRecord("second", 1, "", 1) + entryRecord("third", 2) + fullGroup,
          1, M::BadCheckValue, {"first"}, {}, 0, second, false},
      {"group with check value 0", kMagic + groupRecord("Tools", 0, 0),
          1, M::None, {}, {"Tools"}, 0, -1, false},
      {"unknown record type", kMagic + le32(0) + le32(7) + first + fullGroup,
          1, M::None, {"first"}, {"Tools"}, 1, -1, false},
      {"cut inside a group name", kMagic + fullGroup.substr(0, fullGroup.size() - 2),
          1, M::None, {}, {"Too"}, 0, -1, true},
      {"cut inside a length", kMagic + fullGroup.substr(0, 14),
          1, M::None, {}, {""}, 0, -1, true},
      {"cut inside an entry", kMagic + first + entryRecord("second", 1).substr(0, 35),
          1, M::BadCheckValue, {"first"}, {}, 0, second, true},
      {"cut after the record type 2", kMagic + le32(9) + le32(2),
          1, M::None, {}, {""}, 0, -1, true},
      {"huge stored length", kMagic + le32(9) + le32(2) + le32(0) + le32(0x7FFFFFFF) + "abc",
          1, M::None, {}, {"abc"}, 0, -1, true},
      {"negative length counts as 0",
          kMagic + le32(4) + le32(2) + le32(0) + le32(-5) + groupRecord("Web", 1),
          1, M::None, {}, {"", "Web"}, 0, -1, false},
      {"text over 65,537 bytes is cut and skipped",
          kMagic + groupRecord(hugeText, 0) + groupRecord("Web", 1),
          1, M::None, {}, {std::string(65537, 'x'), "Web"}, 0, -1, false},
      {"entry text over 65,537 bytes fails its check value",
          kMagic + first + entryRecord("long", 1, hugeText),
          1, M::BadCheckValue, {"first"}, {}, 0, second, false},
      {"byte 0 dropped from a group name", kMagic + groupRecord(std::string("To\0ols", 6), 0),
          1, M::None, {}, {"Tools"}, 0, -1, false},
      {"byte 0 in an entry text fails its check value",
          kMagic + entryRecord(std::string("fi\0rst", 6), 0),
          1, M::BadCheckValue, {}, {}, 0, 4, false},
  };
  // clang-format on
}

TEST(CatalogFile, DamagedFilesGiveTheirResultMessageAndState) {
  for (const DamagedFile& file : damagedFiles()) {
    SCOPED_TRACE(file.what);
    // Each read starts from a filled catalog, so rows expecting empty lists also show that the
    // reader clears old contents.
    Catalog catalog = workedExampleCatalog();
    const CatalogReadReport report = parseCatalogBytes(file.bytes, catalog);
    EXPECT_EQ(report.result, file.result);
    EXPECT_EQ(report.message, file.message);
    EXPECT_EQ(entryNames(catalog), file.entries);
    EXPECT_EQ(groupNames(catalog), file.groups);
    EXPECT_EQ(report.entriesRead, static_cast<int>(file.entries.size()));
    EXPECT_EQ(report.groupsRead, static_cast<int>(file.groups.size()));
    EXPECT_EQ(report.unknownRecords, file.unknownRecords);
    EXPECT_EQ(report.badRecordOffset, file.badRecordOffset);
    EXPECT_EQ(report.endedInsideRecord, file.endedInsideRecord);
  }
}

// Records are stored c, a, b and come out in index order. nextEntryIndex counts the kept entries,
// and the cursor must end on "c".
TEST(CatalogFile, EntriesComeOutInIndexOrderAndNextIndexGrowsPerKeptEntry) {
  Catalog catalog;
  parseCatalogBytes(kMagic + entryRecord("c", 2) + entryRecord("a", 0) + entryRecord("b", 1),
                    catalog);
  EXPECT_EQ(entryNames(catalog), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(catalog.nextEntryIndex, 3);
  EXPECT_EQ(catalog.entries.currentElement()->name, "c");

  Catalog gap;
  parseCatalogBytes(kMagic + entryRecord("a", 0) + entryRecord("c", 2), gap);
  EXPECT_EQ(gap.nextEntryIndex, 2);
  // addEntry takes its index from nextEntryIndex, so the new entry gets 2, the value "c" already
  // holds.
  EXPECT_EQ(addEntry(gap).entryIndex, 2);

  Catalog counted;
  // Five plus the worked example's one entry gives 6.
  counted.nextEntryIndex = 5;  // the reader grows it, it does not reset it
  parseCatalogBytes(kWorkedExample, counted);
  EXPECT_EQ(counted.nextEntryIndex, 6);
}

// The reader's steps as written, one byte at a time, with the list
// operations: the reference for what any file reads into.
class ReferenceReader {
 public:
  // Only a reference is kept, so the bytes must outlive the reader. At the call below the reader
  // is a temporary that lives for one expression.
  explicit ReferenceReader(const std::string& bytes) : bytes_(bytes) {}

  // Both lists are cleared before the magic check, so a -1 result also leaves an empty catalog.
  // The result is 1 even when reading stops at a bad check value.
  int read(Catalog& catalog) {
    catalog.entries.clearAll();
    catalog.groups.clearAll();
    if (bytes_.size() < 4 || number() != 1990) return -1;
    // The loop continues while any byte is left, even fewer than a whole record. Missing bytes
    // read as 0, so kMagic + le32(9) + le32(2) gives a group with id 0 and an empty name.
    while (at_ < bytes_.size()) {
      const int32_t check = number();
      const int32_t type = number();
      // Any other type, such as 0 or 7, is passed over after its two numbers, and the next record
      // is read from there.
      if (type == 1) {
        CatalogEntry& entry = catalog.entries.insertAfterCursor();
        entry.typeCode = number();
        entry.modified = number();
        entry.lineCount = number();
        entry.groupId = number();
        entry.entryIndex = number();
        entry.name = text();
        entry.location = text();
        entry.description = text();
        entry.author = text();
        const size_t lengths =
            entry.name.size() + entry.location.size() + entry.description.size() + entry.author.size();
        // The lengths are those after NUL bytes are dropped and texts are capped, so such texts no
        // longer match a check made from their written lengths.
        if (static_cast<int32_t>(lengths) + 20 != check) {
          // The failing entry is removed and reading ends. Later records are never read, and
          // nextEntryIndex is not raised for it.
          catalog.entries.removeAtCursor();
          break;
        }
        ++catalog.nextEntryIndex;
      } else if (type == 2) {
        // A group is kept without any check.
        CatalogGroup& group = catalog.groups.insertAfterCursor();
        group.groupId = number();
        group.name = text();
      }
    }
    // Sorting happens once after all records, so the file order of entries does not matter.
    sortEntriesByIndex(catalog);
    return 1;
  }

 private:
  // Past the end this returns 0 without moving the position.
  unsigned char byte() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0; }
  int32_t number() {
    uint32_t bits = 0;
    // Little endian, the same layout as le32.
    for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<uint32_t>(byte()) << shift;
    return static_cast<int32_t>(bits);
  }
  // At most 65,537 bytes are taken; the rest of a longer text is passed over.
  std::string text() {
    // A negative length skips the loop and gives an empty text.
    const int32_t length = number();
    std::string result;
    for (int32_t k = 0; k < length && at_ < bytes_.size(); ++k) {
      const unsigned char c = byte();
      // Bytes beyond the cap and NUL bytes are still consumed, so the position moves past them.
      if (k < 65537 && c != 0) result.push_back(static_cast<char>(c));
    }
    return result;
  }

  const std::string& bytes_;
  size_t at_ = 0;
};

// Valid catalogs with repeated and shuffled indices, then damaged: bytes
// changed (NULs among them), records cut or repeated, the end cut off.
std::string damagedCatalogBytes(std::mt19937& random) {
  Catalog catalog;
  // Between 0 and 11 entries.
  const int entries = static_cast<int>(random() % 12);
  for (int k = 0; k < entries; ++k) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = std::string(random() % 6, static_cast<char>('a' + random() % 26));
    entry.location = ".\\" + std::to_string(random() % 100);
    entry.description = std::string(random() % 3, 'd');
    entry.author = random() % 2 ? "Anna" : "";
    // This overrides the index addEntry gave, to a value from -1 to entries, so duplicate and
    // negative indices occur. With 3 entries it is random() % 5 - 1, from -1 to 3.
    entry.entryIndex = static_cast<int32_t>(random() % (entries + 2)) - 1;
    entry.groupId = static_cast<int32_t>(random() % 4) - 1;
  }
  // Up to two groups, named from the highest number down: "G2", then "G1".
  for (int g = static_cast<int>(random() % 3); g > 0; --g) addGroup(catalog, "G" + std::to_string(g));
  std::string bytes = test::savedBytes(catalog);
  // The size check keeps the modulo below from dividing by zero. Since positions start at 4, the
  // magic number is never changed or cut.
  for (int changes = static_cast<int>(random() % 4); changes > 0 && bytes.size() > 4; --changes) {
    const size_t at = 4 + random() % (bytes.size() - 4);
    switch (random() % 4) {
      case 0:
        bytes[at] = '\0';
        break;
      case 1:
        bytes[at] = static_cast<char>(random());
        break;
      case 2:
        // Cuts the file, often inside a record.
        bytes.resize(at);
        break;
      default:
        // substr stops at the end, so up to 59 bytes from position at on are repeated at the end.
        bytes += bytes.substr(at, random() % 60);
        break;
    }
  }
  return bytes;
}

TEST(CatalogFile, ReadsEveryDamagedFileAsTheStepsDo) {
  // A fixed seed makes a failing round reproducible from its number.
  std::mt19937 random(1990);
  for (int round = 0; round < 3000; ++round) {
    const std::string bytes = damagedCatalogBytes(random);
    Catalog expected;
    const int result = ReferenceReader(bytes).read(expected);
    Catalog catalog;
    ASSERT_EQ(parseCatalogBytes(bytes, catalog).result, result) << "round " << round;
    // The two catalogs are compared through their saved bytes, which include every field and the
    // order of the lists.
    ASSERT_EQ(test::savedBytes(catalog), test::savedBytes(expected)) << "round " << round;
    ASSERT_EQ(catalog.nextEntryIndex, expected.nextEntryIndex) << "round " << round;
    ASSERT_EQ(catalog.entries.currentElement() == nullptr,
              expected.entries.currentElement() == nullptr);
  }
}

// 65,537 is exactly the reader's cap, so this description must come back whole.
TEST(CatalogFile, LongAndEmptyTextsRoundTrip) {
  Catalog catalog;
  CatalogEntry& entry = addEntry(catalog);
  entry.name = "lang";
  entry.description = std::string(65537, 'd');
  const std::string bytes = test::savedBytes(catalog);
  // 4 magic bytes, 44 fixed bytes of the entry, 4 bytes of "lang", then the description.
  EXPECT_EQ(bytes.size(), 4u + 44u + 4u + 65537u);
  // Offset 44 is 4 magic bytes, 28 bytes of numbers, the name's prefix and its 4 bytes, and the
  // empty location's prefix.
  EXPECT_EQ(bytes.substr(4 + 32 + 4 + 4, 4), le32(65537));

  Catalog read;
  EXPECT_TRUE(parseCatalogBytes(bytes, read).clean());
  ASSERT_EQ(read.entries.countElements(), 1);
  EXPECT_EQ(read.entries.elements()[0].description, entry.description);
  EXPECT_EQ(read.entries.elements()[0].location, "");
}

// A catalog large enough to be written in several pieces.
Catalog largeCatalog() {
  Catalog catalog;
  // 300 descriptions of 8,000 bytes make more than 2,400,000 bytes, above every disk limit used
  // below.
  for (int k = 0; k < 300; ++k) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = "Datei " + std::to_string(k);
    entry.description = std::string(8000, static_cast<char>('a' + k % 26));
  }
  addGroup(catalog, "Werkzeuge");
  return catalog;
}

// real_ is declared before faulty_ because faulty_ is built on *real_ and members are initialized
// in declaration order.
class CatalogSave : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(writeCatalogFile(*real_, workedExampleCatalog(), path_, false), SaveResult::Saved);
  }

  // The target must still hold the worked example, and neither temporary file may remain.
  void expectOldFileKept(const std::string& context) {
    SCOPED_TRACE(context);
    EXPECT_EQ(test::readBytes(path_), kWorkedExample);
    EXPECT_FALSE(test::exists(path_ + ".tmp"));
    EXPECT_FALSE(test::exists(path_ + ".bak.tmp"));
  }

  ScratchDir dir_;
  std::unique_ptr<System> real_ = makeSystem();
  FaultySystem faulty_{*real_};
  std::string path_ = dir_.file("autosave.ksf");
  Catalog newCatalog_ = largeCatalog();
};

TEST_F(CatalogSave, FailureAtEachStepLeavesTheOldFileAsItWas) {
  for (bool keepBackup : {false, true}) {
    SCOPED_TRACE(keepBackup ? "with backup" : "without backup");
    faulty_.reset();
    // A run without faults counts the operations, so that each of them can be made to fail below.
    ASSERT_EQ(writeCatalogFile(faulty_, newCatalog_, path_, keepBackup), SaveResult::Saved);
    const int steps = faulty_.operationCount();
    // Three pieces written, and with a backup the old file read and written too.
    ASSERT_GE(steps, keepBackup ? 15 : 7) << faulty_.logText();
    for (int k = 1; k <= steps; ++k) {
      // The target and the backup are restored before each run, so every failure starts from the
      // same state.
      test::writeBytes(path_, kWorkedExample);
      test::writeBytes(path_ + ".bak", "older backup");
      faulty_.failOperation(k);
      EXPECT_EQ(writeCatalogFile(faulty_, newCatalog_, path_, keepBackup), SaveResult::Failed)
          << faulty_.logText();
      expectOldFileKept(faulty_.logText());
      const std::string backup = test::readBytes(path_ + ".bak");
      // A failure may come before or after the backup has received the old bytes, but never leaves
      // it half written.
      EXPECT_TRUE(backup == "older backup" || (keepBackup && backup == kWorkedExample))
          << faulty_.logText();
    }
  }
}

TEST_F(CatalogSave, FullDiskLeavesTheOldFileAsItWas) {
  // Even 2 << 20 bytes (2,097,152) is less than the new file needs.
  for (size_t space : {size_t{0}, size_t{100}, size_t{1} << 20, size_t{2} << 20}) {
    faulty_.reset();
    faulty_.limitDiskSpace(space);
    EXPECT_EQ(writeCatalogFile(faulty_, newCatalog_, path_, false), SaveResult::Failed);
    expectOldFileKept("space " + std::to_string(space));
  }
}

TEST_F(CatalogSave, UncreatableFileFailsAndWritesNothing) {
  const std::string inMissingFolder = dir_.file("fehlt") + "\\autosave.ksf";
  EXPECT_EQ(writeCatalogFile(*real_, newCatalog_, inMissingFolder, true), SaveResult::Failed);
  // The save must not create the missing folder.
  EXPECT_FALSE(test::exists(dir_.file("fehlt")));
}

TEST_F(CatalogSave, BackupKeepsThePreviousBytesOnlyWhenAsked) {
  test::writeBytes(path_ + ".bak", "older backup");
  ASSERT_EQ(writeCatalogFile(*real_, newCatalog_, path_, false), SaveResult::Saved);
  EXPECT_EQ(test::readBytes(path_ + ".bak"), "older backup");

  ASSERT_EQ(writeCatalogFile(*real_, workedExampleCatalog(), path_, true), SaveResult::Saved);
  EXPECT_EQ(test::readBytes(path_), kWorkedExample);
  // The backup receives the bytes that were in the file before this save, written by the save at
  // 448.
  EXPECT_EQ(test::readBytes(path_ + ".bak"), test::savedBytes(newCatalog_));

  const std::string fresh = dir_.file("neu.ksf");
  ASSERT_EQ(writeCatalogFile(*real_, newCatalog_, fresh, true), SaveResult::Saved);
  // Without a previous file there is nothing to keep, so no backup appears.
  EXPECT_FALSE(test::exists(fresh + ".bak"));
}

TEST_F(CatalogSave, BackupThatCannotBeKeptSavesNothing) {
  faulty_.failEvery(test::FileOperation::CreateFile);
  EXPECT_EQ(writeCatalogFile(faulty_, newCatalog_, path_, true), SaveResult::Failed);
  expectOldFileKept(faulty_.logText());
  // rfind with position 0 tests whether the entry starts with the name. The first operation must
  // be reading the old file, so the failed creation happens before anything is written.
  EXPECT_EQ(faulty_.log().front().rfind("openForReading", 0), 0u) << faulty_.logText();
  EXPECT_FALSE(test::exists(path_ + ".bak"));
}

// The copy that keeps a catalog before it is overwritten: byte for byte, or
// not at all, whichever step fails (a read in the middle of the file too).
TEST_F(CatalogSave, ExactCopyIsWholeOrNotMade) {
  // savedBytes gives the file's exact content, so the copy can be compared byte for byte.
  const std::string original = test::savedBytes(newCatalog_);  // several reads long
  test::writeBytes(path_, original);
  const std::string copy = dir_.file("kopie.bak");
  ASSERT_TRUE(copyFileExactly(faulty_, path_, copy));
  EXPECT_EQ(test::readBytes(copy), original);
  const int steps = faulty_.operationCount();
  ASSERT_GE(steps, 4) << faulty_.logText();
  for (int k = 1; k <= steps; ++k) {
    // The copy is removed before each run, so any copy found afterwards comes from the failed run.
    std::filesystem::remove(copy);
    faulty_.failOperation(k);
    EXPECT_FALSE(copyFileExactly(faulty_, path_, copy)) << faulty_.logText();
    EXPECT_FALSE(test::exists(copy)) << faulty_.logText();
    EXPECT_FALSE(test::exists(copy + ".tmp")) << faulty_.logText();
    EXPECT_EQ(test::readBytes(path_), original);
  }
  faulty_.reset();
  // A missing source must fail without creating the copy.
  EXPECT_FALSE(copyFileExactly(faulty_, dir_.file("fehlt.ksf"), copy));
  EXPECT_FALSE(test::exists(copy));
}

}  // namespace
}  // namespace qk
