#include "platform/qt/qt_message_box.h"

#include <xcb/xcb.h>

#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_test_access.h"

namespace promptcraft::platform::qt {
namespace {

// The buttons' captions, as the platform's message-box rules give them.
QString CaptionOf(std::int32_t answer) { return ToQString(AnswerCaption(answer)); }

MessageBoxIcons& GivenIcons() {
  static MessageBoxIcons icons;
  return icons;
}

// Qt puts the program's name in an empty title; on X the title is emptied again, on Qt's own
// connection so that it comes after Qt's.
void ClearTitle(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  xcb_connection_t* c = x11->connection();
  auto intern = [c](const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  };
  auto id = static_cast<xcb_window_t>(window.winId());
  xcb_atom_t utf8 = intern("UTF8_STRING");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"})
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, intern(name), utf8, 8, 0, "");
  xcb_flush(c);
}

PictureSource IconSourceOf(std::int32_t style) { return MessageBoxIcon(style, GivenIcons()); }

// The prompt, laid out only as far as the box can show it: a box never grows past the screen,
// and a prompt of a mebibyte takes no longer to show than one screenful. What does not fit is
// cut off. text() holds the whole prompt.
class PromptLabel final : public QLabel {
 public:
  PromptLabel(const QString& prompt, QSize limit, QWidget* parent) : QLabel(parent) {
    setObjectName("prompt");
    setTextFormat(Qt::PlainText);
    setText(prompt);
    LayOut(limit);
  }
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const auto& paragraph : paragraphs_) paragraph->draw(&painter, QPointF(0, 0));
  }

 private:
  void LayOut(QSize limit) {
    QFontMetrics metrics(font());
    // No more characters than the whole limit could hold of the narrowest one.
    int narrowest = std::max(1, metrics.horizontalAdvance(QLatin1Char('.')));
    qsizetype perLine = limit.width() / narrowest + 1;
    const QString& all = text();
    qreal y = 0, width = 0;
    for (qsizetype at = 0; at <= all.size() && y < limit.height();) {
      qsizetype end = all.indexOf('\n', at);
      if (end < 0) end = all.size();
      auto lines = static_cast<qsizetype>((limit.height() - y) / metrics.lineSpacing()) + 1;
      auto paragraph =
          std::make_unique<QTextLayout>(all.mid(at, std::min(end - at, perLine * lines)), font());
      paragraph->beginLayout();
      for (QTextLine line = paragraph->createLine(); line.isValid() && y < limit.height();
           line = paragraph->createLine()) {
        line.setLineWidth(limit.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        width = std::max(width, line.naturalTextWidth());
      }
      paragraph->endLayout();
      paragraphs_.push_back(std::move(paragraph));
      at = end + 1;
    }
    size_ =
        QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(y))).boundedTo(limit);
  }

  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  QSize size_;
};

// A screen reader meets the box as an alert, named by its title, as it meets a desktop's own.
QAccessibleInterface* AlertFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (className != "QDialog" || widget == nullptr || widget->objectName() != "messageBox")
    return nullptr;
  return new QAccessibleWidget(widget, QAccessible::AlertMessage);
}

// The message box: its icon beside the prompt, the buttons centred under them.
class MessageBoxWindow final : public QDialog {
 public:
  MessageBoxWindow(std::string_view prompt, std::int32_t style, std::string_view title) {
    static bool alertRole = (QAccessible::installFactory(AlertFactory), true);
    (void)alertRole;
    setObjectName("messageBox");
    MarkAsAlert(*this);
    setWindowTitle(ToQString(title));
    setFont(ToQFont(kDialogFont));
    escapeAnswer_ = EscapeAnswer(style);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (escapeAnswer_ != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // System modal: modal to the program and above every other window, where the desktop lets
    // a window stay on top.
    if (StaysOnTop(style)) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowModality(Qt::ApplicationModal);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch();
    for (std::int32_t answer : ButtonAnswers(style)) row->addWidget(AddButton(answer));
    row->addStretch();
    QPushButton* chosen = buttons_[DefaultButtonAt(style)];
    chosen->setDefault(true);
    chosen->setFocus();

    int iconWidth = 0;
    if (PictureSource icon = IconSourceOf(style)) {
      auto* picture = new QLabel(this);
      picture->setObjectName("icon");
      picture->setAccessibleName(ToQString(MessageBoxIconName(style)));
      picture->setPixmap(PixmapOf(icon(), font()));
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      grid->addWidget(picture, 0, 0);
      iconWidth = picture->sizeHint().width() + grid->horizontalSpacing();
    }
    // The screen bounds the prompt: the box keeps room for its frame, margins and buttons.
    QRect screen = this->screen()->availableGeometry();
    QSize limit(screen.width() * 5 / 8 - iconWidth,
                screen.height() - 120 - row->sizeHint().height());
    grid->addWidget(new PromptLabel(ToQString(WithLineFeedBreaks(prompt)), limit, this), 0, 1);
    grid->setColumnStretch(1, 1);
    grid->addLayout(row, 1, 0, 1, 2);
    setFixedSize(sizeHint().boundedTo(screen.size()));
  }

  void reject() override {
    if (escapeAnswer_ != 0) done(escapeAnswer_);
  }

 protected:
  // An empty title stays empty: the window system would put the program's name in its place.
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (windowTitle().isEmpty()) ClearTitle(*this);
  }

 private:
  QPushButton* AddButton(std::int32_t answer) {
    auto* button = new QPushButton(CaptionOf(answer), this);
    button->setIcon(QIcon());
    button->setMinimumWidth(75);
    button->setAutoDefault(true);  // Enter presses the button that has the focus
    connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
    buttons_.push_back(button);
    return button;
  }

  std::vector<QPushButton*> buttons_;
  std::int32_t escapeAnswer_ = 0;
};

}  // namespace

void SetMessageBoxIcons(const MessageBoxIcons& icons) { GivenIcons() = icons; }

std::string WithLineFeedBreaks(std::string_view prompt) {
  std::string out;
  out.reserve(prompt.size());
  for (std::size_t at = 0; at < prompt.size(); ++at) {
    if (prompt[at] != '\r') {
      out += prompt[at];
      continue;
    }
    out += '\n';
    if (at + 1 < prompt.size() && prompt[at + 1] == '\n') ++at;
  }
  return out;
}

std::int32_t RunMessageBox(std::string_view prompt, std::int32_t style, std::string_view title) {
  MessageBoxWindow box(prompt, style, title);
  return box.exec();
}

// ---- For the test driver.

QDialog* ShownMessageBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = dynamic_cast<MessageBoxWindow*>(w); box != nullptr && box->isVisible())
      return box;
  }
  return nullptr;
}

QString PromptOf(const QDialog& box) {
  auto* prompt = box.findChild<QLabel*>("prompt");
  return prompt != nullptr ? prompt->text() : QString();
}

// Left to right, as the user sees them.
std::vector<QPushButton*> ButtonsOf(const QDialog& box) {
  QList<QPushButton*> found = box.findChildren<QPushButton*>();
  std::vector<QPushButton*> buttons(found.begin(), found.end());
  std::ranges::sort(buttons, {}, [](QPushButton* b) { return b->geometry().x(); });
  return buttons;
}

QPushButton* ButtonOfAnswer(const QDialog& box, std::int32_t answer) {
  for (QPushButton* button : ButtonsOf(box)) {
    if (button->text() == CaptionOf(answer)) return button;
  }
  return nullptr;
}

std::int32_t StyleShownBy(const QDialog& box) {
  std::int32_t style = 0;
  if (auto* icon = box.findChild<QLabel*>("icon")) {
    for (std::int32_t value : {0x10, 0x20, 0x30, 0x40}) {
      PictureSource source = IconSourceOf(value);
      if (source != nullptr &&
          icon->pixmap().cacheKey() == PixmapOf(source(), box.font()).cacheKey())
        style |= value;
    }
  }
  std::vector<QPushButton*> buttons = ButtonsOf(box);
  for (std::int32_t set = 0; set < kButtonSetCount; ++set) {
    const auto answers = ButtonAnswers(set);
    bool same = answers.size() == buttons.size();
    for (std::size_t at = 0; same && at < answers.size(); ++at)
      same = buttons[at]->text() == CaptionOf(answers[at]);
    if (!same) continue;
    style |= set;
    for (std::size_t at = 0; at < buttons.size(); ++at) {
      if (buttons[at]->isDefault()) style |= static_cast<std::int32_t>(at) << 8;
    }
  }
  if (box.windowFlags() & Qt::WindowStaysOnTopHint) style |= kSystemModal;
  return style;
}

}  // namespace promptcraft::platform::qt
