// The window texts are written in the source as they read; these are the
// Windows-1252 bytes the program must show.
#include "ui/dialogs/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/main/texts.h"

namespace qk {
namespace {

// Each constant is compared byte for byte with an escaped literal, so a change in how the source
// is encoded shows up here. Escapes are split from the following text wherever the next character
// is a hex digit, which would otherwise be read as part of the escape.
TEST(WindowTexts, AreTheWindows1252Bytes) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {kAddButtonText, "Hinzuf\xFCgen"},
      {kDeleteButtonText, "L\xF6schen"},
      {kExpandAllText, "Alles Ausklappen"},
      {kNoGroupText, "[Keine Gruppe]"},
      {kAddDialogTitle, "Neuen Quellcode hinzuf\xFCgen"},
      {kChooseFileTitle, "Quellcode ausw\xE4hlen"},
      {kNoFileMessage, "Eine Datei ist ein notwendiges \xDC" "bel."},
      {kRenameGroupText, "\xC4ndern"},
      {kDeleteGroupText, "L\xF6schen"},
      {kCloseText, "Schlie\xDF" "en"},
      {kTicksFrameText, "H\xE4" "ckchen Optionen"},
      {kDefaultGroupFrameText, "Men\xFC Option - Standartgruppe"},
      {kDefaultViewFrameText, "Men\xFC Option - Standartansicht"},
      {kPatternFrameText, "Zus\xE4tzliche Dateientypen"},
      {kNoGroupRow, " [Keine Gruppe]"},
      {kOptionsDialogTitle, "Optionen"},
      {kGroupViewRow, "Gruppen"},
      {kFolderViewRow, "Ordner"},
  };
  // The const char* is turned into a std::string that ends at the first NUL, so extra bytes after
  // the expected text also fail.
  for (const Case& c : cases) EXPECT_EQ(std::string(c.text), c.bytes);
}

// The note must start with the given line, contain the given later line, hold 20 line feeds and
// end with "!" and no final newline, which gives 21 lines.
TEST(WindowTexts, TheAboutNoteHasItsTwentyOneLines) {
  const std::string note = kAboutNote;
  EXPECT_EQ(note.rfind("Hallo! Dieses kleine Programm ist f\xFCr Programmierer gedacht, f\xFCr", 0),
            0u);
  EXPECT_NE(note.find("\nK\xE4mmerlein. In diesem Sinne: Viel Spa\xDF beim Sammeln"),
            std::string::npos);
  size_t lineFeeds = 0;
  for (char c : note) lineFeeds += c == '\n';
  EXPECT_EQ(lineFeeds, 20u);
  EXPECT_EQ(note.back(), '!');
}

}  // namespace
}  // namespace qk
