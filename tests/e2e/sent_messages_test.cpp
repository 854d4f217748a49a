// Journeys where the program learns of a change only through a sent message
// (SendMessage or SetWindowPos from another process), with no posted input
// after it: the event must be handled at once all the same.
#include "e2e/journey.h"
#include "ui/main/ids.h"

namespace qk::e2e {
namespace {

const std::string kEmptyCatalog("\xC6\x07\x00\x00", 4);  // the magic number 1990

using SentMessages = Journey;

TEST_F(SentMessages, ASizeBelowTheMinimumSpringsBackTenTimesWithNothingElseSent) {
  ASSERT_TRUE(program.open(workDir.path()));
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    setClientSize(program.window(), 300, 200);
    ASSERT_TRUE(waitUntil("the window and its layout to spring back to 520 x 440", [&] {
      SIZE size = clientSize(program.window());
      RECT about = rectIn(program.control(kAboutButton), program.window());
      return size.cx == 520 && size.cy == 440 && about.left == 495 && about.top == 410;
    }));
  }
  closeProgram();
}

TEST_F(SentMessages, ASentCloseEndsTheProgramAndWritesWhatClosingWrites) {
  ASSERT_TRUE(program.open(workDir.path()));
  DWORD exitCode = 1;
  ASSERT_TRUE(program.closeBySending(exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(test::readBytes(file("autosave.ksf")), kEmptyCatalog);
  EXPECT_EQ(test::readBytes(settingsFilePath()), settingsText(1, hostName()));
}

}  // namespace
}  // namespace qk::e2e
