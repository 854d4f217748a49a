#include "cli/entry_table.h"

#include <algorithm>
#include <array>
#include <map>

#include "sources/file_facts.h"
#include "sources/file_types.h"

namespace qk {

namespace {

enum Column { kName, kLocation, kType, kDate, kLines, kAuthor, kGroup, kDescription, kColumnCount };
using Row = std::array<std::string, kColumnCount>;

// The widest a cell may be unless the whole texts are asked for; 0 for a
// column whose cells are always short (type, date, lines).
constexpr std::array<size_t, kColumnCount> kWidestCell = {40, 60, 0, 0, 0, 20, 20, 40};
constexpr char kEllipsis = '\x85';  // one character in the code page

// A cell on one line: each run of line breaks and other control bytes
// becomes one blank.
std::string cellText(const std::string& text) {
  std::string cell;
  cell.reserve(text.size());
  bool inControlRun = false;
  for (char c : text) {
    const bool control = static_cast<unsigned char>(c) < 0x20;
    if (!control) {
      cell += c;
    } else if (!inControlRun) {
      cell += ' ';
    }
    inControlRun = control;
  }
  return cell;
}

void cutToWidth(std::string& cell, size_t width) {
  if (width == 0 || cell.size() <= width) return;
  cell.resize(width - 1);
  cell += kEllipsis;
}

std::map<int32_t, std::string> groupNames(const Catalog& catalog) {
  std::map<int32_t, std::string> names;
  for (const CatalogGroup& group : catalog.groups.elements())
    names.emplace(group.groupId, group.name);
  return names;
}

Row rowOf(const CatalogEntry& entry, const std::map<int32_t, std::string>& groups,
          bool wholeTexts) {
  auto group = groups.find(entry.groupId);
  Row row = {cellText(entry.name),
             cellText(entry.location),
             typeDisplayName(entry.typeCode),
             formatDate(kDateMask, entry.modified),
             std::to_string(entry.lineCount),
             cellText(entry.author),
             group == groups.end() ? std::string() : cellText(group->second),
             cellText(entry.description)};
  if (!wholeTexts) {
    for (int column = 0; column < kColumnCount; ++column) cutToWidth(row[column], kWidestCell[column]);
  }
  return row;
}

// Every byte is one character in the code page, so widths are byte counts.
std::string tableText(const std::vector<Row>& rows) {
  std::array<size_t, kColumnCount> widths{};
  for (const Row& row : rows) {
    for (int column = 0; column < kColumnCount; ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  std::string text;
  for (const Row& row : rows) {
    std::string line;
    for (int column = 0; column < kColumnCount; ++column) {
      const std::string padding(widths[column] - row[column].size(), ' ');
      if (column > 0) line += "  ";
      line += column == kLines ? padding + row[column] : row[column] + padding;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

}  // namespace

std::string entryTableText(const Catalog& catalog, const std::vector<const CatalogEntry*>& entries,
                           bool wholeTexts) {
  const auto groups = groupNames(catalog);
  std::vector<Row> rows{{"Name", "Ort", "Typ", "Datum", "Zeilen", "Autor", "Gruppe", "Beschreibung"}};
  rows.reserve(entries.size() + 1);
  for (const CatalogEntry* entry : entries) rows.push_back(rowOf(*entry, groups, wholeTexts));
  return tableText(rows);
}

}  // namespace qk
