#include "platform/literal_path.h"

#include <vector>

namespace qk {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool hasDriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool isNetworkPath(const std::string& path) {
  return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

bool hasLiteralPrefix(const std::string& path) {
  return path.size() >= 4 && isSeparator(path[0]) && isSeparator(path[1]) &&
         (path[2] == '?' || path[2] == '.') && isSeparator(path[3]);
}

// The segments of `text` between separators, from `from` on.
std::vector<std::string> segmentsOf(const std::string& text, size_t from) {
  std::vector<std::string> segments;
  std::string segment;
  for (size_t i = from; i <= text.size(); ++i) {
    if (i == text.size() || isSeparator(text[i])) {
      segments.push_back(segment);
      segment.clear();
    } else {
      segment += text[i];
    }
  }
  return segments;
}

// A full path split into its root (the drive "C:" or the share
// "\\server\share") and the segments after it.
struct FullPath {
  std::string root;
  bool network = false;
  std::vector<std::string> segments;
};

FullPath splitFullPath(const std::string& path) {
  FullPath full;
  if (isNetworkPath(path)) {
    std::vector<std::string> parts = segmentsOf(path, 2);
    full.network = true;
    full.root = parts[0] + '\\' + (parts.size() > 1 ? parts[1] : std::string());
    full.segments.assign(parts.begin() + (parts.size() > 1 ? 2 : 1), parts.end());
  } else {
    full.root = path.substr(0, 2);
    full.segments = segmentsOf(path, 2);
  }
  return full;
}

// The full path of `path` as Windows would complete it, or empty when the
// current directory that would be needed is unknown or not a full path.
std::string completedPath(const std::string& path, const std::string& currentDirectory) {
  if (isNetworkPath(path) || (hasDriveLetter(path) && path.size() > 2 && isSeparator(path[2]))) {
    return path;
  }
  if (currentDirectory.empty() || !(isNetworkPath(currentDirectory) || hasDriveLetter(currentDirectory)))
    return {};
  if (!path.empty() && isSeparator(path[0])) {
    const FullPath current = splitFullPath(currentDirectory);
    return (current.network ? "\\\\" : "") + current.root + path;
  }
  if (hasDriveLetter(path)) {
    // "X:name": relative to the current directory when it is on that drive;
    // the current directories of other drives are not known here.
    const bool sameDrive = hasDriveLetter(currentDirectory) &&
                           (currentDirectory[0] | 0x20) == (path[0] | 0x20);
    return sameDrive ? currentDirectory + '\\' + path.substr(2) : path.substr(0, 2) + '\\' + path.substr(2);
  }
  return currentDirectory + '\\' + path;
}

}  // namespace

std::string literalPath(const std::string& path, const std::string& currentDirectory) {
  if (hasLiteralPrefix(path)) return path;
  const std::string completed = completedPath(path, currentDirectory);
  if (completed.empty()) return path;
  const FullPath full = splitFullPath(completed);
  std::vector<std::string> kept;
  for (const std::string& segment : full.segments) {
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(segment);
  }
  std::string literal = full.network ? "\\\\?\\UNC\\" + full.root : "\\\\?\\" + full.root;
  if (kept.empty()) return literal + '\\';
  for (const std::string& segment : kept) literal += '\\' + segment;
  return literal;
}

}  // namespace qk
