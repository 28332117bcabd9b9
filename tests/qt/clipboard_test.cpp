// The copied code reaches the desktop's clipboard, where any other program reads it.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>

#include "qt_driver.h"

namespace promptcraft::testing {
namespace {

// Reads the clipboard from a separate process while this one's event loop serves the request.
std::string ReadWithXclip() {
  QProcess xclip;
  QEventLoop wait;
  QObject::connect(&xclip, &QProcess::finished, &wait, &QEventLoop::quit);
  // A program that cannot be started reports errorOccurred and never finished, so without this
  // connection the wait would not end.
  QObject::connect(&xclip, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
  xclip.start("xclip", {"-o", "-selection", "clipboard"});
  // The loop has to keep running here: under X11 the program that owns the clipboard hands over
  // the text itself, so a blocking wait would leave xclip without an answer.
  wait.exec();
  EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  return xclip.readAllStandardOutput().toStdString();
}

TEST(SystemClipboard, HoldsTheCodeOfTheTypicalUseByteForByte) {
  QtDriver driver;
  std::string read;
  // The steps run in order, and the read comes last, inside the run, while the driver's program is
  // still there to serve the clipboard.
  std::vector<std::function<void()>> steps = {
      [&] { driver.Click("frmMain", "optYN"); },
      [&] { driver.Click("frmMain", "Image3"); },
      [&] { driver.Click("frmMain", "cmdNext"); },
      [&] { driver.Type("frmMain", "txtTitle", "Save changes"); },
      [&] { driver.Type("frmMain", "txtMsg1", "Keep the edits?"); },
      [&] { driver.Click("frmMain", "cmd2"); },
      [&] { driver.Click("frmMain", "cmdForward"); },
      [&] { driver.Click("frmMain", "cmdCopy"); },
      [&] { read = ReadWithXclip(); },
  };
  EXPECT_TRUE(driver.Run(steps));
  // The breaks are a mix of CR, LF CR and LF, and all are compared exactly. The style is 32 + 4 +
  // 256 = 292, a question with Yes and No and the second button as default.
  EXPECT_EQ(read,
            "dim iMsg as integer\r"
            "iMsg = msgbox (\"Keep the edits?\",292 ,\"Save changes\")\r"
            "Select Case iMsg\n\r"
            "\tcase vbYes\r\t'Place conditional Code here\n\r"
            "\tcase vbNo\r\t'Place conditional Code here\n\r"
            "\n\rend select\n"
            "'**********MsgBox Created By Promptcraft From Wrenfield**********");
}

}  // namespace
}  // namespace promptcraft::testing
