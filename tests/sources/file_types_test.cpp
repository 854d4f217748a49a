/*
 * Tests the extension table that maps a path to a numeric type code, the lower-casing it relies
 * on, the display names of the codes, and the open-file filter text with its NUL-separated dialog
 * form. Lower-casing changes only A to Z and the bytes 0xC0 to 0xDE, each raised by 0x20.
 * Classification lower-cases the extension before matching and gives 0 when nothing matches. The
 * filter is 18 bar-joined description and pattern pairs with the user's pattern glued on as typed,
 * and toDialogFilter turns each bar into a NUL and adds one more NUL at the end.
 */
#include "sources/file_types.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qk {
namespace {

TEST(LowerCaseAnsi, RaisesOnlyAsciiCapitalsAndTheLatinCapitalRange) {
  // Punctuation on either side of the two letter ranges ('@', '[', '`', '{') and digits stay as
  // they are, so only the letters change.
  EXPECT_EQ(lowerCaseAnsi("AZaz@[`{09"), "azaz@[`{09");
  EXPECT_EQ(lowerCaseAnsi("\xC0\xC4\xD6\xDC\xDE"), "\xE0\xE4\xF6\xFC\xFE");
  // Bytes just outside 0xC0 to 0xDE, and bytes that are already lower, come back unchanged.
  EXPECT_EQ(lowerCaseAnsi("\xBF\xDF\xE4\xFF"), "\xBF\xDF\xE4\xFF");
}

// Every byte against the rule written plainly, into a buffer whose bytes
// around the text stay as they were.
TEST(LowerCaseAnsi, LowerCasesEveryByteIntoABufferByThePlainRule) {
  // The input holds all 256 byte values, including a leading 0, so the function must not stop at a
  // NUL byte.
  std::string all;
  std::string expected = "<";
  for (int byte = 0; byte < 256; ++byte) {
    all += static_cast<char>(byte);
    const bool capital = (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE);
    expected += static_cast<char>(capital ? byte + 0x20 : byte);
  }
  expected += ">";
  // The '<' and '>' guards around the 256 target bytes must survive, so the function writes
  // exactly the input's length and appends no terminator.
  std::string out = "<" + std::string(256, '?') + ">";
  lowerCaseAnsiInto(all, out.data() + 1);
  EXPECT_EQ(out, expected);
}

// Matching ignores case, as ".PB" and ".HPP" show. A path with no dot, an unlisted last extension
// such as "gz", a dot only in a folder name, an empty extension or a high byte all give 0.
TEST(ClassifyByExtension, FollowsTheTableAfterLowerCasing) {
  const std::vector<std::pair<std::string, TypeCode>> cases = {
      {"C:\\Quellen\\Haupt.PB", 1},
      {"C:\\Quellen\\Haupt.pbi", 2},
      {"C:\\x\\a.cpp", 3},
      {"C:\\x\\a.HPP", 4},
      {"C:\\x\\a.c", 5},
      {"C:\\x\\a.h", 6},
      {"C:\\x\\a.pas", 7},
      {"D:\\x\\Modul.PHP4", 8},
      {"D:\\x\\lib.Jar", 9},
      {"D:\\x\\Lib.java", 9},
      {"D:\\x\\seite.htm", 10},
      {"D:\\x\\start.bat", 11},
      {"D:\\x\\notiz.txt", 12},
      {"D:\\x\\notiz.TEXT", 12},
      {"D:\\x\\setup.INI", 13},
      {"D:\\x\\stil.css", 14},
      {"D:\\x\\skript.pyt", 15},
      {"D:\\x\\seite.tpl", 16},
      {"D:\\x\\start.lua", 17},
      {"D:\\x\\Makefile", 0},
      {"D:\\x\\archiv.tar.gz", 0},
      {"D:\\projekt.alt\\liesmich", 0},
      {"D:\\x\\datei.cc", 0},
      {"D:\\x\\datei.cxx", 0},
      {"D:\\x\\datei.hh", 0},
      {"D:\\x\\datei.", 0},
      {"D:\\x\\datei.\xC4", 0},
      {"D:\\x\\x.abc", 0},
  };
  // The streamed path names the failing case in the test output.
  for (const auto& [path, code] : cases) EXPECT_EQ(classifyByExtension(path), code) << path;
}

// Each listed extension classifies as a known type, and there are the 26 of
// the table.
TEST(KnownExtensions, ListsEveryExtensionOfTheTable) {
  // The list runs in table order, from "pb" to "lua", with 26 entries.
  const std::vector<std::string> extensions = knownExtensions();
  EXPECT_EQ(extensions.size(), 26u);
  EXPECT_EQ(extensions.front(), "pb");
  EXPECT_EQ(extensions.back(), "lua");
  for (const std::string& extension : extensions) {
    // Each listed extension behind a bare "x." must classify as nonzero, so the list and the table
    // agree.
    EXPECT_NE(classifyByExtension("x." + extension), 0) << extension;
  }
}

// Only some known codes are checked; 0, negative codes and codes past 17 all give the fallback
// name.
TEST(TypeDisplayName, NamesTheKnownCodesAndFallsBackForAllOthers) {
  const std::vector<std::pair<TypeCode, std::string>> cases = {
      {1, "PureBasic Quellcode"},
      {10, "HTML Dokument"},
      {11, "BAT Datei"},
      {12, "Textdateien"},
      {13, "Konfigurations Datei"},
      {14, "Stylesheet"},
      {16, "Template Datei"},
      {17, "LUA Skript"},
      {0, "Unbekannter Dateientyp"},
      {-1, "Unbekannter Dateientyp"},
      {18, "Unbekannter Dateientyp"},
      {1000, "Unbekannter Dateientyp"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(typeDisplayName(code), name) << code;
}

// The filter has no trailing bar, so a user pattern that does not start with '|' runs straight
// into the final "*.*".
const std::string kStandardFilter =
    std::string("PureBasic Quellcode|*.pb|PureBasic Include Datei|*.pbi|") +
    "C++ Quellcode|*.cpp;*.c|C++ Include Datei|*.hpp;*.h|" +
    "C Quellcode|*.c|C Include Datei|*.h|" +
    "PASCAL Quellcode|*.pas|PHP Quellcode|*.php;*.php3;*.php4;*.php5|" +
    "Java Quellcode|*.jar;*.java;*.jav|HTML Quellcode|*.html;*.htm|" +
    "BAT Dateien|*.bat|Textdateien|*.txt;*.text;*|Konfigurations Datein|*.cfg;*.ini|" +
    "Stylesheet Datei|*.css|Python Quellcode|*.py;*.pyt|Template Dateien|*.tpl|" +
    "LUA Skript|*.lua|Undefinierte Datei|*.*";

// The NUL-separated pieces of a dialog filter, up to its double NUL.
std::vector<std::string> dialogPieces(const std::string& dialogFilter) {
  // Each piece runs from start to the next NUL, and an empty piece, that is a second NUL in a row,
  // ends the list.
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < dialogFilter.size() && dialogFilter[start] != '\0') {
    const size_t end = dialogFilter.find('\0', start);
    pieces.push_back(dialogFilter.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

TEST(BuildOpenFilter, ListsTheEighteenPairsThenTheUserPatternUnchanged) {
  EXPECT_EQ(buildOpenFilter(""), kStandardFilter);
  EXPECT_EQ(buildOpenFilter("|Eigene|*.abc"), kStandardFilter + "|Eigene|*.abc");
  // The pattern is appended unchanged even without a leading bar; the dialog form below shows what
  // that does.
  EXPECT_EQ(buildOpenFilter("Eigene|*.abc"), kStandardFilter + "Eigene|*.abc");
}

TEST(ToDialogFilter, ReplacesBarsByNulAndEndsWithTwoNuls) {
  // The length 11 is needed because a literal with embedded NULs would otherwise stop at the first
  // one; the semicolons stay inside their piece.
  EXPECT_EQ(toDialogFilter("a|b;c|d|e"), std::string("a\0b;c\0d\0e\0\0", 11));

  const std::vector<std::string> standard = dialogPieces(toDialogFilter(buildOpenFilter("")));
  // 18 pairs give 36 pieces, with "*.*" last.
  ASSERT_EQ(standard.size(), 36u);
  EXPECT_EQ(standard[0], "PureBasic Quellcode");
  EXPECT_EQ(standard[34], "Undefinierte Datei");
  EXPECT_EQ(standard[35], "*.*");

  const std::vector<std::string> added =
      dialogPieces(toDialogFilter(buildOpenFilter("|Eigene|*.abc")));
  // A leading bar adds a whole pair, for 38 pieces.
  ASSERT_EQ(added.size(), 38u);
  EXPECT_EQ(added[36], "Eigene");
  EXPECT_EQ(added[37], "*.abc");

  const std::vector<std::string> unbarred =
      dialogPieces(toDialogFilter(buildOpenFilter("Eigene|*.abc")));
  ASSERT_EQ(unbarred.size(), 37u);
  EXPECT_EQ(std::vector<std::string>(unbarred.begin(), unbarred.begin() + 34),
            std::vector<std::string>(standard.begin(), standard.begin() + 34));
  // Without the leading bar, "Eigene" joins the last pattern, giving 37 pieces.
  EXPECT_EQ(unbarred[35], "*.*Eigene");
  EXPECT_EQ(unbarred[36], "*.abc");
}

}  // namespace
}  // namespace qk
