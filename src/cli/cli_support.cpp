/*
 * These are the helpers the qk commands share: messages in the code page, picking the catalog file
 * and base directory, and turning a read report into German sentences. A changing command calls
 * loadCatalogForChange first and hands its ChangeLoad to saveCatalog. That is how a forced load
 * makes the save copy the damaged file away before overwriting it. Commands that only show a
 * catalog use loadCatalogToShow or readCatalogToShow instead, which always return what was read
 * and just complain on err.
 */
#include "cli/cli_support.h"

#include <ostream>

#include "cli/cli_paths.h"
#include "cli/host_text.h"
#include "cli/texts.h"
#include "sources/catalog_paths.h"

namespace qk {

void say(std::ostream& stream, const std::string& text) { stream << ansiForTerminal(text); }

void complain(CliEnvironment& environment, const char* command, const std::string& text) {
  say(environment.err, std::string("qk ") + command + ": " + text + "\n");
}

std::string catalogOptionOf(const CommandArgs& args) { return args.value("-c", kAutosaveFileName); }

std::string catalogArgumentOf(const CommandArgs& args) {
  // The argument is used only when -c is absent and an argument exists; otherwise the result is -c
  // or the autosave name.
  if (args.hasValue("-c") || args.arguments.empty()) return catalogOptionOf(args);
  return args.arguments.front();
}

bool workingDirectoryOf(CliEnvironment& environment, const char* command, std::string& directory) {
  directory = environment.system.currentDirectory();
  // An empty path from currentDirectory means failure; callers return kExitFailed instead of
  // working with it.
  if (!directory.empty()) return true;
  complain(environment, command,
           "Der aktuelle Ordner ist nicht lesbar, oder sein Pfad passt nicht in die Codepage "
           "Windows-1252.");
  return false;
}

std::string baseDirectoryOf(const CommandArgs& args, System& system) {
  if (!args.hasValue("--base")) return readBaseDirectory(system);
  // --base is resolved against the current directory at the moment of the call.
  return fullFolderOf(system.currentDirectory(), args.value("--base", ""));
}

std::vector<std::string> readProblems(const CatalogReadReport& report) {
  std::vector<std::string> problems;
  // A bad magic number gets its own sentence and replaces the generic kCatalogNotOpened; any other
  // result than 1 gives the generic one. The later checks each add their own sentence, so one
  // report can give several.
  if (report.message == CatalogReadMessage::BadMagic) {
    problems.push_back("Falsche Kennung: die Datei beginnt nicht mit der Zahl 1990.");
  } else if (report.result != 1) {
    problems.push_back(kCatalogNotOpened);
  }
  if (report.message == CatalogReadMessage::BadCheckValue) {
    problems.push_back(kBadCheckValueAt +
                       std::to_string(report.badRecordOffset) + ": dort wurde das Lesen beendet.");
  }
  if (report.endedInsideRecord) {
    problems.push_back("Die Datei endet mitten in einem Datensatz.");
  }
  if (report.textsCut > 0) {
    problems.push_back(std::to_string(report.textsCut) +
                       " zu lange Texte wurden nur zum Teil gelesen.");
  }
  if (report.unknownRecords > 0) {
    problems.push_back(std::to_string(report.unknownRecords) +
                       kUnknownRecordsSkipped);
  }
  return problems;
}

namespace {

std::string joined(const std::vector<std::string>& sentences) {
  std::string text;
  // Sentences are joined with single blanks and no leading blank, so {"A.", "B."} gives "A. B.".
  for (const std::string& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
  return text;
}

// The first of path.defekt1.bak, path.defekt2.bak, ... that does not exist;
// empty when none is free.
std::string damagedCopyName(System& system, const std::string& path) {
  // The names are tried from 1 to 9999. For example, if k.ksf.defekt1.bak exists and
  // k.ksf.defekt2.bak does not, the result is "k.ksf.defekt2.bak".
  for (int n = 1; n < 10000; ++n) {
    const std::string name = path + ".defekt" + std::to_string(n) + ".bak";
    if (!system.fileExists(name)) return name;
  }
  return {};
}

}  // namespace

ChangeLoad loadCatalogForChange(CliEnvironment& environment, const char* command,
                                const std::string& path, bool missingIsEmpty, bool force,
                                Catalog& catalog) {
  if (!environment.system.fileExists(path)) {
    // add and import pass true here, so a missing catalog becomes a new empty one that their save
    // then creates.
    if (missingIsEmpty) return ChangeLoad::Clean;
    complain(environment, command, "Katalog " + path + " nicht gefunden.");
    return ChangeLoad::Refused;
  }
  const CatalogReadReport report = readCatalogFile(environment.system, catalog, path);
  // Entries are sorted even when the load is then refused, so every caller sees them in name
  // order.
  sortEntriesByName(catalog);
  if (report.clean()) return ChangeLoad::Clean;
  const std::string problems =
      "Katalog " + path + " wurde nicht sauber gelesen. " + joined(readProblems(report));
  if (force) {
    complain(environment, command,
             problems + " Wegen --force wird geschrieben, was gelesen wurde.");
    return ChangeLoad::Forced;
  }
  // The refusal names the first free damaged-copy name, which is the one a later forced save would
  // use. The name is empty when none of the 9999 is free.
  complain(environment, command,
           problems +
               kNothingChangedKeepsDamaged +
               damagedCopyName(environment.system, path) + " erhalten.");
  return ChangeLoad::Refused;
}

CatalogReadReport loadCatalogToShow(CliEnvironment& environment, const char* command,
                                    const std::string& path, Catalog& catalog) {
  const CatalogReadReport report = readCatalogToShow(environment, command, path, catalog);
  sortEntriesByName(catalog);
  return report;
}

CatalogReadReport readCatalogToShow(CliEnvironment& environment, const char* command,
                                    const std::string& path, Catalog& catalog) {
  const CatalogReadReport report = readCatalogFile(environment.system, catalog, path);
  if (report.clean()) return report;
  // A result of 1 means something was read and can be shown; any other result means nothing could
  // be read.
  if (report.result != 1) {
    complain(environment, command,
             "Katalog " + path + " kann nicht gelesen werden. " + joined(readProblems(report)));
  } else {
    complain(environment, command,
             "Katalog " + path + " wurde nicht sauber gelesen, " +
                 "gezeigt wird, was gelesen wurde. " + joined(readProblems(report)));
  }
  return report;
}

bool saveCatalog(CliEnvironment& environment, const char* command, Catalog& catalog,
                 const std::string& path, ChangeLoad load) {
  // This runs only after a forced load. When no name is free or the copy fails, nothing is
  // written, so the damaged original stays as it was.
  if (load == ChangeLoad::Forced) {
    const std::string copy = damagedCopyName(environment.system, path);
    if (copy.empty() || !copyFileExactly(environment.system, path, copy)) {
      complain(environment, command,
               kDamagedFile + path + " kann nicht als " +
                   (copy.empty() ? path + ".defektN.bak" : copy) +
                   " gesichert werden. Nichts geschrieben.");
      return false;
    }
    complain(environment, command, kDamagedFileKeptAs + copy + " erhalten.");
  }
  // Sorting again keeps name order after entries were added or changed since the load.
  sortEntriesByName(catalog);
  if (writeCatalogFile(environment.system, catalog, path, true) == SaveResult::Saved) return true;
  complain(environment, command, catalogSaveFailedText(path));
  return false;
}

}  // namespace qk
