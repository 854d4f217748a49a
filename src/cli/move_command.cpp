// qk move: after a folder or file was moved or renamed, the entries whose
// files lay there get the locations their files have now.
#include <ostream>

#include "cli/cli_paths.h"
#include "cli/cli_support.h"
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
  say(environment.out, std::string(dryRun ? "Zu \xE4ndern (nichts geschrieben): " : "Ge\xE4ndert: ") +
                           std::to_string(counts.moved) + ", bleiben: " +
                           std::to_string(counts.leftAlone) + ".\n");
  return counts.leftAlone == 0 ? kExitOk : kExitFailed;
}

}  // namespace

const CommandInfo& moveCommand() {
  static const CommandInfo info{
      "move",
      {{"-c", "--base"}, {"--dry-run", "--force"}, 2, 2, "ALT und NEU", ""},
      "Aufruf: qk move [-c KATALOG] [--base ORDNER] [--dry-run] [--force] ALT NEU\n"
      "\n"
      "Nachdem ein Ordner oder eine Datei verschoben oder umbenannt wurde: jeder\n"
      "Eintrag, dessen Datei in oder unter ALT lag, bekommt den Ort, den seine Datei\n"
      "nun unter NEU hat, relativ zum Basisordner gespeichert wie beim Hinzuf\xFCgen.\n"
      "Alle anderen Felder bleiben. Ein Eintrag, dessen neue Datei es nicht gibt,\n"
      "wird genannt und bleibt, wie er ist.\n"
      "\n"
      "  -c KATALOG      Katalogdatei (ohne Angabe autosave.ksf)\n"
      "  --base ORDNER   Basisordner der Orte (ohne Angabe der aktuelle Ordner)\n"
      "  --dry-run       nur zeigen, was sich \xE4ndern w\xFCrde (alter und neuer Ort)\n"
      "  --force         auch Eintr\xE4ge \xE4ndern, deren neue Datei fehlt, und auch einen\n"
      "                  nicht sauber gelesenen Katalog schreiben; die besch\xE4""digte\n"
      "                  Datei bleibt vorher als KATALOG.defektN.bak erhalten\n"
      "\n"
      "Jedes Schreiben ersetzt den Katalog in einem Schritt und beh\xE4lt die vorige\n"
      "Fassung als KATALOG.bak. Ende mit 0, mit 1 wenn ein Eintrag bleiben musste,\n"
      "keiner unter ALT lag oder nichts geschrieben werden konnte.\n",
      runMove};
  return info;
}

}  // namespace qk
