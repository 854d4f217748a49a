/*
 * Runs qk in process through the QkTest fixture and checks how its command line fails and how it
 * explains itself. Each usage error must exit with kExitUsage, write exactly the expected message
 * to err, and write nothing to out. Off Windows it also drives runQkOnHost, which must refuse
 * arguments that the Windows-1252 code page cannot hold before any catalog file is created. A
 * code-page letter given as UTF-8 is stored as its single byte. The help test checks that the
 * overview names every command and that each command's own help begins with its usage line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/qk_cli.h"
#include "qk_fixture.h"

namespace qk::test {
namespace {

using CliRun = QkTest;

// One refused command line: the arguments after the program name, and the whole text expected on
// err, byte for byte.
struct UsageCase {
  std::vector<std::string> args;
  std::string err;
};

TEST_F(CliRun, UsageErrorsExitWithTwoAndAShortMessage) {
  // The value after -c goes to the option wherever -c stands, so b.ksf is named as the first
  // surplus argument in each such case. The last three expected messages carry no help line,
  // unlike the others.
  const std::vector<UsageCase> cases = {
      {{}, "qk: kein Befehl angegeben\nHilfe: qk --help\n"},
      {{"lsit"}, "qk: unbekannter Befehl lsit\nHilfe: qk --help\n"},
      {{"add"}, "qk add: DATEI fehlt\nHilfe: qk add --help\n"},
      {{"add", "-c"}, "qk add: Option -c braucht einen Wert\nHilfe: qk add --help\n"},
      {{"list", "--all"}, "qk list: unbekannte Option --all\nHilfe: qk list --help\n"},
      {{"list", "a.ksf", "b.ksf"}, "qk list: zu viele Angaben: b.ksf\nHilfe: qk list --help\n"},
      {{"list", "-c", "a.ksf", "b.ksf"},
       "qk list: zu viele Angaben: b.ksf\nHilfe: qk list --help\n"},
      {{"check", "b.ksf", "-c", "a.ksf"},
       "qk check: zu viele Angaben: b.ksf\nHilfe: qk check --help\n"},
      {{"export", "-c", "a.ksf", "b.ksf", "--csv"},
       "qk export: zu viele Angaben: b.ksf\nHilfe: qk export --help\n"},
      {{"import"}, "qk import: ORDNER fehlt\nHilfe: qk import --help\n"},
      {{"refresh", "a.ksf"}, "qk refresh: zu viele Angaben: a.ksf\nHilfe: qk refresh --help\n"},
      {{"export", path("k.ksf")}, "qk export: genau eines von --csv und --json angeben\n"},
      {{"export", "--csv", "--json"}, "qk export: genau eines von --csv und --json angeben\n"},
      {{"import", path(""), "--ext", ","},
       "qk import: --ext braucht mindestens eine Endung, etwa --ext c,h\n"},
  };
  for (const UsageCase& c : cases) {
    const QkResult result = qk(c.args);
    // Streaming c.err into the report names the failing case, because the status alone cannot tell
    // the cases apart.
    EXPECT_EQ(result.status, kExitUsage) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

#ifndef _WIN32
// The native command line is UTF-8; what the code page cannot hold would be
// stored or looked up mangled, so it is refused before anything is read.
TEST_F(CliRun, RefusesArgumentsTheCodePageCannotHold) {
  const std::string catalog = path("k.ksf");
  // This name is also written to disk, so the add case meets an existing file and can only be
  // refused for its name.
  const std::string lodz = path("\xC5\x81\xC3\263d\xC5\xBA.c");
  file("a.c", "x\n");
  writeBytes(lodz, "x\n");
  const std::vector<UsageCase> cases = {
      {{"add", "-c", catalog, "--author", "\xC5\x81ukasz", path("a.c")},
       "qk add: passt nicht in die Codepage Windows-1252: \xC5\x81ukasz\nHilfe: qk add --help\n"},
      {{"import", "-c", catalog, "--group", "\xE6\x97\xA5", path("")},
       "qk import: passt nicht in die Codepage Windows-1252: \xE6\x97\xA5\n"
       "Hilfe: qk import --help\n"},
      {{"add", "-c", catalog, lodz},
       "qk add: passt nicht in die Codepage Windows-1252: " + lodz + "\nHilfe: qk add --help\n"},
      {{"add", "-c", catalog, "--author", "M\xFCller", path("a.c")},  // not UTF-8
       "qk add: passt nicht in die Codepage Windows-1252: M\xFCller\nHilfe: qk add --help\n"},
      {{"\xC5\x81ist"},
       "qk: passt nicht in die Codepage Windows-1252: \xC5\x81ist\nHilfe: qk --help\n"},
  };
  for (const UsageCase& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    // The environment is built by hand rather than through qk(), so that runQkOnHost is driven
    // instead of runQk, with the fixture's own settings file.
    CliEnvironment environment{*system_, out, err};
    environment.settingsFile = path("Quellkiste.ini");
    EXPECT_EQ(runQkOnHost(c.args, environment), kExitUsage) << c.err;
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(out.str(), "");
    // No case may leave a catalog behind, because the refusal must come before anything is
    // written.
    EXPECT_FALSE(exists(catalog));
  }

  // This is the counterpart of the refused raw-byte author: the same letter given as UTF-8 is
  // accepted and stored as its one code-page byte.
  std::ostringstream out;
  std::ostringstream err;
  CliEnvironment environment{*system_, out, err};
  environment.settingsFile = path("Quellkiste.ini");
  ASSERT_EQ(
      runQkOnHost({"add", "-c", catalog, "--author", "M\xC3\xBCller", path("a.c")}, environment),
      kExitOk)
      << err.str();
  EXPECT_EQ(catalogAt(catalog).entries.elements()[0].author, "M\xFCller");
}
#endif

TEST_F(CliRun, HelpExplainsTheToolAndEachCommand) {
  const QkResult overview = qk({"--help"});
  EXPECT_EQ(overview.status, kExitOk);
  for (const char* command : {"list", "add", "import", "check", "refresh", "export"}) {
    // Searching for two blanks, the command and a blank matches only an indented command line in
    // the overview, not the word appearing inside other text.
    EXPECT_NE(overview.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    const QkResult help = qk({command, "--help"});
    EXPECT_EQ(help.status, kExitOk) << command;
    // An rfind at position 0 works as a starts-with test: the help must begin with its usage line.
    EXPECT_EQ(help.out.rfind(std::string("Aufruf: qk ") + command + " ", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
  }
}

}  // namespace
}  // namespace qk::test
