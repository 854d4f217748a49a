// window_picture DIR OUT.png: starts quellkiste.exe in DIR, waits until its
// main window is ready and its picture has stopped changing, writes that
// picture as a PNG and ends the program (so nothing is saved into DIR).
// scripts/screenshot runs it under Wine.
#include <cstdio>

#include "e2e/driver.h"

// A large catalog under a loaded machine can take longer than a journey's
// waits to load.
constexpr DWORD kPictureWaitMs = 180000;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_picture DIR OUT.png\n");
    return 2;
  }
  qk::e2e::Program program;
  testing::AssertionResult done = program.start(argv[1]);
  if (done) {
    done = program.waitForMainWindow();
    for (DWORD waited = qk::e2e::kWaitMs; !done && waited < kPictureWaitMs;
         waited += qk::e2e::kWaitMs) {
      done = program.waitForMainWindow();
    }
  }
  if (done) done = qk::e2e::saveScreenshotAs(program.window(), argv[2], kPictureWaitMs);
  if (!done) {
    std::fprintf(stderr, "%s\n", done.message());
    return 1;
  }
  return 0;
}
