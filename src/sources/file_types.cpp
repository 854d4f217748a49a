/*
 * Maps source files to one of seventeen type codes by extension and builds the filter text of the
 * file-open dialog. Every lookup walks the one constant table kFileTypes in order, so table order
 * decides which code an extension gets and the order of filter entries. classifyByExtension lowers
 * the extension first, since the table holds lower case only; buildOpenFilter makes the
 * pipe-separated form and toDialogFilter the NUL-separated one.
 */
#include "sources/file_types.h"

#include <array>

#include "sources/catalog_paths.h"

namespace qk {

namespace {

// One recognised kind of source file. Display name and filter label are kept
// apart because they differ for several kinds.
struct FileType {
  TypeCode code;
  // Aggregate initialisation value-initialises the slots a row leaves out, so they hold nullptr
  // and every reader has to skip them.
  std::array<const char*, 4> extensions;  // lower case, unused slots nullptr
  const char* displayName;
  const char* filterLabel;
  const char* filterPatterns;
};

// Codes run 1 to 17 in row order; the first row that lists an extension wins, so "c" gives 5
// although row 3's patterns also name *.c.
constexpr std::array<FileType, 17> kFileTypes = {{
    {1, {"pb"}, "PureBasic Quellcode", "PureBasic Quellcode", "*.pb"},
    {2, {"pbi"}, "PureBasic Include Datei", "PureBasic Include Datei", "*.pbi"},
    {3, {"cpp"}, "C++ Quellcode", "C++ Quellcode", "*.cpp;*.c"},
    {4, {"hpp"}, "C++ Include Datei", "C++ Include Datei", "*.hpp;*.h"},
    {5, {"c"}, "C Quellcode", "C Quellcode", "*.c"},
    {6, {"h"}, "C Include Datei", "C Include Datei", "*.h"},
    {7, {"pas"}, "PASCAL Quellcode", "PASCAL Quellcode", "*.pas"},
    {8,
     {"php", "php3", "php4", "php5"},
     "PHP Quellcode",
     "PHP Quellcode",
     "*.php;*.php3;*.php4;*.php5"},
    {9, {"jar", "java", "jav"}, "Java Quellcode", "Java Quellcode", "*.jar;*.java;*.jav"},
    {10, {"html", "htm"}, "HTML Dokument", "HTML Quellcode", "*.html;*.htm"},
    {11, {"bat"}, "BAT Datei", "BAT Dateien", "*.bat"},
    {12, {"txt", "text"}, "Textdateien", "Textdateien", "*.txt;*.text;*"},
    {13, {"cfg", "ini"}, "Konfigurations Datei", "Konfigurations Datein", "*.cfg;*.ini"},
    {14, {"css"}, "Stylesheet", "Stylesheet Datei", "*.css"},
    {15, {"py", "pyt"}, "Python Quellcode", "Python Quellcode", "*.py;*.pyt"},
    {16, {"tpl"}, "Template Datei", "Template Dateien", "*.tpl"},
    {17, {"lua"}, "LUA Skript", "LUA Skript", "*.lua"},
}};

constexpr TypeCode kUnknownType = 0;
constexpr char kUnknownDisplayName[] = "Unbekannter Dateientyp";
constexpr char kCatchAllFilter[] = "Undefinierte Datei|*.*";

bool listsExtension(const FileType& type, const std::string& extension) {
  for (const char* listed : type.extensions) {
    // Exact, case-sensitive comparison, which is why classifyByExtension lowers the extension
    // first; an empty extension matches no row.
    if (listed != nullptr && extension == listed) return true;
  }
  return false;
}

}  // namespace

std::string lowerCaseAnsi(const std::string& text) {
  std::string lower(text.size(), '\0');
  lowerCaseAnsiInto(text, lower.data());
  return lower;
}

void lowerCaseAnsiInto(std::string_view text, char* out) {
  for (size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    // Both ranges are tested by unsigned differences, which the compiler
    // turns into vector code; each range's bytes get 0x20 added (bit 5 is
    // clear in both).
    const bool raise = static_cast<unsigned char>(byte - 'A') < 26 ||
                       static_cast<unsigned char>(byte - 0xC0) < 0x1F;
    // OR with 0x20 equals adding it because bit 5 is clear in both ranges: 'A' (0x41) becomes 0x61
    // and 0xC0 becomes 0xE0, while 0xDF stays, as 0xDF - 0xC0 = 0x1F is not below 0x1F.
    out[k] = static_cast<char>(byte | (raise << 5));
  }
}

TypeCode classifyByExtension(const std::string& fullPath) {
  // If extensionPart yields "CPP", lowering gives "cpp" and so code 3; an extension no row lists
  // gives kUnknownType.
  const std::string extension = lowerCaseAnsi(extensionPart(fullPath));
  for (const FileType& type : kFileTypes) {
    if (listsExtension(type, extension)) return type.code;
  }
  return kUnknownType;
}

std::vector<std::string> knownExtensions() {
  std::vector<std::string> extensions;
  for (const FileType& type : kFileTypes) {
    for (const char* listed : type.extensions) {
      if (listed != nullptr) extensions.push_back(listed);
    }
  }
  return extensions;
}

std::string typeDisplayName(TypeCode code) {
  for (const FileType& type : kFileTypes) {
    if (type.code == code) return type.displayName;
  }
  return kUnknownDisplayName;
}

std::string buildOpenFilter(const std::string& opt_addpattern) {
  std::string filter;
  for (const FileType& type : kFileTypes) {
    filter += type.filterLabel;
    filter += '|';
    filter += type.filterPatterns;
    filter += '|';
  }
  filter += kCatchAllFilter;
  filter += opt_addpattern;
  return filter;
}

std::string toDialogFilter(const std::string& openFilter) {
  std::string dialogFilter = openFilter;
  for (char& c : dialogFilter) {
    if (c == '|') c = '\0';
  }
  // "A|*.a" becomes "A\0*.a\0\0"; any '|' inside opt_addpattern also turns into a separator.
  dialogFilter.append(2, '\0');
  return dialogFilter;
}

}  // namespace qk
