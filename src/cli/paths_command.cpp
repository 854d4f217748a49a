// qk paths: the full path of every entry's file, as "Editor" resolves it,
// for other tools (xargs, grep, an editor).
#include <ostream>

#include "cli/cli_support.h"
#include "cli/texts.h"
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
  // With -0 each path ends in a NUL byte instead of a line break, for xargs -0 and for names that
  // hold line breaks.
  const char end = args.has("-0") ? '\0' : '\n';
  int missing = 0;
  for (const CatalogEntry& entry : catalog.entries.elements()) {
    const std::string file = resolveLocation(base, entry.location);
    if (onlyMissing) {
      // With --missing only files that do not exist are printed and counted; the check uses the
      // code-page path through environment.system.
      if (environment.system.fileExists(file)) continue;
      ++missing;
    }
    // pathForHostTools gives UTF-8 with slashes on a native host and the path unchanged on
    // Windows.
    environment.out << pathForHostTools(file) << end;
  }
  // Without --missing the count stays zero, so only a read that was not clean makes this fail.
  return missing > 0 || !report.clean() ? kExitFailed : kExitOk;
}

}  // namespace

const CommandInfo& pathsCommand() {
  static const CommandInfo info{
      "paths",
      {{"-c", "--base"}, {"-0", "--missing"}, 0, 0, "", ""},
      kPathsHelp,
      runPaths};
  return info;
}

}  // namespace qk
