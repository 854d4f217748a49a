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
// becomes one blank. Unless `width` is 0, a cell longer than it is cut to it
// and ends with an ellipsis; only so much of the text is looked at.
std::string cellText(const std::string& text, size_t width) {
  const size_t limit = width == 0 ? text.size() : width + 1;
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
  // Most texts have no control byte where it matters: taken as they are.
  std::string cell;
  const auto shown = static_cast<long>(std::min(text.size(), limit));
  if (std::none_of(text.begin(), text.begin() + shown, isControl)) cell.assign(text, 0, shown);
  bool inControlRun = false;
  for (size_t k = cell.size(); k < text.size() && cell.size() < limit; ++k) {
    const bool control = isControl(text[k]);
    if (!control) {
      cell += text[k];
    } else if (!inControlRun) {
      cell += ' ';
    }
    inControlRun = control;
  }
  if (width != 0 && cell.size() > width) {
    cell.resize(width - 1);
    cell += kEllipsis;
  }
  return cell;
}

std::map<int32_t, std::string> groupNames(const Catalog& catalog) {
  std::map<int32_t, std::string> names;
  for (const CatalogGroup& group : catalog.groups.elements())
    names.emplace(group.groupId, group.name);
  return names;
}

Row rowOf(const CatalogEntry& entry, const std::map<int32_t, std::string>& groups,
          bool wholeTexts) {
  auto width = [&](Column column) { return wholeTexts ? 0 : kWidestCell[column]; };
  auto group = groups.find(entry.groupId);
  return {cellText(entry.name, width(kName)),
          cellText(entry.location, width(kLocation)),
          typeDisplayName(entry.typeCode),
          formatDate(kDateMask, entry.modified),
          std::to_string(entry.lineCount),
          cellText(entry.author, width(kAuthor)),
          group == groups.end() ? std::string() : cellText(group->second, width(kGroup)),
          cellText(entry.description, width(kDescription))};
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
