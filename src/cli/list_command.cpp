// qk list: the entries in name order as an aligned table.
#include <ostream>
#include <vector>

#include "cli/cli_support.h"
#include "cli/entry_table.h"
#include "cli/texts.h"

namespace qk {

namespace {

int runList(const CommandArgs& args, CliEnvironment& environment) {
  Catalog catalog;
  const CatalogReadReport report =
      loadCatalogToShow(environment, "list", catalogArgumentOf(args), catalog);
  if (report.result != 1) return kExitFailed;
  std::vector<const CatalogEntry*> entries;
  // The rows follow the order in which catalog.entries.elements() yields them; the pointers refer
  // into `catalog`, which lives until the table text is built.
  for (const CatalogEntry& entry : catalog.entries.elements()) entries.push_back(&entry);
  say(environment.out, entryTableText(catalog, entries, args.has("--long")));
  // A read that was not clean still prints its table but ends with a failing status.
  return report.clean() ? kExitOk : kExitFailed;
}

}  // namespace

const CommandInfo& listCommand() {
  static const CommandInfo info{
      "list",
      {{"-c"}, {"--long"}, 0, 1, "KATALOG", "-c"},
      kListHelp,
      runList};
  return info;
}

}  // namespace qk
