#include "cli/file_name_rules.h"

#include <cstring>

#include "cli/text_encoding.h"
#include "cli/texts.h"

namespace qk {

namespace {

bool isForbiddenInWindowsName(unsigned char byte) {
  return byte < 0x20 || std::strchr("\\/\"*?<>|:", byte) != nullptr;
}

// In the code page, so that a forbidden byte is one character.
bool windowsCanHold(const std::string& ansiName) {
  for (char c : ansiName) {
    if (isForbiddenInWindowsName(static_cast<unsigned char>(c))) return false;
  }
  // Windows drops a trailing dot or blank from a name, so such a file could
  // not be reached by its name.
  return ansiName.empty() || (ansiName.back() != '.' && ansiName.back() != ' ') ||
         ansiName == "." || ansiName == "..";
}

}  // namespace

NameProblem nameProblem(const std::string& utf8Name) {
  if (!isWellFormedUtf8(utf8Name)) return NameProblem::NotUtf8;
  std::string ansiName;
  if (!utf8ToAnsi(utf8Name, ansiName)) return NameProblem::OutsideCodePage;
  if (!windowsCanHold(ansiName)) return NameProblem::NotForWindows;
  return NameProblem::None;
}

NameProblem pathProblem(const std::filesystem::path& root, const std::filesystem::path& path) {
  for (const std::filesystem::path& name : path.lexically_relative(root)) {
    const NameProblem problem = nameProblem(name.u8string());
    if (problem != NameProblem::None) return problem;
  }
  return NameProblem::None;
}

std::string nameProblemText(NameProblem problem) {
  switch (problem) {
    case NameProblem::NotUtf8:
      return kNameNotUtf8;
    case NameProblem::OutsideCodePage:
      return "Pfad passt nicht in die Codepage Windows-1252";
    case NameProblem::NotForWindows:
      return kNameNotForWindows;
    case NameProblem::None:
      break;
  }
  return {};
}

}  // namespace qk
