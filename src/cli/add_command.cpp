// qk add and qk import: new entries built by the add dialog's rules, for
// files named one by one or found in a folder tree.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <unordered_set>
#include <vector>

#include "catalog/settings.h"
#include "cli/cli_paths.h"
#include "cli/cli_support.h"
#include "cli/file_name_rules.h"
#include "cli/host_text.h"
#include "cli/text_encoding.h"
#include "cli/texts.h"
#include "sources/catalog_paths.h"
#include "sources/file_types.h"
#include "sources/new_entry.h"

namespace fs = std::filesystem;

namespace qk {

namespace {

// What every new entry of one run shares.
struct NewEntryRules {
  std::string baseDirectory;
  std::string author;
  int32_t groupId = -1;
  bool again = false;
};

struct AddCounts {
  int added = 0;
  int skipped = 0;
  int64_t lines = 0;
};

// What a run found to add, and what it had to leave out.
struct FoundFiles {
  std::vector<std::string> paths;  // full paths
  int leftOut = 0;                 // names that cannot be stored (file_name_rules.h)
  int folderLinksNotFollowed = 0;  // symbolic links to folders
  bool hadProblems = false;
};

int32_t groupIdNamed(Catalog& catalog, const std::string& name) {
  for (const CatalogGroup& group : catalog.groups.elements()) {
    if (group.name == name) return group.groupId;
  }
  return addGroup(catalog, name).groupId;
}

// The author and group as the add dialog takes them: the author field starts
// with opt_stdautor (an empty one stands for the unknown author).
NewEntryRules rulesOf(const CommandArgs& args, CliEnvironment& environment, Catalog& catalog) {
  Options options = defaultOptions(environment.system);
  loadSettings(environment.system, options, environment.settingsFile);
  NewEntryRules rules;
  rules.baseDirectory = baseDirectoryOf(args, environment.system);
  rules.author = args.value("--author", options.opt_stdautor);
  rules.groupId = args.hasValue("--group") ? groupIdNamed(catalog, args.value("--group", ""))
                                           : options.opt_stdgruppe;
  rules.again = args.has("--again");
  return rules;
}

std::unordered_set<std::string> storedLocations(const Catalog& catalog) {
  std::unordered_set<std::string> locations;
  for (const CatalogEntry& entry : catalog.entries.elements()) locations.insert(entry.location);
  return locations;
}

// The entry the add dialog stores when its name field holds the file name
// and its description is empty.
void addEntryFor(System& system, Catalog& catalog, const NewEntryRules& rules,
                 const std::string& fullPath, AddCounts& counts) {
  NewEntryChoices choices;
  choices.name = filePart(fullPath);
  choices.author = rules.author;
  choices.groupId = rules.groupId;
  const CatalogEntry& entry =
      addNewEntry(system, catalog, rules.baseDirectory, fullPath, choices);
  ++counts.added;
  counts.lines += entry.lineCount;
}

// Shows files done, lines counted and the time so far, a few times a second.
class ImportProgress {
 public:
  explicit ImportProgress(CliEnvironment& environment) : environment_(environment) {}

  void update(const AddCounts& counts) {
    if (!environment_.showProgress) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < std::chrono::milliseconds(200)) return;
    lastShown_ = now;
    show(counts);
  }

  void finish(const AddCounts& counts) {
    if (!shown_) return;
    show(counts);
    environment_.err << "\n";
  }

 private:
  using Clock = std::chrono::steady_clock;

  void show(const AddCounts& counts) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    char line[128];
    std::snprintf(line, sizeof line, "\r%d Dateien, %lld Zeilen, %.1f s", counts.added,
                  static_cast<long long>(counts.lines), seconds);
    environment_.err << line << std::flush;
    shown_ = true;
  }

  CliEnvironment& environment_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastShown_ = start_;
  bool shown_ = false;
};

// Adds the files that are not yet in the catalog, or all of them with
// --again, and saves the catalog when anything was added.
int addFiles(CliEnvironment& environment, const char* command, const std::string& catalogPath,
             Catalog& catalog, ChangeLoad load, const NewEntryRules& rules,
             const FoundFiles& files) {
  std::unordered_set<std::string> known = storedLocations(catalog);
  known.reserve(known.size() + files.paths.size());
  ImportProgress progress(environment);
  AddCounts counts;
  for (const std::string& fullPath : files.paths) {
    const std::string location = makeRelativeLocation(rules.baseDirectory, fullPath);
    if (!known.insert(location).second && !rules.again) {
      ++counts.skipped;
      continue;
    }
    addEntryFor(environment.system, catalog, rules, fullPath, counts);
    progress.update(counts);
  }
  progress.finish(counts);
  if (counts.added > 0 && !saveCatalog(environment, command, catalog, catalogPath, load)) {
    return kExitFailed;
  }
  std::string summary = "Aufgenommen: " + std::to_string(counts.added) +
                        ", schon im Katalog: " + std::to_string(counts.skipped);
  if (files.leftOut > 0) summary += ", ausgelassen: " + std::to_string(files.leftOut);
  if (files.folderLinksNotFollowed > 0) {
    summary += kFolderLinksNotFollowed +
               std::to_string(files.folderLinksNotFollowed);
  }
  say(environment.out, summary + ".\n");
  return files.hadProblems ? kExitFailed : kExitOk;
}

ChangeLoad loadForAdding(CliEnvironment& environment, const char* command, const CommandArgs& args,
                         Catalog& catalog) {
  return loadCatalogForChange(environment, command, catalogOptionOf(args), true,
                              args.has("--force"), catalog);
}

int runAdd(const CommandArgs& args, CliEnvironment& environment) {
  std::string currentDirectory;
  if (!workingDirectoryOf(environment, "add", currentDirectory)) return kExitFailed;
  Catalog catalog;
  const ChangeLoad load = loadForAdding(environment, "add", args, catalog);
  if (load == ChangeLoad::Refused) return kExitFailed;
  const NewEntryRules rules = rulesOf(args, environment, catalog);
  FoundFiles files;
  for (const std::string& argument : args.arguments) {
    const std::string fullPath = fullPathOf(currentDirectory, argument);
    if (environment.system.fileExists(fullPath)) {
      files.paths.push_back(fullPath);
    } else {
      complain(environment, "add", "Keine Datei gefunden: " + argument);
      files.hadProblems = true;
    }
  }
  return addFiles(environment, "add", catalogOptionOf(args), catalog, load, rules, files);
}

// The lower-cased extensions of --ext, or empty for every known file type.
std::set<std::string> wantedExtensions(const CommandArgs& args) {
  std::set<std::string> extensions;
  const std::string list = args.value("--ext", "");
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = std::min(list.find(',', start), list.size());
    std::string extension = list.substr(start, end - start);
    if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
    if (!extension.empty()) extensions.insert(lowerCaseAnsi(extension));
    start = end + 1;
  }
  return extensions;
}

bool isWanted(const std::string& path, const std::set<std::string>& extensions) {
  if (extensions.empty()) return classifyByExtension(path) != 0;
  return extensions.count(lowerCaseAnsi(extensionPart(path))) != 0;
}

// Names a file that cannot be stored on `err` and counts it.
void leaveOut(CliEnvironment& environment, const fs::path& file, NameProblem problem,
              FoundFiles& files) {
  say(environment.err, "qk import: " + nameProblemText(problem) + ", ausgelassen: ");
  // On one line, in UTF-8: a '?' for each control character or byte that is
  // not UTF-8.
  std::string shown = problem == NameProblem::NotUtf8
                          ? ansiForTerminal(utf8ToAnsiOrQuestionMarks(file.u8string()))
                          : pathForTerminal(file);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  environment.err << shown << "\n";
  ++files.leftOut;
  files.hadProblems = true;
}

// The wanted files under the folder as full paths, sorted, so that a tree is
// always taken in the same order. A file with a name that cannot be stored
// (file_name_rules.h) is left out and named, one line each: stored, its
// location would be mangled or name another file, and the program could not
// open it. Symbolic links to folders are counted, not followed.
FoundFiles filesUnder(CliEnvironment& environment, const std::string& folder,
                      const std::set<std::string>& extensions) {
  FoundFiles files;
  std::error_code error;
  const fs::path root = hostPath(folder);
  fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied,
                                        error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (walk->is_symlink(error) && walk->is_directory(error)) ++files.folderLinksNotFollowed;
    if (!walk->is_regular_file(error)) continue;
    NameProblem problem = pathProblem(root, walk->path());
    std::string path;
    if (problem == NameProblem::None && !ansiPathOf(walk->path(), path)) {
      problem = NameProblem::OutsideCodePage;
    }
    if (problem != NameProblem::None) {
      leaveOut(environment, walk->path(), problem, files);
      continue;
    }
    path = fullPathOf("", path);
    if (isWanted(path, extensions)) files.paths.push_back(path);
  }
  if (error) {
    complain(environment, "import", "Ordner " + folder + " nicht ganz lesbar: " + error.message());
    files.hadProblems = true;
  }
  std::sort(files.paths.begin(), files.paths.end());
  return files;
}

int runImport(const CommandArgs& args, CliEnvironment& environment) {
  const std::set<std::string> extensions = wantedExtensions(args);
  if (args.hasValue("--ext") && extensions.empty()) {
    complain(environment, "import", "--ext braucht mindestens eine Endung, etwa --ext c,h");
    return kExitUsage;
  }
  std::string currentDirectory;
  if (!workingDirectoryOf(environment, "import", currentDirectory)) return kExitFailed;
  const std::string folder = fullPathOf(currentDirectory, args.arguments.front());
  std::error_code error;
  if (!fs::is_directory(hostPath(folder), error)) {
    complain(environment, "import", "Ordner " + args.arguments.front() + " nicht gefunden.");
    return kExitFailed;
  }
  Catalog catalog;
  const ChangeLoad load = loadForAdding(environment, "import", args, catalog);
  if (load == ChangeLoad::Refused) return kExitFailed;
  const NewEntryRules rules = rulesOf(args, environment, catalog);
  const FoundFiles files = filesUnder(environment, folder, extensions);
  return addFiles(environment, "import", catalogOptionOf(args), catalog, load, rules, files);
}

}  // namespace

const CommandInfo& addCommand() {
  static const CommandInfo info{
      "add",
      {{"-c", "--base", "--group", "--author"}, {"--again", "--force"}, 1, SIZE_MAX, "DATEI", ""},
      kAddHelp,
      runAdd};
  return info;
}

const CommandInfo& importCommand() {
  static const CommandInfo info{
      "import",
      {{"-c", "--base", "--ext", "--group", "--author"}, {"--again", "--force"}, 1, 1, "ORDNER",
       ""},
      kImportHelp,
      runImport};
  return info;
}

}  // namespace qk
