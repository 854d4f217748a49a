// qk move: after a folder or file was moved or renamed, the entries whose
// files lay there get the locations their files have now.
#include <ostream>

#include "cli/cli_paths.h"
#include "cli/cli_support.h"
#include "cli/texts.h"
#include "sources/catalog_paths.h"

namespace qk {

namespace {

// Where a file at `fullPath` lies after `oldPath` became `newPath`: the same
// rest below the new path; empty when the file lay neither at nor under the
// old path. Paths are full paths as fullPathOf gives them, compared byte for
// byte, as the program compares paths.
std::string movedPath(const std::string& fullPath, const std::string& oldPath,
                      const std::string& newPath) {
  if (fullPath == oldPath) return newPath;
  const std::string oldFolder = oldPath.back() == '\\' ? oldPath : oldPath + '\\';
  if (fullPath.compare(0, oldFolder.size(), oldFolder) != 0) return {};
  return fullPathOf("", newPath + '\\' + fullPath.substr(oldFolder.size()));
}

struct MoveCounts {
  int moved = 0;
  int leftAlone = 0;
};

int runMove(const CommandArgs& args, CliEnvironment& environment) {
  const std::string catalogPath = catalogOptionOf(args);
  std::string currentDirectory;
  if (!workingDirectoryOf(environment, "move", currentDirectory)) return kExitFailed;
  const bool force = args.has("--force");
  const bool dryRun = args.has("--dry-run");
  Catalog catalog;
  const ChangeLoad load =
      loadCatalogForChange(environment, "move", catalogPath, false, force, catalog);
  if (load == ChangeLoad::Refused) return kExitFailed;
  const std::string base = baseDirectoryOf(args, environment.system);
  const std::string oldPath = fullPathOf(currentDirectory, args.arguments[0]);
  const std::string newPath = fullPathOf(currentDirectory, args.arguments[1]);
  MoveCounts counts;
  std::string report;
  for (CatalogEntry& entry : catalog.entries.elements()) {
    const std::string file = fullPathOf(currentDirectory, resolveLocation(base, entry.location));
    const std::string newFile = movedPath(file, oldPath, newPath);
    if (newFile.empty()) continue;
    const std::string newLocation = makeRelativeLocation(base, newFile);
    if (!force && !environment.system.fileExists(newFile)) {
      report += "Die Datei " + newFile + " fehlt; " + entry.name + " bleibt bei " +
                entry.location + ".\n";
      ++counts.leftAlone;
      continue;
    }
    report += entry.location + " -> " + newLocation + "\n";
    if (!dryRun) entry.location = newLocation;
    ++counts.moved;
  }
  say(environment.out, report);
  if (counts.moved + counts.leftAlone == 0) {
    complain(environment, "move", "Kein Eintrag hat seine Datei in oder unter " + oldPath + ".");
    return kExitFailed;
  }
  if (!dryRun && counts.moved > 0 &&
      !saveCatalog(environment, "move", catalog, catalogPath, load)) {
    return kExitFailed;
  }
  say(environment.out, std::string(dryRun ? kToChangeNothingWritten : kChangedCount) +
                           std::to_string(counts.moved) + ", bleiben: " +
                           std::to_string(counts.leftAlone) + ".\n");
  return counts.leftAlone == 0 ? kExitOk : kExitFailed;
}

}  // namespace

const CommandInfo& moveCommand() {
  static const CommandInfo info{
      "move",
      {{"-c", "--base"}, {"--dry-run", "--force"}, 2, 2, "ALT und NEU", ""},
      kMoveHelp,
      runMove};
  return info;
}

}  // namespace qk
