#pragma once
// The program's texts are Windows-1252 bytes, but they are written in the
// source as the user reads them ("Löschen"), in UTF-8, and turned into
// those bytes while compiling:
//
//   QK_ANSI_TEXT(kDeleteText, "Löschen");  // a const char*, "L\xF6schen"
//
// Only ASCII and the letters and signs of U+00A0 to U+00FF, which
// Windows-1252 holds at the same numbers, are taken; any other character
// stops the build.
#include <cstddef>

namespace qk {

template <size_t N>
struct AnsiText {
  char bytes[N] = {};
};

// The Windows-1252 bytes of a UTF-8 literal; never longer than it.
template <size_t N>
constexpr AnsiText<N> ansi(const char (&utf8)[N]) {
  AnsiText<N> text;
  size_t out = 0;
  for (size_t in = 0; in + 1 < N; ++in) {
    const unsigned char lead = static_cast<unsigned char>(utf8[in]);
    if (lead < 0x80) {
      text.bytes[out++] = static_cast<char>(lead);
      continue;
    }
    // Two bytes 110000xx 10xxxxxx encode U+0080 to U+00FF.
    const unsigned char next = in + 2 < N ? static_cast<unsigned char>(utf8[in + 1]) : 0;
    const bool latin1 = (lead == 0xC2 || lead == 0xC3) && (next & 0xC0) == 0x80;
    const unsigned code = latin1 ? ((lead & 0x03u) << 6) | (next & 0x3Fu) : 0;
    if (code < 0xA0) throw "a text holds a character that Windows-1252 does not hold here";
    text.bytes[out++] = static_cast<char>(code);
    ++in;
  }
  return text;
}

}  // namespace qk

// Defines `name` as a const char* to the Windows-1252 form of a UTF-8
// literal, made while compiling.
#define QK_ANSI_TEXT(name, utf8)                                   \
  inline constexpr ::qk::AnsiText<sizeof(utf8)> name##Bytes = ::qk::ansi(utf8); \
  inline constexpr const char* name = name##Bytes.bytes
