// After a folder moved and qk move followed it, the program opens the moved
// files with "Editor".
#include <filesystem>
#include <sstream>

#include "cli/qk_cli.h"
#include "e2e/journey.h"
#include "platform/system.h"
#include "ui/main/ids.h"

namespace qk::e2e {
namespace {

class QkMove : public Journey {
 protected:
  int qk(const std::vector<std::string>& args) {
    auto system = makeSystem();
    std::ostringstream out, err;
    CliEnvironment environment{*system, out, err};
    const int status = runQk(args, environment);
    if (status != kExitOk) ADD_FAILURE() << "qk " << args[0] << ": " << err.str();
    return status;
  }
};

// The catalogued file is a batch file, which "Editor" starts as a program: it
// leaves a mark that shows the program reached the file at its new place.
TEST_F(QkMove, TheProgramOpensAMovedFileWithEditor) {
  const std::string mark = file("geoeffnet.txt");
  sourceFile("werkzeug\\zeige.bat", "@echo off\r\necho geoeffnet> \"" + mark + "\"\r\n");
  sourceFile("werkzeug\\alt.c", "int alt;\r\n");
  test::writeBytes(settingsFilePath(), settingsText(0, "Vuz"));
  const std::string catalog = file("autosave.ksf");
  ASSERT_EQ(qk({"import", "-c", catalog, "--base", workDir.path(), file("werkzeug")}), kExitOk);

  std::filesystem::create_directories(file("neu"));
  std::filesystem::rename(file("werkzeug"), file("neu\\werkzeug"));
  ASSERT_EQ(qk({"move", "-c", catalog, "--base", workDir.path(), file("werkzeug"),
                file("neu\\werkzeug")}),
            kExitOk);

  ASSERT_TRUE(program.open(workDir.path()));
  HWND list = program.control(kNameList);
  ASSERT_EQ(listRows(list), (std::vector<std::string>{"alt.c", "zeige.bat"}));
  click(list, centerOf(listRowRect(list, 1)));
  ASSERT_TRUE(waitUntil("zeige.bat to be chosen", [&] {
    return windowText(program.control(kDetailsText))
               .find("Ort: .\\neu\\werkzeug\\zeige.bat\n") != std::string::npos;
  }));
  pressButton(program.control(kEditorButton));
  EXPECT_TRUE(waitUntil("the moved batch file to run", [&] { return test::exists(mark); }));
  closeProgram();
}

}  // namespace
}  // namespace qk::e2e
