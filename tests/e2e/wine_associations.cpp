// Writes a registry file for a Wine prefix (on stdout; import it with
// "wine regedit /S FILE") that lets the shell open every file type of the
// program's type table through Wine's winebrowser, which hands the file to
// the Linux desktop's default application (xdg-open) as a file:// address of
// its Linux path. Batch files are left out: "Editor" starts them as
// programs before it asks the shell.
#include <cstdio>
#include <string>

#include "sources/file_types.h"

namespace {

constexpr char kClassName[] = "Quellkiste.Quelltext";

}  // namespace

int main() {
  std::string text = "REGEDIT4\n\n";
  for (const std::string& extension : qk::knownExtensions()) {
    if (extension == "bat") continue;
    text += "[HKEY_CLASSES_ROOT\\." + extension + "]\n@=\"" + kClassName + "\"\n\n";
  }
  text += std::string("[HKEY_CLASSES_ROOT\\") + kClassName + "\\shell\\open\\command]\n" +
          "@=\"C:\\\\windows\\\\system32\\\\winebrowser.exe \\\"%1\\\"\"\n";
  std::fputs(text.c_str(), stdout);
  return 0;
}
