// qk list: the entries in name order as an aligned table.
#include <ostream>
#include <vector>

#include "cli/cli_support.h"
#include "cli/entry_table.h"

namespace qk {

namespace {

int runList(const CommandArgs& args, CliEnvironment& environment) {
  Catalog catalog;
  const CatalogReadReport report =
      loadCatalogToShow(environment, "list", catalogArgumentOf(args), catalog);
  if (report.result != 1) return kExitFailed;
  std::vector<const CatalogEntry*> entries;
  for (const CatalogEntry& entry : catalog.entries.elements()) entries.push_back(&entry);
  say(environment.out, entryTableText(catalog, entries, args.has("--long")));
  return report.clean() ? kExitOk : kExitFailed;
}

}  // namespace

const CommandInfo& listCommand() {
  static const CommandInfo info{
      "list",
      {{"-c"}, {"--long"}, 0, 1, "KATALOG", "-c"},
      "Aufruf: qk list [--long] [KATALOG]\n"
      "\n"
      "Zeigt die Eintr\xE4ge des Katalogs nach Namen geordnet als Tabelle: Name, Ort,\n"
      "Typ, Datum, Zeilen, Autor, Gruppe und Beschreibung, jede Zelle auf einer Zeile.\n"
      "KATALOG ist ohne Angabe autosave.ksf.\n"
      "\n"
      "  --long   lange Texte ganz zeigen (sonst werden sie auf die Spaltenbreite\n"
      "           gek\xFCrzt und enden mit \x85)\n"
      "\n"
      "Ende mit 0, mit 1 wenn der Katalog nicht (vollst\xE4ndig) gelesen werden kann.\n",
      runList};
  return info;
}

}  // namespace qk
