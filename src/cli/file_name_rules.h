#pragma once
// Which names found in a folder tree can become entries: a name must be
// well-formed UTF-8, fit the code page, and be one Windows can hold, or the
// stored location would name another file or none.
#include <filesystem>
#include <string>

namespace qk {

enum class NameProblem {
  None,
  NotUtf8,          // the host's bytes are no UTF-8 (a Latin-1 byte, say)
  OutsideCodePage,  // a character Windows-1252 lacks
  NotForWindows,    // \ " * ? < > | : or a control character, or a trailing dot or blank
};

// The problem of one name (a file or folder name, no separators) as the host
// gives it in UTF-8.
NameProblem nameProblem(const std::string& utf8Name);

// The first problem among the names of `path` below `root`, checked from the
// top down; None when every one can be stored.
NameProblem pathProblem(const std::filesystem::path& root, const std::filesystem::path& path);

// The German words for a problem in the message of a left-out file.
std::string nameProblemText(NameProblem problem);

}  // namespace qk
