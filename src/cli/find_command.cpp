// qk find: the entries whose texts contain every word given, regardless of
// case, as qk list shows them.
#include <array>
#include <map>
#include <ostream>
#include <vector>

#include "cli/cli_support.h"
#include "cli/entry_table.h"
#include "sources/file_types.h"

namespace qk {

namespace {

enum Field { kNameField, kDescriptionField, kAuthorField, kLocationField, kGroupField, kFieldCount };
constexpr std::array<const char*, kFieldCount> kFieldNames = {"name", "desc", "author", "location",
                                                              "group"};
using FieldSet = std::array<bool, kFieldCount>;

// The fields named by --in ("name,desc"); all of them without it. False for
// an empty list or a name that is none of the five.
bool fieldsToSearch(const CommandArgs& args, FieldSet& fields, std::string& error) {
  if (!args.hasValue("--in")) {
    fields.fill(true);
    return true;
  }
  fields.fill(false);
  const std::string list = args.value("--in", "");
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, end - start);
    bool known = false;
    for (int field = 0; field < kFieldCount; ++field) {
      if (name == kFieldNames[field]) fields[field] = known = true;
    }
    if (!known) {
      error = "--in kennt nur name, desc, author, location und group, nicht \"" + name + "\"";
      return false;
    }
    start = end + 1;
  }
  return true;
}

// Folds case as the program lower-cases extensions (A-Z and the accented
// capitals of the code page, so "\xC4" matches "\xE4"), one table look-up a
// byte.
class CaseFolder {
 public:
  CaseFolder() {
    for (int byte = 0; byte < 256; ++byte) {
      table_[byte] = lowerCaseAnsi(std::string(1, static_cast<char>(byte)))[0];
    }
  }
  void append(const std::string& text, std::string& folded) const {
    const size_t start = folded.size();
    folded.resize(start + text.size());
    for (size_t k = 0; k < text.size(); ++k) {
      folded[start + k] = table_[static_cast<unsigned char>(text[k])];
    }
  }
  std::string folded(const std::string& text) const {
    std::string result;
    append(text, result);
    return result;
  }

 private:
  std::array<char, 256> table_{};
};

class EntryMatcher {
 public:
  EntryMatcher(const Catalog& catalog, const FieldSet& fields,
               const std::vector<std::string>& words)
      : fields_(fields) {
    for (const std::string& word : words) words_.push_back(folder_.folded(word));
    for (const CatalogGroup& group : catalog.groups.elements())
      groupNames_.emplace(group.groupId, group.name);
  }

  // True when every word lies within one of the chosen fields. The fields
  // are folded into one text with a NUL between them, which no word holds,
  // so no word is found across two fields.
  bool matches(const CatalogEntry& entry) {
    haystack_.clear();
    if (fields_[kNameField]) addField(entry.name);
    if (fields_[kDescriptionField]) addField(entry.description);
    if (fields_[kAuthorField]) addField(entry.author);
    if (fields_[kLocationField]) addField(entry.location);
    if (fields_[kGroupField]) {
      auto group = groupNames_.find(entry.groupId);
      if (group != groupNames_.end()) addField(group->second);
    }
    for (const std::string& word : words_) {
      if (haystack_.find(word) == std::string::npos) return false;
    }
    return true;
  }

 private:
  void addField(const std::string& text) {
    folder_.append(text, haystack_);
    haystack_ += '\0';
  }

  CaseFolder folder_;
  FieldSet fields_;
  std::vector<std::string> words_;
  std::map<int32_t, std::string> groupNames_;
  std::string haystack_;
};

int runFind(const CommandArgs& args, CliEnvironment& environment) {
  FieldSet fields{};
  std::string error;
  if (!fieldsToSearch(args, fields, error)) {
    complain(environment, "find", error);
    return kExitUsage;
  }
  Catalog catalog;
  const CatalogReadReport report =
      loadCatalogToShow(environment, "find", catalogOptionOf(args), catalog);
  if (report.result != 1) return kExitFailed;
  EntryMatcher matcher(catalog, fields, args.arguments);
  std::vector<const CatalogEntry*> found;
  for (const CatalogEntry& entry : catalog.entries.elements()) {
    if (matcher.matches(entry)) found.push_back(&entry);
  }
  if (args.has("--count")) {
    say(environment.out, std::to_string(found.size()) + "\n");
  } else if (!found.empty()) {
    say(environment.out, entryTableText(catalog, found, args.has("--long")));
  }
  return found.empty() || !report.clean() ? kExitFailed : kExitOk;
}

}  // namespace

const CommandInfo& findCommand() {
  static const CommandInfo info{
      "find",
      {{"-c", "--in"}, {"--count", "--long"}, 1, SIZE_MAX, "WORT", ""},
      "Aufruf: qk find [-c KATALOG] [--in FELDER] [--count] [--long] WORT...\n"
      "\n"
      "Zeigt die Eintr\xE4ge, deren Name, Beschreibung, Autor, Ort oder Gruppe jedes\n"
      "WORT enth\xE4lt, nach Namen geordnet als Tabelle wie qk list. Gro\xDF- und\n"
      "Kleinschreibung z\xE4hlen nicht, auch nicht bei Umlauten (\"\xE4\" findet \"\xC4\").\n"
      "\n"
      "  -c KATALOG    Katalogdatei (ohne Angabe autosave.ksf)\n"
      "  --in FELDER   nur diese Felder, durch Kommas getrennt: name, desc, author,\n"
      "                location, group\n"
      "  --count       nur die Zahl der Treffer ausgeben\n"
      "  --long        lange Texte ganz zeigen\n"
      "\n"
      "Ende mit 0, mit 1 wenn nichts gefunden wurde oder der Katalog nicht\n"
      "(vollst\xE4ndig) gelesen werden kann.\n",
      runFind};
  return info;
}

}  // namespace qk
