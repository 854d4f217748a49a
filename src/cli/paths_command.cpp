// qk paths: the full path of every entry's file, as "Editor" resolves it,
// for other tools (xargs, grep, an editor).
#include <ostream>

#include "cli/cli_support.h"
#include "cli/host_text.h"
#include "sources/catalog_paths.h"

namespace qk {

namespace {

int runPaths(const CommandArgs& args, CliEnvironment& environment) {
  std::string currentDirectory;
  if (!workingDirectoryOf(environment, "paths", currentDirectory)) return kExitFailed;
  Catalog catalog;
  const CatalogReadReport report =
      loadCatalogToShow(environment, "paths", catalogOptionOf(args), catalog);
  if (report.result != 1) return kExitFailed;
  const std::string base = baseDirectoryOf(args, environment.system);
  const bool onlyMissing = args.has("--missing");
  const char end = args.has("-0") ? '\0' : '\n';
  int missing = 0;
  for (const CatalogEntry& entry : catalog.entries.elements()) {
    const std::string file = resolveLocation(base, entry.location);
    if (onlyMissing) {
      if (environment.system.fileExists(file)) continue;
      ++missing;
    }
    environment.out << pathForHostTools(file) << end;
  }
  return missing > 0 || !report.clean() ? kExitFailed : kExitOk;
}

}  // namespace

const CommandInfo& pathsCommand() {
  static const CommandInfo info{
      "paths",
      {{"-c", "--base"}, {"-0", "--missing"}, 0, 0, "", ""},
      "Aufruf: qk paths [-c KATALOG] [--base ORDNER] [-0] [--missing]\n"
      "\n"
      "Gibt f\xFCr jeden Eintrag nach Namen geordnet den vollen Pfad seiner Datei aus,\n"
      "so wie \"Editor\" sie \xF6""ffnet, einen je Zeile; unter Linux als Linux-Pfad.\n"
      "Etwa: qk paths -0 | xargs -0 grep -l TEXT\n"
      "\n"
      "  -c KATALOG      Katalogdatei (ohne Angabe autosave.ksf)\n"
      "  --base ORDNER   Basisordner der Orte (ohne Angabe der aktuelle Ordner)\n"
      "  -0              jeden Pfad mit einem NUL-Zeichen statt einem Zeilenende\n"
      "                  abschlie\xDF""en\n"
      "  --missing       nur die Dateien, die es nicht mehr gibt\n"
      "\n"
      "Ende mit 0, mit 1 wenn eine Datei fehlt (--missing) oder der Katalog nicht\n"
      "(vollst\xE4ndig) gelesen werden kann.\n",
      runPaths};
  return info;
}

}  // namespace qk
