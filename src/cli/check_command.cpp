// qk check: reads a catalog as the program does and says in words what went
// wrong, and which entries' files cannot be opened.
#include <ostream>

#include "cli/cli_support.h"
#include "cli/texts.h"
#include "sources/catalog_paths.h"

namespace qk {

namespace {

// The file is read with readCatalogFile directly rather than loadCatalogForChange, so a damaged
// catalog is still examined and reported instead of refused. The run fails when there is any read
// problem or any entry that cannot be opened.
int runCheck(const CommandArgs& args, CliEnvironment& environment) {
  const std::string path = catalogArgumentOf(args);
  std::string currentDirectory;
  if (!workingDirectoryOf(environment, "check", currentDirectory)) return kExitFailed;
  const std::string base = baseDirectoryOf(args, environment.system);
  Catalog catalog;
  const CatalogReadReport report = readCatalogFile(environment.system, catalog, path);
  // Sorting first makes the lines about unopenable entries come out in name order.
  sortEntriesByName(catalog);
  std::vector<std::string> problems = readProblems(report);
  for (const CatalogEntry& entry : catalog.entries.elements()) {
    // Each location is resolved against the base directory, which is --base or the stored one. The
    // same catalog can therefore pass or fail depending on --base.
    if (!environment.system.openForReading(resolveLocation(base, entry.location))) {
      problems.push_back(kEntryNotOpened + entry.location + " (Eintrag " + entry.name + ")");
    }
  }
  std::string text = "Katalog " + path + ": " + std::to_string(report.entriesRead) +
                     kEntriesAnd + std::to_string(report.groupsRead) +
                     " Gruppen gelesen.\n";
  for (const std::string& problem : problems) text += problem + "\n";
  // For example, two problems end the text with "2 Befund(e)."
  text += problems.empty() ? "In Ordnung.\n" : std::to_string(problems.size()) + " Befund(e).\n";
  say(environment.out, text);
  return problems.empty() ? kExitOk : kExitFailed;
}

}  // namespace

const CommandInfo& checkCommand() {
  static const CommandInfo info{
      "check",
      {{"-c", "--base"}, {}, 0, 1, "KATALOG", "-c"},
      kCheckHelp,
      runCheck};
  return info;
}

}  // namespace qk
