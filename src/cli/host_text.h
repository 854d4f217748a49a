#pragma once
// Where qk's texts meet the host. Inside, every text is in the program's code
// page (Windows-1252), as in the catalog. The command line arrives in UTF-8
// on both hosts and is converted here. The Windows build hands the code
// page's bytes to the ANSI API and the console unchanged; a native host
// speaks UTF-8 instead, and its terminal and file names are converted at
// this boundary too, so that a catalog made on Linux holds the same bytes the
// program would store under Windows.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/system.h"

namespace qk {

// A command-line argument (UTF-8 on both hosts, see
// commandLineArgumentsUtf8) in the code page; false when the code page lacks
// one of its characters (or it is not UTF-8), since whatever it names could
// only be stored or found mangled.
bool argumentToAnsi(const std::string& argument, std::string& ansi);
// Such an argument as the terminal shows it.
std::string argumentForTerminal(const std::string& argument);

// A text in the code page as the terminal shows it (UTF-8 natively).
std::string ansiForTerminal(const std::string& text);

// The real system of this build with paths in the code page: natively the
// paths going in are converted to UTF-8 and the folders reported converted
// back. A working directory or host name the code page cannot hold is
// reported as empty, as one that cannot be read; a profile folder gets a '?'
// for each such character, as the ANSI API gives it, so that no settings
// file is found in it.
std::unique_ptr<System> makeHostSystem();

// A path in the code page (backslash form) as the standard library's file
// system functions take it.
std::filesystem::path hostPath(const std::string& ansiPath);
// A path in the code page (backslash form) as the host's own tools take it
// on their command line: natively in UTF-8 with slashes, on Windows as it is.
std::string pathForHostTools(const std::string& ansiPath);
// A path found by the standard library in the code page, with backslashes.
// False when the code page lacks one of its characters: such a file cannot be
// named through the ANSI API at all.
bool ansiPathOf(const std::filesystem::path& path, std::string& ansiPath);
// A path found by the standard library as the terminal shows it, also when
// the code page cannot hold it (the Windows console then shows a '?' for each
// missing character).
std::string pathForTerminal(const std::filesystem::path& path);

}  // namespace qk
