/*
 * Checks that QK_ANSI_TEXT and ansi() turn UTF-8 literals into their Windows-1252 bytes: a table
 * pairs each generated text with its expected bytes, and two static_asserts show that the
 * conversion already happens at compile time.
 */
#include "platform/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qk {
namespace {

QK_ANSI_TEXT(kUmlauts, "äöüÄÖÜß");
QK_ANSI_TEXT(kMixed, "Schließen: Ändern, Übel");
QK_ANSI_TEXT(kEdges, "\x7F\u00A0\u00FF");
QK_ANSI_TEXT(kEmpty, "");

// Each table entry pairs the text a QK_ANSI_TEXT constant produced with the bytes written out by
// hand, so a wrong byte shows up as a string mismatch for that case.
TEST(AnsiText, TurnsUtf8IntoTheWindows1252BytesWhileCompiling) {
  struct Case {
    const char* made;
    std::string bytes;
  };
  const Case cases[] = {
      {kUmlauts, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"},
      {kMixed, "Schlie\xDF" "en: \xC4ndern, \xDC" "bel"},
      {kEdges, "\x7F\xA0\xFF"},
      {kEmpty, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.made), c.bytes);
  // Index 3 is the fourth character: "Zus" takes three bytes, so the two UTF-8 bytes of the umlaut
  // must collapse into the single byte 0xE4 for this to hold.
  static_assert(ansi("Zusätzliche").bytes[3] == '\xE4');
  // Two characters give indices 0 and 1, so index 2 is the terminating zero that the result must
  // carry.
  static_assert(ansi("ab").bytes[2] == '\0');
}

}  // namespace
}  // namespace qk
