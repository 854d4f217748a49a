// qk export: every field of every entry and group, as CSV in the program's
// code page or as JSON in UTF-8.
#include <cstdio>
#include <ostream>

#include "cli/cli_support.h"
#include "cli/text_encoding.h"
#include "cli/texts.h"

namespace qk {

namespace {

// RFC 4180: a field with a comma, a quote or a line break is quoted, its
// quotes doubled.
std::string csvField(const std::string& text) {
  // A text with none of comma, quote, CR or LF is returned as it is; otherwise every quote is
  // doubled and the whole is wrapped in quotes, so a,"b" becomes "a,""b""".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string csvText(const Catalog& catalog) {
  // Each entry row fills the ten columns of this header; lines end with CR LF as RFC 4180 has
  // them, and the texts stay in the code page.
  std::string text =
      "record,name,location,typeCode,description,modified,lineCount,author,groupId,entryIndex\r\n";
  for (const CatalogEntry& entry : catalog.entries.elements()) {
    text += "entry," + csvField(entry.name) + "," + csvField(entry.location) + "," +
            std::to_string(entry.typeCode) + "," + csvField(entry.description) + "," +
            std::to_string(entry.modified) + "," + std::to_string(entry.lineCount) + "," +
            csvField(entry.author) + "," + std::to_string(entry.groupId) + "," +
            std::to_string(entry.entryIndex) + "\r\n";
  }
  for (const CatalogGroup& group : catalog.groups.elements()) {
    // A group row uses the same ten columns: the name in the second, the id in the ninth, the rest
    // empty, so a group Tools with id 7 gives group,Tools,,,,,,,7, as its row.
    text += "group," + csvField(group.name) + ",,,,,,," + std::to_string(group.groupId) + ",\r\n";
  }
  return text;
}

std::string jsonString(const std::string& ansi) {
  std::string text = "\"";
  // The escaping runs over the UTF-8 form of the code-page text, not over its code-page bytes.
  for (char c : ansiToUtf8(ansi)) {
    // Compared unsigned, so UTF-8 bytes of 0x80 and above, which a signed char would make
    // negative, are not taken for control characters and pass through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      text += escape;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

std::string jsonText(const Catalog& catalog) {
  std::string text = "{\n  \"entries\": [";
  // The first element gets no comma before it; from the second on the separator carries one, so no
  // comma trails the last element.
  const char* separator = "\n    ";
  for (const CatalogEntry& entry : catalog.entries.elements()) {
    text += separator;
    text += "{\"name\": " + jsonString(entry.name) +
            ", \"location\": " + jsonString(entry.location) +
            ", \"typeCode\": " + std::to_string(entry.typeCode) +
            ", \"description\": " + jsonString(entry.description) +
            ", \"modified\": " + std::to_string(entry.modified) +
            ", \"lineCount\": " + std::to_string(entry.lineCount) +
            ", \"author\": " + jsonString(entry.author) +
            ", \"groupId\": " + std::to_string(entry.groupId) +
            ", \"entryIndex\": " + std::to_string(entry.entryIndex) + "}";
    separator = ",\n    ";
  }
  // An empty list closes as [] on the same line; a filled one closes on its own indented line.
  text += catalog.entries.countElements() > 0 ? "\n  ],\n  \"groups\": [" : "],\n  \"groups\": [";
  separator = "\n    ";
  for (const CatalogGroup& group : catalog.groups.elements()) {
    text += separator;
    text += "{\"name\": " + jsonString(group.name) +
            ", \"groupId\": " + std::to_string(group.groupId) + "}";
    separator = ",\n    ";
  }
  text += catalog.groups.countElements() > 0 ? "\n  ]\n}\n" : "]\n}\n";
  return text;
}

int runExport(const CommandArgs& args, CliEnvironment& environment) {
  // Both flags or neither give equal answers here, so exactly one of them must be set.
  if (args.has("--csv") == args.has("--json")) {
    complain(environment, "export", "genau eines von --csv und --json angeben");
    return kExitUsage;
  }
  Catalog catalog;
  const CatalogReadReport report =
      loadCatalogToShow(environment, "export", catalogArgumentOf(args), catalog);
  if (report.result != 1) return kExitFailed;
  environment.out << (args.has("--csv") ? csvText(catalog) : jsonText(catalog));
  // The text is written even when the read was not clean; the exit status then reports failure.
  return report.clean() ? kExitOk : kExitFailed;
}

}  // namespace

const CommandInfo& exportCommand() {
  static const CommandInfo info{
      "export",
      {{"-c"}, {"--csv", "--json"}, 0, 1, "KATALOG", "-c"},
      kExportHelp,
      runExport};
  return info;
}

}  // namespace qk
