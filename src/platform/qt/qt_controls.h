// Qt widgets built from a window's layout table, and the few control classes the table needs
// beyond Qt's own.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.h"

namespace promptcraft::platform::qt {

// The core's UTF-8 texts become Qt's at this edge only.
QString ToQString(std::string_view text);

// The kinds whose accessible name is set from their caption or the layout's name for them; a
// check box's caption is broken into lines for the eye only.
bool NamedByCaption(ControlKind kind);

// Device-independent pixels, at 15 twips a pixel: Qt's high-DPI scaling does the rest on larger
// screens. Half twips round to the nearest pixel.
int Pixels(float twips);
float TwipsOf(int pixels);
QFont ToQFont(const Font& font);

// A top-level window whose close box unloads it.
class FormWidget final : public QMainWindow {
 public:
  explicit FormWidget(std::function<void()> onCloseBox) : onCloseBox_(std::move(onCloseBox)) {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> onCloseBox_;
};

// Plain multi-line text whose line breaks read as carriage return + line feed; a limit counts
// characters as the native boxes do, a line break as two.
class TextBox final : public QPlainTextEdit {
 public:
  TextBox(int maxLength, QWidget* parent);
  std::string Text() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  std::size_t Room() const;
  int maxLength_;
};

// A frame drawn as the tables' own toolkit draws it: the border runs through the middle of the
// caption, which stands on it near the left, so that controls placed a caption's height below
// the top stand inside the frame.
class FrameBox final : public QGroupBox {
 public:
  FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A picture that takes clicks.
class PictureBox final : public QLabel {
 public:
  PictureBox(std::function<void()> onClick, QWidget* parent)
      : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onClick_;
};

// A tab strip over one page per tab; the controls of a page are measured from the control's
// top-left corner, tab strip included, and only the current page's can be seen or reached.
class TabControl final : public QWidget {
 public:
  TabControl(std::span<const std::string_view> captions, int stripHeight, QSize size,
             QWidget* parent);
  QWidget* Page(int page) const { return pages_[static_cast<std::size_t>(page)]; }
  QTabBar* Strip() const { return strip_; }
  void SetPage(int page) { strip_->setCurrentIndex(page); }

 private:
  void ShowPage(int page);

  QTabBar* strip_;
  std::vector<QWidget*> pages_;
};

struct BuiltWindow {
  FormWidget* window;
  std::vector<QWidget*> controls;  // in layout order
  QWidget* firstFocus = nullptr;   // the first tab stop of the tab order
};

// Every click of a control or menu item is reported by the control's name; the close box
// reports itself.
BuiltWindow BuildWindow(const WindowLayout& layout,
                        std::function<void(std::string_view control)> onClick,
                        std::function<void()> onCloseBox);

}  // namespace promptcraft::platform::qt
