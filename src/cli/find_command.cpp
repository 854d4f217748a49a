// qk find: the entries whose texts contain every word given, regardless of
// case, as qk list shows them.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>
#include <ostream>
#include <string_view>
#include <vector>

#include "catalog/catalog_scan.h"
#include "cli/cli_support.h"
#include "cli/texts.h"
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

// Looks for one word in a text by its least common letter: memchr jumps to
// each place of that letter, and only there is the whole word compared. A
// search by the first letter would stop at every "e" or "n" of a German text.
class WordSearch {
 public:
  explicit WordSearch(std::string word) : word_(std::move(word)), rare_(rarestPosition(word_)) {}

  bool isIn(std::string_view text) const {
    if (word_.empty()) return true;
    if (text.size() < word_.size()) return false;
    const char rare = word_[rare_];
    const char* from = text.data() + rare_;
    // The last place the rare letter can have with the whole word in the text.
    const char* last = text.data() + text.size() - (word_.size() - rare_);
    while (from <= last) {
      const void* hit = std::memchr(from, rare, static_cast<size_t>(last - from) + 1);
      if (hit == nullptr) return false;
      const char* place = static_cast<const char*>(hit);
      if (std::memcmp(place - rare_, word_.data(), word_.size()) == 0) return true;
      from = place + 1;
    }
    return false;
  }

 private:
  // How common a lower-case byte is in German and English text: the blank
  // most, then the letters by frequency; digits, signs and umlauts least.
  static int commonness(char c) {
    static constexpr char kByFrequency[] = " enisratdhulcgmobwfkzpvjyxq";
    const char* found = std::strchr(kByFrequency, c);
    return c != '\0' && found != nullptr ? static_cast<int>(sizeof kByFrequency - (found - kByFrequency))
                                         : 0;
  }
  static size_t rarestPosition(const std::string& word) {
    size_t rarest = 0;
    for (size_t k = 1; k < word.size(); ++k) {
      if (commonness(word[k]) <= commonness(word[rarest])) rarest = k;
    }
    return rarest;
  }

  std::string word_;
  size_t rare_;
};

class EntryMatcher {
 public:
  // `groups` holds the catalog's groups; the first group with an id names it,
  // as the program finds groups.
  EntryMatcher(const Catalog& groups, const FieldSet& fields,
               const std::vector<std::string>& words)
      : fields_(fields) {
    for (const std::string& word : words) words_.emplace_back(lowerCaseAnsi(word));
    for (const CatalogGroup& group : groups.groups.elements())
      groupNames_.emplace(group.groupId, group.name);
  }

  // True when every word lies within one of the chosen fields. The fields
  // are lower-cased as the program lower-cases extensions (A-Z and the
  // accented capitals of the code page, so "Ä" matches "ä") into one
  // text with a NUL between them, which no word holds, so no word is found
  // across two fields.
  bool matches(const EntryRecordView& entry) {
    used_ = 0;
    if (fields_[kNameField]) addField(entry.name);
    if (fields_[kDescriptionField]) addField(entry.description);
    if (fields_[kAuthorField]) addField(entry.author);
    if (fields_[kLocationField]) addField(entry.location);
    if (fields_[kGroupField]) {
      auto group = groupNames_.find(entry.groupId);
      if (group != groupNames_.end()) addField(group->second);
    }
    const std::string_view haystack(haystack_.data(), used_);
    for (const WordSearch& word : words_) {
      if (!word.isIn(haystack)) return false;
    }
    return true;
  }

 private:
  // Fills the buffer past what is used; it only grows, so no byte is
  // cleared or copied twice.
  void addField(std::string_view text) {
    if (haystack_.size() < used_ + text.size() + 1) haystack_.resize(2 * (used_ + text.size() + 1));
    lowerCaseAnsiInto(text, haystack_.data() + used_);
    used_ += text.size();
    haystack_[used_++] = '\0';
  }

  FieldSet fields_;
  std::vector<WordSearch> words_;
  std::map<int32_t, std::string> groupNames_;
  std::string haystack_;
  size_t used_ = 0;
};

// The entries found in the program's name order. Only they are sorted:
// sorting every entry of a large catalog would cost more than the search.
// The name order compares names with A-Z lower-cased, byte for byte
// unsigned, a prefix first, which is how std::string compares the names so
// lower-cased; names equal so keep the order of the file.
std::vector<const CatalogEntry*> inNameOrder(const std::vector<const CatalogEntry*>& found) {
  std::vector<std::pair<std::string, const CatalogEntry*>> keyed;
  keyed.reserve(found.size());
  for (const CatalogEntry* entry : found) {
    std::string key = entry->name;
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    }
    keyed.emplace_back(std::move(key), entry);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const CatalogEntry*> sorted;
  sorted.reserve(found.size());
  for (const auto& [key, entry] : keyed) sorted.push_back(entry);
  return sorted;
}

EntryRecordView viewOf(const CatalogEntry& entry) {
  return {entry.typeCode, entry.modified,    entry.lineCount,   entry.groupId,
          entry.entryIndex, entry.name,      entry.location,    entry.description,
          entry.author};
}

// What a search found: how many entries, and those entries with the groups
// when they are to be shown.
struct Found {
  bool keepEntries = true;
  size_t count = 0;
  Catalog kept;
};

// The groups and the entries found, from a clean file, through two quick
// passes (the groups come after the entries in the file, and the words may
// be in a group's name): only what was found is ever copied. False when the
// file is not clean; `found` then holds nothing useful.
bool findInCleanFile(System& system, const std::string& path, const FieldSet& fields,
                     const std::vector<std::string>& words, Found& found) {
  Catalog& kept = found.kept;
  CatalogScanHandlers groupsOnly;
  groupsOnly.onGroup = [&](const GroupRecordView& view) {
    CatalogGroup& group = kept.groups.insertAfterCursor();
    group.groupId = view.groupId;
    group.name = view.name;
  };
  if (!scanCleanCatalogFile(system, path, groupsOnly)) return false;
  EntryMatcher matcher(kept, fields, words);
  CatalogScanHandlers entries;
  entries.onEntry = [&](const EntryRecordView& view) {
    if (!matcher.matches(view)) return;
    ++found.count;
    if (found.keepEntries) copyEntryFields(view, kept.entries.insertAfterCursor());
  };
  return scanCleanCatalogFile(system, path, entries);
}

int runFind(const CommandArgs& args, CliEnvironment& environment) {
  FieldSet fields{};
  std::string error;
  if (!fieldsToSearch(args, fields, error)) {
    complain(environment, "find", error);
    return kExitUsage;
  }
  const std::string path = catalogOptionOf(args);
  Found found;
  found.keepEntries = !args.has("--count");
  bool clean = findInCleanFile(environment.system, path, fields, args.arguments, found);
  Catalog& catalog = found.kept;
  std::vector<const CatalogEntry*> shown;
  if (clean) {
    for (const CatalogEntry& entry : catalog.entries.elements()) shown.push_back(&entry);
  } else {
    // Any other file is read as the program reads it, with the same reports.
    catalog = Catalog();
    const CatalogReadReport report = readCatalogToShow(environment, "find", path, catalog);
    if (report.result != 1) return kExitFailed;
    clean = report.clean();
    EntryMatcher matcher(catalog, fields, args.arguments);
    for (const CatalogEntry& entry : catalog.entries.elements()) {
      if (matcher.matches(viewOf(entry))) shown.push_back(&entry);
    }
    found.count = shown.size();
  }
  if (args.has("--count")) {
    say(environment.out, std::to_string(found.count) + "\n");
  } else if (!shown.empty()) {
    say(environment.out, entryTableText(catalog, inNameOrder(shown), args.has("--long")));
  }
  return found.count == 0 || !clean ? kExitFailed : kExitOk;
}

}  // namespace

const CommandInfo& findCommand() {
  static const CommandInfo info{
      "find",
      {{"-c", "--in"}, {"--count", "--long"}, 1, SIZE_MAX, "WORT", ""},
      kFindHelp,
      runFind};
  return info;
}

}  // namespace qk
