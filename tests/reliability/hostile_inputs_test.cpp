// Hostile and large files met by the program at start-up: catalogs with huge,
// impossible and negative text lengths, 100,000 entries, locations far
// outside the drive, a NUL-filled tail as a crash leaves it; settings files
// of 10 MB, with a 100,000-character value, with a UTF-8 mark and malformed
// sequences. Each loads as the file rules say, keeps no more than the file
// holds, and nothing is lost: the first save keeps the file as
// autosave.ksf.bak, and a file that did not load cleanly stays there. The
// heap the start-up holds at its peak is a few times the file's size at most.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/program_run.h"
#include "catalog/catalog_file.h"
#include "support/saved_catalog.h"
#include "catalog/settings.h"
#include "reliability/allocation_meter.h"
#include "reliability/hostile_files.h"
#include "support/catalog_names.h"
#include "support/program_events.h"
#include "support/program_fixture.h"
#include "ui/main/ids.h"

namespace qk {
namespace {

using M = CatalogReadMessage;
using test::HostileCatalog;
using test::HostileSettings;
using test::hostileCatalogs;
using test::hostileSettings;
using test::kMagic;

using test::entryNames;
using test::groupNames;

// What the start-up may hold at its peak on a file of a given size: the
// file's bytes as read, the records made of them, the views' rows and the
// bookkeeping beside them stay within a few times the file, and the windows,
// controls and tree images of a start without any file within the allowance.
// Small records weigh most: an entry of 50 to 80 bytes in the file becomes a
// record, a list row and two tree items of some 330 to 440 bytes, so the
// 100,000-entry catalogs come to 5.5 and 6.1 times their files; a huge text
// is held about three times (the file's bytes, the record, the row).
constexpr size_t kPeakBytesPerFileByte = 8;
constexpr size_t kPeakAllowance = size_t{1} << 20;

::testing::AssertionResult peakBoundedByFile(size_t peak, size_t fileSize) {
  const size_t bound = kPeakBytesPerFileByte * fileSize + kPeakAllowance;
  ::testing::AssertionResult result =
      peak <= bound ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
  return result << "peak heap " << peak << " bytes for a file of " << fileSize
                << " bytes; the bound is " << bound;
}

size_t textBytes(const Catalog& catalog) {
  size_t size = 0;
  for (const CatalogEntry& entry : catalog.entries.elements()) {
    size += entry.name.size() + entry.location.size() + entry.description.size() +
            entry.author.size();
  }
  for (const CatalogGroup& group : catalog.groups.elements()) size += group.name.size();
  return size;
}

// The program on the in-memory GUI in scratch folders.
class ProgramRun : public test::ProgramFixture {
 public:
  bool start(const std::string& commandLine = "") { return startProgram(program, commandLine); }
  // start(), with the most heap it held at once kept in `peak`.
  bool startMetered(size_t& peak) {
    test::AllocationMeter meter;
    const bool started = start();
    peak = meter.peakBytes();
    return started;
  }
  bool press(int control, int type = 0) { return test::pressMainControl(program, control, type); }
  bool close() { return test::closeMainWindow(program); }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : gui.messages()) {
      EXPECT_EQ(shown.title, "Fehler");
      texts.push_back(shown.text);
    }
    return texts;
  }
  std::string workBytes(const std::string& name) const { return test::readBytes(work.file(name)); }
  const MemoryGui::TreeItem* treeItem(int tree, const std::string& text) const {
    for (const auto& item : control(tree).items) {
      if (item.text == text) return &item;
    }
    return nullptr;
  }
};

TEST(HostileCatalogs, EachLoadsAsTheFileRulesSayAndNothingIsLost) {
  for (const HostileCatalog& hostile : hostileCatalogs()) {
    SCOPED_TRACE(hostile.what);
    ProgramRun run;
    test::writeBytes(run.work.file(kAutosaveFileName), hostile.bytes);
    size_t peak = 0;
    ASSERT_TRUE(run.startMetered(peak));
    EXPECT_TRUE(peakBoundedByFile(peak, hostile.bytes.size()));
    std::vector<std::string> expectedMessages;
    if (hostile.message != M::None) expectedMessages.push_back(catalogReadMessageText(hostile.message));
    EXPECT_EQ(run.messageTexts(), expectedMessages);
    EXPECT_TRUE(entryNames(run.program.catalog) == hostile.entries);
    EXPECT_TRUE(groupNames(run.program.catalog) == hostile.groups);
    EXPECT_TRUE(run.control(kNameList).rows == hostile.entries);
    EXPECT_LE(textBytes(run.program.catalog), hostile.bytes.size());
    EXPECT_EQ(run.program.autosaveNotLoaded, !hostile.loadedCleanly);

    EXPECT_TRUE(run.press(kAutosaveButton));
    const std::string saved = test::savedBytes(run.program.catalog);
    // Compared as a whole: a difference in megabytes of bytes is no message.
    EXPECT_TRUE(run.workBytes(kAutosaveFileName) == saved);
    EXPECT_TRUE(run.workBytes("autosave.ksf.bak") == hostile.bytes) << "the file is kept";
    EXPECT_FALSE(run.close());
    EXPECT_TRUE(run.workBytes(kAutosaveFileName) == saved);
    const std::string& kept = hostile.loadedCleanly ? saved : hostile.bytes;
    EXPECT_TRUE(run.workBytes("autosave.ksf.bak") == kept)
        << (hostile.loadedCleanly ? "the last save is kept" : "the unreadable file stays kept");
    EXPECT_EQ(run.messageTexts(), expectedMessages) << "no save failed";
  }
}

TEST(HostileCatalogs, ImpossibleNumbersAreKeptAndShown) {
  ProgramRun run;
  const HostileCatalog negative = hostileCatalogs()[4];
  ASSERT_EQ(std::string(negative.what).rfind("length -1", 0), 0u);
  test::writeBytes(run.work.file(kAutosaveFileName), negative.bytes);
  ASSERT_TRUE(run.start());
  ASSERT_EQ(run.program.catalog.entries.countElements(), 1);
  const CatalogEntry& entry = run.program.catalog.entries.elements()[0];
  EXPECT_EQ(entry.typeCode, 0x7FFFFFFF);
  EXPECT_EQ(entry.modified, -1);
  EXPECT_EQ(entry.lineCount, -1);
  EXPECT_EQ(entry.groupId, 0x7FFFFFFF);
  EXPECT_EQ(entry.entryIndex, 0);
  EXPECT_EQ(entry.location, ".\\x.c");
  EXPECT_EQ(entry.description, "");
  EXPECT_EQ(entry.author, "Anna");
  EXPECT_EQ(run.gui.text(kDetailsText).rfind("Name: \n\nOrt: .\\x.c\n", 0), 0u);
}

TEST(HostileCatalogs, HundredThousandEntriesLoadWholeAndSaveBackUnchanged) {
  ProgramRun run;
  const std::string bytes = test::savedBytes(test::catalogOfSize(100000));
  test::writeBytes(run.work.file(kAutosaveFileName), bytes);
  size_t peak = 0;
  ASSERT_TRUE(run.startMetered(peak));
  EXPECT_TRUE(peakBoundedByFile(peak, bytes.size()));
  EXPECT_TRUE(run.gui.messages().empty());
  EXPECT_EQ(run.program.catalog.entries.countElements(), 100000);
  EXPECT_EQ(run.program.catalog.nextEntryIndex, 100000);
  EXPECT_EQ(run.gui.rowCount(kNameList), 100000);
  EXPECT_EQ(run.gui.rowCount(kFolderTree), 1 + 100 + 100000);
  EXPECT_FALSE(run.close());
  EXPECT_TRUE(run.workBytes(kAutosaveFileName) == bytes) << "the catalog changed";
}

TEST(HostileCatalogs, HundredThousandEqualEntriesDoNotStallTheSorts) {
  std::string bytes = kMagic;
  for (int k = 0; k < 100000; ++k) bytes += test::entryRecord("Gleich", 0);
  ProgramRun run;
  test::writeBytes(run.work.file(kAutosaveFileName), bytes);
  size_t peak = 0;
  ASSERT_TRUE(run.startMetered(peak));
  EXPECT_TRUE(peakBoundedByFile(peak, bytes.size()));
  EXPECT_EQ(run.gui.rowCount(kNameList), 100000);
  EXPECT_FALSE(run.close());
  EXPECT_EQ(run.workBytes(kAutosaveFileName).size(), bytes.size());
}

TEST(HostileCatalogs, LocationsOf300CharactersOutsideTheDriveAreKeptAsTheyAre) {
  std::string upwards;
  for (int k = 0; k < 97; ++k) upwards += "..\\";
  upwards += "x\\tiefe.c";
  std::string fullPath = "C:";
  while (fullPath.size() < 294) fullPath += "\\ordner";
  fullPath.resize(293);
  fullPath += "\\voll.c";
  ASSERT_EQ(upwards.size(), 300u);
  ASSERT_EQ(fullPath.size(), 300u);

  Catalog catalog;
  for (const auto& [name, location] : {std::pair<const char*, std::string>{"Tief", upwards},
                                       {"Voll", fullPath}}) {
    CatalogEntry& entry = addEntry(catalog);
    entry.name = name;
    entry.location = location;
    entry.groupId = -1;
  }
  const std::string bytes = test::savedBytes(catalog);
  ProgramRun run;
  test::writeBytes(run.work.file(kAutosaveFileName), bytes);
  ASSERT_TRUE(run.start());
  EXPECT_TRUE(run.gui.messages().empty());
  EXPECT_EQ(run.control(kNameList).rows, (std::vector<std::string>{"Tief", "Voll"}));
  // Every "..\" after the first is a folder node, one level deeper each.
  const MemoryGui::TreeItem* deep = run.treeItem(kFolderTree, "Tief");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->level, 98);
  const MemoryGui::TreeItem* full = run.treeItem(kFolderTree, "Voll");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->level, 43);

  run.gui.userSelects(kNameList, 0);
  run.press(kNameList, kListSelectionChanged);
  run.press(kEditorButton);
  EXPECT_EQ(run.system.shellOpened,
            (std::vector<std::string>{run.program.catalog.baseDirectory + upwards}));
  EXPECT_FALSE(run.close());
  EXPECT_EQ(run.workBytes(kAutosaveFileName), bytes);
}

TEST(HostileSettingsFiles, EachLoadsByTheLineRulesAndSavesAsSixLines) {
  for (const HostileSettings& hostile : hostileSettings()) {
    SCOPED_TRACE(hostile.what);
    ProgramRun run;
    const std::string path = run.profile.file(kSettingsFileName);
    test::writeBytes(path, hostile.bytes);
    size_t peak = 0;
    ASSERT_TRUE(run.startMetered(peak));
    EXPECT_TRUE(peakBoundedByFile(peak, hostile.bytes.size()));
    Options expected = defaultOptions(run.system);
    hostile.expect(expected);
    EXPECT_EQ(formatSettingsText(run.program.options), formatSettingsText(expected));
    EXPECT_LE(run.program.options.opt_stdautor.size() + run.program.options.opt_addpattern.size(),
              hostile.bytes.size());
    EXPECT_TRUE(run.gui.messages().empty());
    EXPECT_FALSE(run.close());
    EXPECT_TRUE(test::readBytes(path) == formatSettingsText(expected));
  }
}

// The meter itself, on allocations of known sizes.
TEST(AllocationMeter, CountsTheMostHeldAtOnceAboveItsStart) {
  std::string fromBefore(200000, 'v');
  const size_t liveBefore = test::liveHeapBytes();
  size_t atStart = 0, afterTwo = 0, afterOneAlone = 0, afterBeforeFreed = 0, afterAligned = 0;
  const size_t wideAlignment = 256;
  struct alignas(256) Wide {
    char bytes[256];
  };
  uintptr_t wideAddress = 0;
  {
    test::AllocationMeter meter;
    atStart = meter.peakBytes();
    {
      std::string a(100000, 'a');
      std::string b(50000, 'b');
      EXPECT_EQ(a.back() + b.back(), 'a' + 'b');
    }
    afterTwo = meter.peakBytes();
    {
      std::string c(120000, 'c');
      EXPECT_EQ(c.back(), 'c');
    }
    afterOneAlone = meter.peakBytes();
    // Freeing bytes held before the start makes room without a new peak.
    std::string().swap(fromBefore);
    {
      std::string d(150000, 'd');
      EXPECT_EQ(d.back(), 'd');
    }
    afterBeforeFreed = meter.peakBytes();
    {
      std::unique_ptr<Wide[]> wide(new Wide[1000]);
      std::unique_ptr<char[]> spare(new (std::nothrow) char[300000]);
      ASSERT_NE(spare, nullptr);
      wideAddress = reinterpret_cast<uintptr_t>(wide.get());
    }
    afterAligned = meter.peakBytes();
    EXPECT_THROW(test::AllocationMeter second, std::logic_error);
  }
  EXPECT_EQ(atStart, 0u);
  // A string holds its size and a terminating byte, and may round up a little.
  EXPECT_GE(afterTwo, 150002u);
  EXPECT_LT(afterTwo, 150002u + 1024);
  EXPECT_EQ(afterOneAlone, afterTwo) << "a smaller block after the two is no new peak";
  EXPECT_EQ(afterBeforeFreed, afterTwo);
  EXPECT_GE(afterAligned, 256000u + 300000u - 200001u);
  EXPECT_LT(afterAligned, 256000u + 300000u - 200001u + 1024);
  EXPECT_EQ(wideAddress % wideAlignment, 0u);
  EXPECT_EQ(test::liveHeapBytes() + 200001u, liveBefore) << "every release is counted";
}

}  // namespace
}  // namespace qk
