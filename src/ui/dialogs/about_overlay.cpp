// The about note, painted once straight onto the main window's client area.
// It is no window: the next repaint of a covered part removes it.
#include <string_view>

#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/texts.h"
#include "ui/main/ids.h"

namespace qk {
namespace {

constexpr char kFontName[] = "Courier New";
constexpr int kFontPoints = 12;
constexpr uint32_t kBoxColour = 0;
constexpr uint32_t kTextColour = rgb(244, 101, 11);
constexpr int kLineSpacing = 16;
constexpr int kMargin = 5;
constexpr int kBoxLines = 19;

}  // namespace

std::vector<std::string> aboutNoteLines() {
  std::vector<std::string> lines;
  std::string_view note = kAboutNote;
  for (size_t end = note.find('\n'); end != std::string_view::npos; end = note.find('\n')) {
    lines.emplace_back(note.substr(0, end));
    note.remove_prefix(end + 1);
  }
  lines.emplace_back(note);
  return lines;
}

// The box and the text's left edge come from the last line, the longest.
// Centred on the desktop, not on the window; each quotient is truncated on
// its own.
void showAboutOverlay(Program& program) {
  Gui& gui = program.gui;
  const std::vector<std::string> lines = aboutNoteLines();
  const TextSize desktop = gui.desktopSize();
  if (!gui.beginOverlay(kMainWindow, kFontName, kFontPoints)) return;
  const TextSize last = gui.measureText(lines.back());
  const int left = desktop.width / 2 - last.width / 2;
  const int top = desktop.height / 2 - (last.height * static_cast<int>(lines.size())) / 2;
  gui.fillRectangle(left, top, left + last.width + 2 * kMargin, top + last.height * kBoxLines,
                    kBoxColour);
  for (size_t i = 0; i < lines.size(); ++i) {
    gui.drawText(left + kMargin, top + kLineSpacing * static_cast<int>(i), lines[i], kTextColour);
  }
  gui.endOverlay();
}

}  // namespace qk
