// Times the message box from the call that shows it to its window being on the screen (exposed),
// for prompts up to a mebibyte; the report gives the median of the runs for each size.
//
//   message_box_bench [RUNS]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_test_access.h"

namespace {

using namespace promptcraft;

// Words of nine letters, as a long message is typed.
std::string Words(std::size_t size) {
  std::string text(size, 'm');
  for (std::size_t i = 9; i < size; i += 10) text[i] = ' ';
  return text;
}

// Milliseconds until the box is exposed; the box is then closed.
double TimeToExposed(const std::string& prompt) {
  QElapsedTimer clock;
  double ms = -1;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QDialog* box = platform::qt::ShownMessageBox();
    if (box == nullptr || box->windowHandle() == nullptr || !box->windowHandle()->isExposed())
      return;
    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    poll.stop();
    box->done(1);
  });
  poll.start(0);
  clock.start();
  platform::qt::RunMessageBox(prompt, 64, "Bench");
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  platform::qt::SetMessageBoxIcons({.critical = art::Critical,
                                    .question = art::Question,
                                    .exclamation = art::Exclamation,
                                    .information = art::Information});
  TimeToExposed("warm-up");
  for (std::size_t size : {std::size_t{16}, std::size_t{64 * 1024}, std::size_t{1024 * 1024}}) {
    std::string prompt = Words(size);
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) ms.push_back(TimeToExposed(prompt));
    std::ranges::sort(ms);
    std::printf("message box of %zu bytes: exposed after %.1f ms (median of %d)\n", size,
                ms[ms.size() / 2], runs);
  }
  return 0;
}
