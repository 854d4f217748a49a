#pragma once
// The form of a path that Windows takes literally. A plain path is parsed
// first: a last segment named like a DOS device (aux.h, con.c, nul.c, prn.*,
// com1.*, lpt1.* in any folder) opens the device instead of the file, and a
// full path longer than 259 characters is refused. A full path after the
// "\\?\" prefix ("\\?\UNC\server\share\..." for a network path) is neither
// parsed nor limited, so the file that exists is the file that is opened.
#include <string>

namespace qk {

// The literal form of `path`, an ANSI path in Windows form: a relative path
// is taken from `currentDirectory`, a path beginning with one backslash from
// that directory's drive or share; '/' counts as '\'; "." segments, empty
// segments and ".." with the segment before it are removed, as Windows
// would before it opens a plain path. A path that already has the "\\?\" or
// "\\.\" prefix stays as it is, and so does a relative path when the current
// directory is unknown (empty).
std::string literalPath(const std::string& path, const std::string& currentDirectory);

}  // namespace qk
