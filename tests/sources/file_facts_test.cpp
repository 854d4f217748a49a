/*
 * Tests the line counting, the reading of a file's modified date, the date arithmetic and
 * formatting, and the refresh of catalog entries from their files. FileFactsTest writes bytes to
 * scratch files with fileWith and passes the paths to the functions with the System that
 * makeSystem returns. RefreshEntryTest adds a Catalog whose entries start at 99 lines and date 99,
 * so any value refreshEntry stores shows. The line count is checked three ways: on fixed cases, at
 * the ends of 4096-byte reads, and against referenceLineCount on random bytes.
 */
#include "sources/file_facts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/test_files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace qk {
namespace {

// Date values count seconds from 1970-01-01 00:00:00. This one is 14308 days times 86400
// (1236211200) plus 50829 seconds for 14:07:09.
const LocalTime kMarch2009{2009, 3, 5, 14, 7, 9};
constexpr int32_t kMarch2009Date = 1236262029;

class FileFactsTest : public ::testing::Test {
 protected:
  // Every call without a name rewrites datei.txt, so each case of a loop replaces the file of the
  // case before.
  std::string fileWith(const std::string& bytes, const std::string& name = "datei.txt") {
    const std::string path = dir.file(name);
    test::writeBytes(path, bytes);
    return path;
  }
  test::ScratchDir dir;
  std::unique_ptr<System> system = makeSystem();
};

TEST_F(FileFactsTest, CountsLinesEndedByCrLfCrLfOrNul) {
  // A line ends at CR, LF, CR LF or NUL, and a last line without an ending still counts. Only a CR
  // directly followed by an LF pairs into one ending, so "a\n\rb" has three lines (LF, CR, then b)
  // and "\r\r\n\n" has three (CR, CR LF, LF).
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"", 0},
      {"a", 1},
      {"a\n", 1},
      {"a\r\n", 1},
      {"a\r", 1},
      {"a\nb", 2},
      {"a\rb", 2},
      {"a\n\n", 2},
      {"\n", 1},
      {"a\n\rb", 3},
      {std::string("a\0b", 3), 2},
      {std::string("a\0\n", 3), 2},
      {"\r\n\r\n", 2},
      {"\r\r\n\n", 3},
  };
  for (const auto& [bytes, lines] : cases) {
    EXPECT_EQ(countLines(*system, fileWith(bytes)), lines) << testing::PrintToString(bytes);
  }
}

TEST_F(FileFactsTest, CountsAcrossTheEndsOfTheReadBuffer) {
  const std::string full(4096, 'a');
  const std::string almost(4095, 'a');
  // With 4095 bytes before it, the CR is the last byte of the first 4096-byte read and the LF is
  // the first of the next, yet the pair must still count as one ending.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {almost + "\r\nb", 2},    // CR LF split between two reads
      {almost + "\r\n", 1},     //
      {almost + "\r\rb", 3},    // CR at the end of a read, CR after it
      {full + "\n", 1},         // LF first in a read after a plain byte
      {full + "b", 1},          // a line longer than the buffer
      {full + full + "\r", 1},  //
      {full + std::string(1, '\0') + "b", 2},
  };
  for (const auto& [bytes, lines] : cases) {
    EXPECT_EQ(countLines(*system, fileWith(bytes)), lines) << bytes.size() << " bytes";
  }
}

TEST_F(FileFactsTest, TenLinesWithAndWithoutTheFinalCrLf) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  EXPECT_EQ(countLines(*system, fileWith(text)), 10);
  EXPECT_EQ(countLines(*system, fileWith(text.substr(0, text.size() - 2))), 10);
}

// The counting steps one byte at a time, as a reference for the buffered scan.
int32_t referenceLineCount(const std::string& bytes) {
  // Each pass of the outer loop starts one line and scans to its ending. An empty string never
  // enters the loop and so has 0 lines.
  int32_t lines = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    ++lines;
    while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != '\0') ++i;
    // A last line without an ending is already counted, so the scan stops here instead of reading
    // past the end.
    if (i == bytes.size()) break;
    const char ended = bytes[i++];
    // A CR followed by LF consumes both bytes, so the LF does not end a second, empty line.
    if (ended == '\r' && i < bytes.size() && bytes[i] == '\n') ++i;
  }
  return lines;
}

TEST_F(FileFactsTest, AgreesWithTheByteByByteStepsOnRandomContent) {
  // The fixed seed makes every round repeat the same bytes, so a failing round can be rerun.
  std::mt19937 random(20090305);
  const char alphabet[] = {'a', '\r', '\n', '\0', '\xFF'};
  std::uniform_int_distribution<int> pick(0, 4);
  // Lengths run from 0 to 20000, so the content spans several 4096-byte reads and sometimes is
  // empty.
  std::uniform_int_distribution<size_t> length(0, 20000);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(length(random), 'a');
    for (char& c : bytes) c = alphabet[pick(random)];
    EXPECT_EQ(countLines(*system, fileWith(bytes)), referenceLineCount(bytes)) << "round " << round;
  }
}

// A file that cannot be opened gives 0 lines and date 0, not an error, and a new entry takes both
// zeros.
TEST_F(FileFactsTest, AMissingFileHasNoLinesAndNoDate) {
  const std::string missing = dir.file("fehlt.txt");
  EXPECT_EQ(countLines(*system, missing), 0);
  EXPECT_EQ(fileModifiedDate(*system, missing), 0);
  const EntryFacts facts = factsForNewEntry(*system, missing);
  EXPECT_EQ(facts.lineCount, 0);
  EXPECT_EQ(facts.modified, 0);
}

TEST_F(FileFactsTest, ReadsTheLocalWriteTimeWithinTheRangeOfTheDateValue) {
  // The last second that fits in int32_t is kept as its value. Times in 1960 and 2040 fall outside
  // that range and read as 0.
  const std::vector<std::pair<LocalTime, int32_t>> cases = {
      {kMarch2009, kMarch2009Date},
      {{2038, 1, 19, 3, 14, 7}, std::numeric_limits<int32_t>::max()},
      {{1960, 6, 1, 12, 0, 0}, 0},
      {{2040, 6, 1, 12, 0, 0}, 0},
  };
  // One file is reused, and each case sets its write time again before reading it.
  const std::string path = fileWith("x");
  for (const auto& [time, date] : cases) {
    ASSERT_TRUE(test::setLocalWriteTime(path, time));
    EXPECT_EQ(fileModifiedDate(*system, path), date) << time.year;
  }
}

TEST_F(FileFactsTest, FactsForANewEntryAreItsLinesAndDate) {
  // Two CR LF endings and an unended "c" make three lines.
  const std::string path = fileWith("a\r\nb\r\nc");
  ASSERT_TRUE(test::setLocalWriteTime(path, kMarch2009));
  const EntryFacts facts = factsForNewEntry(*system, path);
  EXPECT_EQ(facts.lineCount, 3);
  EXPECT_EQ(facts.modified, kMarch2009Date);
}

TEST(DateFromFields, CountsDaysOfTheGregorianCalendarAndSecondsOfTheDay) {
  EXPECT_EQ(dateFromFields(1970, 1, 1, 0, 0, 0), 0);
  // 14*3600 + 7*60 + 9 = 50829.
  EXPECT_EQ(dateFromFields(1970, 1, 1, 14, 7, 9), 50829);
  EXPECT_EQ(dateFromFields(2009, 3, 5, 14, 7, 9), kMarch2009Date);
  // 2000-03-01 minus one day (86400 seconds) gives 951782400, the value the formatting test shows
  // as 29.02.2000, so the leap day of 2000 is counted.
  EXPECT_EQ(dateFromFields(2000, 3, 1, 0, 0, 0), 951868800);
  EXPECT_EQ(dateFromFields(2038, 1, 19, 3, 14, 7), std::numeric_limits<int32_t>::max());
  // The result is wider than int32_t, so one second past the maximum gives 2147483648 instead of
  // wrapping.
  EXPECT_EQ(dateFromFields(2038, 1, 19, 3, 14, 8),
            int64_t{std::numeric_limits<int32_t>::max()} + 1);
  EXPECT_EQ(dateFromFields(1969, 12, 31, 23, 59, 59), -1);
}

TEST(FormatDate, ReplacesTheTokensAfterAPercentSign) {
  struct Case {
    std::string mask;
    int32_t date;
    std::string text;
  };
  // A token is a letter pair after a percent sign, and in %yY, %Dd, %hH and %Ii the case within
  // the pair does not matter. %YYYY gives the four-digit year. In "%yyy" the pair makes "09" and
  // the third y stays as text. A percent sign with no token after it is copied as it stands, as
  // "100%", "%x" and the first sign of "%%dd" show.
  const std::vector<Case> cases = {
      {kDateMask, kMarch2009Date, "14:07:09 05.03.2009"},
      {kDateMask, 0, "00:00:00 01.01.1970"},
      {kDateMask, std::numeric_limits<int32_t>::max(), "03:14:07 19.01.2038"},
      {kDateMask, 951782400, "00:00:00 29.02.2000"},
      {"%YYYY", kMarch2009Date, "2009"},
      {"%yY", kMarch2009Date, "09"},
      {"%yy", kMarch2009Date, "09"},
      {"%yyy", kMarch2009Date, "09y"},
      {"%MM/%Dd %hH%Ii%SS", kMarch2009Date, "03/05 140709"},
      {"100%", kMarch2009Date, "100%"},
      {"%%dd %x %", kMarch2009Date, "%05 %x %"},
      {"", kMarch2009Date, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDate(c.mask, c.date), c.text) << c.mask;
}

TEST(FormatDate, ShowsTheFieldsThatMadeTheDate) {
  const std::vector<LocalTime> times = {
      {1970, 1, 1, 0, 0, 1},  {1999, 12, 31, 23, 59, 59}, {2000, 2, 29, 12, 30, 0},
      {2024, 2, 29, 7, 5, 3}, {2001, 10, 9, 8, 7, 6},
  };
  // The expected text is printed straight from the fields, so the case checks that formatDate
  // turns back what dateFromFields built, leap days and year ends included.
  for (const LocalTime& t : times) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d %02d.%02d.%04d", t.hour, t.minute,
                  t.second, t.day, t.month, t.year);
    const auto date =
        static_cast<int32_t>(dateFromFields(t.year, t.month, t.day, t.hour, t.minute, t.second));
    EXPECT_EQ(formatDate(kDateMask, date), expected);
  }
}

class RefreshEntryTest : public FileFactsTest {
 protected:
  // The 99s mark values refreshEntry has not touched.
  CatalogEntry& entryAt(const std::string& location) {
    CatalogEntry& entry = addEntry(catalog);
    entry.location = location;
    entry.lineCount = 99;
    entry.modified = 99;
    return entry;
  }
  Catalog catalog;
};

TEST_F(RefreshEntryTest, StoresTheNewFactsOfAnExistingFile) {
  entryAt(fileWith("a\nb\n", "andere.txt"));
  const std::string path = fileWith("a\nb\nc\n");
  ASSERT_TRUE(test::setLocalWriteTime(path, kMarch2009));
  entryAt(path);

  // refreshEntry picks entries by entryIndex. Here only the second entry added is refreshed, and
  // the first keeps its 99s.
  EXPECT_TRUE(refreshEntry(*system, catalog, 1).empty());

  const CatalogEntry& other = catalog.entries.elements()[0];
  const CatalogEntry& refreshed = catalog.entries.elements()[1];
  EXPECT_EQ(refreshed.lineCount, 3);
  EXPECT_EQ(refreshed.modified, kMarch2009Date);
  EXPECT_EQ(other.lineCount, 99);
  EXPECT_EQ(other.modified, 99);
}

TEST_F(RefreshEntryTest, ReportsAMissingFileAndKeepsTheEntry) {
  entryAt(".\\Quellen\\alt.pb");

  EXPECT_EQ(refreshEntry(*system, catalog, 0),
            std::vector<std::string>{
                "Die Datei .\\Quellen\\alt.pb scheint nicht mehr aktuell zu existieren\n"
                "Sie wird NICHT automatisch aus der Liste entfernt"});
  EXPECT_EQ(kRefreshMessageTitle, std::string("Fehler"));

  ASSERT_EQ(catalog.entries.countElements(), 1);
  // A missing file keeps its entry but sets its line count and date to 0, next to the one returned
  // message.
  EXPECT_EQ(catalog.entries.elements()[0].lineCount, 0);
  EXPECT_EQ(catalog.entries.elements()[0].modified, 0);
}

// A damaged catalog may repeat an index: every entry with it is refreshed,
// and each missing file is reported on its own.
TEST_F(RefreshEntryTest, EveryEntryWithTheIndexIsRefreshed) {
  entryAt(".\\weg1.c");
  entryAt(fileWith("a\nb\n"));
  entryAt(".\\weg2.c");
  // All three entries share index 4, and the messages come back in catalog order, one per missing
  // file.
  for (CatalogEntry& entry : catalog.entries.elements()) entry.entryIndex = 4;

  const std::vector<std::string> messages = refreshEntry(*system, catalog, 4);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind("Die Datei .\\weg1.c scheint", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1].rfind("Die Datei .\\weg2.c scheint", 0), 0u) << messages[1];
  EXPECT_EQ(catalog.entries.elements()[0].lineCount, 0);
  EXPECT_EQ(catalog.entries.elements()[1].lineCount, 2);
  EXPECT_EQ(catalog.entries.elements()[2].lineCount, 0);
}

TEST_F(RefreshEntryTest, AnUnknownIndexChangesNothing) {
  entryAt(fileWith("a\n"));
  // No entry has index 5, so nothing is reported or stored.
  EXPECT_TRUE(refreshEntry(*system, catalog, 5).empty());
  EXPECT_EQ(catalog.entries.elements()[0].lineCount, 99);
}

#ifdef _WIN32
TEST_F(RefreshEntryTest, AFileHeldOpenForWritingHasNoLinesButItsDate) {
  const std::string path = fileWith("a\r\nb\r\n");
  ASSERT_TRUE(test::setLocalWriteTime(path, kMarch2009));
  // The writer shares reading, so the date stays readable while countLines gets 0 lines.
  // refreshEntry then reports the file as missing but still stores its date.
  HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  entryAt(path);

  EXPECT_EQ(countLines(*system, path), 0);
  const EntryFacts facts = factsForNewEntry(*system, path);
  EXPECT_EQ(facts.lineCount, 0);
  EXPECT_EQ(facts.modified, kMarch2009Date);
  EXPECT_EQ(refreshEntry(*system, catalog, 0),
            std::vector<std::string>{"Die Datei " + path +
                                     " scheint nicht mehr aktuell zu existieren\n"
                                     "Sie wird NICHT automatisch aus der Liste entfernt"});
  EXPECT_EQ(catalog.entries.elements()[0].lineCount, 0);
  EXPECT_EQ(catalog.entries.elements()[0].modified, kMarch2009Date);

  CloseHandle(writer);
  // Once the handle is closed, the same file counts its two lines again.
  EXPECT_EQ(countLines(*system, path), 2);
}
#endif

}  // namespace
}  // namespace qk
