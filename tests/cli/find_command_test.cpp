#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qk_fixture.h"
#include "shown_catalog.h"

namespace qk::test {
namespace {

using FindCommand = QkTest;

// The first cell of every row after the heading: the names found, in the
// order shown.
std::vector<std::string> namesShown(const std::string& table) {
  std::vector<std::string> names;
  size_t start = table.find('\n');
  while (start != std::string::npos && start + 1 < table.size()) {
    const size_t end = table.find('\n', start + 1);
    const std::string row = table.substr(start + 1, end - start - 1);
    names.push_back(row.substr(0, row.find("  ")));
    start = end;
  }
  return names;
}

struct FindCase {
  std::vector<std::string> options;
  std::vector<std::string> words;  // in the code page
  std::vector<std::string> names;  // as the terminal shows them
};

TEST_F(FindCommand, FindsEntriesHoldingEveryWordInTheChosenFields) {
  writeShownCatalog(*system_, path("k.ksf"));
  // zeta.pb: .\zeta.pb, Max Muster, group "Spiele, alt"; "Alpha\nneu.c":
  // ..\lib\alpha.c, description with "hallo", M\xFCller; beta.xyz: D:\x\beta.xyz,
  // Unbekannt, group Werkzeuge.
  const std::vector<FindCase> cases = {
      {{}, {"HALLO"}, {"Alpha neu.c"}},
      {{}, {"M\xDCLLER"}, {"Alpha neu.c"}},  // an umlaut found in the other case
      {{}, {"werkzeuge"}, {"beta.xyz"}},
      {{}, {"\\"}, {"Alpha neu.c", "beta.xyz", "zeta.pb"}},
      {{}, {"max", "SPIELE"}, {"zeta.pb"}},  // words in different fields
      {{}, {"max", "werkzeuge"}, {}},
      {{}, {"pbmax"}, {}},  // never across two fields
      {{}, {"ZETA.PB"}, {"zeta.pb"}},  // a whole field
      {{}, {"ende"}, {"Alpha neu.c"}},  // at the very end of a text
      {{}, {std::string(300, 'e')}, {}},  // longer than every text
      {{"--in", "name"}, {"alpha"}, {"Alpha neu.c"}},
      {{"--in", "desc"}, {"alpha"}, {}},
      {{"--in", "location"}, {"lib"}, {"Alpha neu.c"}},
      {{"--in", "author,group"}, {"alt"}, {"zeta.pb"}},
      {{"--in", "desc,author"}, {"zweizeilig", "ende"}, {"Alpha neu.c"}},
  };
  for (const FindCase& c : cases) {
    std::vector<std::string> args = {"find", "-c", path("k.ksf")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), c.words.begin(), c.words.end());
    const QkResult result = qk(args);
    const std::string which = c.words.front() + (c.options.empty() ? "" : " " + c.options[1]);
    EXPECT_EQ(namesShown(result.out), c.names) << which;
    EXPECT_EQ(result.status, c.names.empty() ? kExitFailed : kExitOk) << which;
    EXPECT_EQ(result.err, "") << which;

    args.insert(args.begin() + 1, "--count");
    const QkResult count = qk(args);
    EXPECT_EQ(count.out, std::to_string(c.names.size()) + "\n") << which;
    EXPECT_EQ(count.status, result.status) << which;
  }
}

// A found entry is shown as qk list shows it, the description on one line.
TEST_F(FindCommand, ShowsTheFoundEntriesAsListDoes) {
  writeShownCatalog(*system_, path("k.ksf"));
  const QkResult result = qk({"find", "-c", path("k.ksf"), "hallo"});
  EXPECT_EQ(result.out,
            ansiForTerminal("Name         Ort             Typ          Datum                Zeilen  "
                            "Autor   Gruppe  Beschreibung\n"
                            "Alpha neu.c  ..\\lib\\alpha.c  C Quellcode  14:07:09 05.03.2009       "
                            "7  M\xFCller          sagt \"hallo\", zweizeilig Ende\n"));
}

// A file the quick pass leaves alone is read as the program reads it: a NUL
// byte in a text is dropped (cleanly), a cut file shows what was read.
TEST_F(FindCommand, ReadsOtherFilesAsTheProgramDoes) {
  writeShownCatalog(*system_, path("k.ksf"));
  std::string bytes = readBytes(path("k.ksf"));
  const size_t hallo = bytes.find("hallo");
  ASSERT_NE(hallo, std::string::npos);
  std::string withNul = bytes;
  withNul.insert(hallo + 3, 1, '\0');
  // The description's length grows by one; the check value counts the text
  // as the reader keeps it, without the NUL, and stays.
  const size_t description = hallo - 10;  // "sagt \"" before it, and its length before that
  withNul[description] = static_cast<char>(withNul[description] + 1);
  writeBytes(path("mit-null.ksf"), withNul);  // not "nul.ksf": Windows reads that as a device
  Catalog read;
  ASSERT_TRUE(readCatalogFile(*system_, read, path("mit-null.ksf")).clean());
  const QkResult nul = qk({"find", "-c", path("mit-null.ksf"), "hallo"});
  EXPECT_EQ(nul.status, kExitOk) << nul.err;
  EXPECT_EQ(namesShown(nul.out), std::vector<std::string>{"Alpha neu.c"});

  writeBytes(path("cut.ksf"), bytes.substr(0, bytes.size() - 3));
  const QkResult cut = qk({"find", "-c", path("cut.ksf"), "hallo"});
  EXPECT_EQ(cut.status, kExitFailed);
  EXPECT_EQ(namesShown(cut.out), std::vector<std::string>{"Alpha neu.c"});
  EXPECT_NE(cut.err.find("mitten in einem Datensatz"), std::string::npos) << cut.err;
}

TEST_F(FindCommand, RefusesAnUnknownFieldAndFailsWithoutACatalog) {
  writeShownCatalog(*system_, path("k.ksf"));
  const QkResult unknown = qk({"find", "-c", path("k.ksf"), "--in", "name,gruppe", "x"});
  EXPECT_EQ(unknown.status, kExitUsage);
  EXPECT_NE(unknown.err.find("\"gruppe\""), std::string::npos) << unknown.err;
  EXPECT_EQ(qk({"find", "-c", path("k.ksf")}).status, kExitUsage);

  const QkResult missing = qk({"find", "-c", path("nix.ksf"), "x"});
  EXPECT_EQ(missing.status, kExitFailed);
  EXPECT_NE(missing.err.find("kann nicht gelesen werden"), std::string::npos);
}

}  // namespace
}  // namespace qk::test
