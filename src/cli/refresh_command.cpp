// qk refresh: recounts the lines and rereads the date of every entry, as
// "Aktualisieren" does for one.
#include <ostream>

#include "cli/cli_support.h"
#include "cli/texts.h"
#include "sources/catalog_paths.h"
#include "sources/file_facts.h"

namespace qk {

namespace {

int runRefresh(const CommandArgs& args, CliEnvironment& environment) {
  const std::string path = catalogOptionOf(args);
  std::string currentDirectory;
  if (!workingDirectoryOf(environment, "refresh", currentDirectory)) return kExitFailed;
  Catalog catalog;
  const ChangeLoad load =
      loadCatalogForChange(environment, "refresh", path, false, args.has("--force"), catalog);
  if (load == ChangeLoad::Refused) return kExitFailed;
  const std::string base = baseDirectoryOf(args, environment.system);
  int changed = 0;
  int missing = 0;
  std::string missingFiles;
  for (CatalogEntry& entry : catalog.entries.elements()) {
    const std::string file = resolveLocation(base, entry.location);
    if (!environment.system.openForReading(file)) {
      missingFiles += "Die Datei " + entry.location +
                      " scheint nicht mehr aktuell zu existieren; sie bleibt im Katalog.\n";
      ++missing;
    }
    const EntryFacts facts = factsForNewEntry(environment.system, file);
    if (facts.lineCount == entry.lineCount && facts.modified == entry.modified) continue;
    entry.lineCount = facts.lineCount;
    entry.modified = facts.modified;
    ++changed;
  }
  // The files that cannot be opened are named whether or not the save works.
  say(environment.out, missingFiles);
  // A forced refresh writes what was read even when no entry changed.
  const bool write = changed > 0 || load == ChangeLoad::Forced;
  if (write && !saveCatalog(environment, "refresh", catalog, path, load)) return kExitFailed;
  say(environment.out, kChangedCount + std::to_string(changed) + " von " +
                           std::to_string(catalog.entries.countElements()) + kOfEntries);
  return missing == 0 ? kExitOk : kExitFailed;
}

}  // namespace

const CommandInfo& refreshCommand() {
  static const CommandInfo info{
      "refresh",
      {{"-c", "--base"}, {"--force"}, 0, 0, "", ""},
      kRefreshHelp,
      runRefresh};
  return info;
}

}  // namespace qk
