// The floor for the Linux build: Qt showing one empty fixed-size window with a menu bar, the
// composer window's size.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Minimal");
  window.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
  window.menuBar()->addMenu("&Help")->addAction("About");
  auto* client = new QWidget(&window);
  client->setFixedSize(339, 259);
  window.setCentralWidget(client);
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.show();
  return app.exec();
}
