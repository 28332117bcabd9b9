#include "platform/qt/qt_controls.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/qt/qt_pictures.h"
#include "platform/text.h"

namespace promptcraft::platform::qt {
namespace {

QRect ToRect(const Place& place) {
  return {Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height)};
}

// Qt does not wrap a check box's caption; the box is made high enough for two lines.
QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(' ')) {
    QString longer = line.isEmpty() ? word : line + ' ' + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  lines << line;
  return lines.join('\n');
}

// A radio button reports every new selection, by mouse or keyboard, and every click on it;
// a selection made from code is made with its signals blocked.
QRadioButton* MakeOption(const QString& caption, std::function<void()> report, QWidget* parent) {
  auto* option = new QRadioButton(caption, parent);
  auto reported = std::make_shared<bool>(false);
  QObject::connect(option, &QRadioButton::toggled, option, [report, reported](bool checked) {
    if (!checked) return;
    *reported = true;
    report();
  });
  QObject::connect(option, &QRadioButton::clicked, option, [report, reported] {
    if (!*reported) report();
    *reported = false;
  });
  return option;
}

}  // namespace

bool NamedByCaption(ControlKind kind) {
  switch (kind) {
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox:
    case ControlKind::kCommandButton:
    case ControlKind::kPicture:
      return true;
    default:
      return false;
  }
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int Pixels(float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
float TwipsOf(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// The tables are laid out for the Windows dialog font, "MS Sans Serif" at 8.25 point: Liberation
// Sans at 8 point, with Arial's metrics, fits them as it does (the desktop's own font is wider),
// and the desktop's font stands in only where Liberation Sans is missing. A face the desktop
// lacks, "Lucida Console" among them, becomes its monospaced one. Each at the weight asked for.
QFont ToQFont(const Font& font) {
  QFont qfont(ToQString(font.face));
  qreal points = font.points;
  if (font.face == kDialogFont.face) {
    qfont = QFont(QStringLiteral("Liberation Sans"));
    if (!QFontInfo(qfont).exactMatch())
      qfont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.points == kDialogFont.points) points = 8;
  } else if (!QFontInfo(qfont).exactMatch()) {
    qfont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }
  qfont.setPointSizeF(points);
  qfont.setWeight(static_cast<QFont::Weight>(font.weight));
  qfont.setItalic(false);
  qfont.setUnderline(false);
  qfont.setStrikeOut(false);
  return qfont;
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  onCloseBox_();
}

// ---- Text boxes.

TextBox::TextBox(int maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength) {
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

namespace {

// The document's own characters, a no-break space or a line separator included; only the break
// between paragraphs becomes carriage return + line feed.
std::string WithCrLfParagraphs(QString raw) {
  return raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")).toStdString();
}

}  // namespace

std::string TextBox::Text() const { return WithCrLfParagraphs(document()->toRawText()); }

// What typing, pasting, dropping or an input method may add: the selection it replaces frees
// its characters.
std::size_t TextBox::Room() const {
  if (maxLength_ == 0) return SIZE_MAX;
  std::size_t used =
      Utf16Length(Text()) - Utf16Length(WithCrLfParagraphs(textCursor().selectedText()));
  return used >= static_cast<std::size_t>(maxLength_) ? 0 : maxLength_ - used;
}

// A key that would add characters adds them all or, when they do not fit, none: letters,
// characters outside the Basic Multilingual Plane, format and private-use characters alike.
// Keys that add nothing carry a control character or no text.
void TextBox::keyPressEvent(QKeyEvent* event) {
  bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  QString typed = lineBreak ? QString("\r\n") : event->text();
  bool adds = lineBreak || (!typed.isEmpty() && typed.at(0).category() != QChar::Other_Control);
  if (adds && static_cast<std::size_t>(typed.size()) > Room()) return;  // refused
  if (lineBreak) {
    insertPlainText("\n");
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// An input method's commit is cut where the box is full, between whole characters.
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  std::string commit = event->commitString().toStdString();
  std::string_view fits = maxLength_ == 0 ? std::string_view(commit) : FittingStart(commit, Room());
  if (fits.size() == commit.size()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(ToQString(fits), event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cut);
}

// Pasted or dropped text is cut where the box is full, never inside a line break.
void TextBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  std::string text = WithCrLfBreaks(source->text().toStdString());
  std::string_view fits = maxLength_ == 0 ? std::string_view(text) : FittingStart(text, Room());
  insertPlainText(ToQString(fits).replace("\r\n", "\n"));
}

// An etched line, dark then light, as on the button face the frames stand on.
void FrameBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFontMetrics metrics(font());
  QRect border = rect().adjusted(0, metrics.height() / 2, -2, -2);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(border);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(border.translated(1, 1));
  if (title().isEmpty()) return;
  QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Button));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) onClick_();
}

// ---- The tab control.

TabControl::TabControl(std::span<const std::string_view> captions, int stripHeight, QSize size,
                       QWidget* parent)
    : QWidget(parent), strip_(new QTabBar(this)) {
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  panel->setAutoFillBackground(true);
  QPalette face = panel->palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  panel->setPalette(face);
  for (std::string_view caption : captions) {
    strip_->addTab(ToQString(caption));
    pages_.push_back(new QWidget(this));
  }
  strip_->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(strip_);
  QObject::connect(strip_, &QTabBar::currentChanged, this, [this](int page) { ShowPage(page); });
  ShowPage(0);
  resize(size);
  strip_->setGeometry(0, 0, width(), std::max(stripHeight, strip_->sizeHint().height()));
  panel->setGeometry(0, strip_->height() - 1, width(), height() - strip_->height() + 1);
  for (QWidget* page : pages_) page->setGeometry(0, 0, width(), height());
  strip_->raise();
}

// A control that the page change hides gives the focus to the tab strip.
void TabControl::ShowPage(int page) {
  QWidget* focused = window()->focusWidget();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setVisible(static_cast<int>(i) == page);
  }
  if (focused != nullptr && focused != strip_ && isAncestorOf(focused) &&
      !focused->isVisibleTo(this))
    strip_->setFocus();
}

// ---- The window.

namespace {

// The widget a control is, and the one of it that takes the keyboard focus, if any.
struct Made {
  QWidget* widget;
  QWidget* focus;
};

Made MakeControl(const ControlLayout& c, QWidget* parent, const QFont& font,
                 std::function<void()> report) {
  const Settings& s = c.settings;
  QString caption = ToQString(c.caption);
  switch (c.kind) {
    case ControlKind::kTabControl: {
      auto* tabs = new TabControl(s.tabs, Pixels(s.tabHeight),
                                  QSize(Pixels(c.place.width), Pixels(c.place.height)), parent);
      tabs->move(Pixels(c.place.left), Pixels(c.place.top));
      tabs->SetPage(s.value);
      tabs->Strip()->setFont(font);
      return {tabs, tabs->Strip()};
    }
    case ControlKind::kFrame:
      return {new FrameBox(caption, parent), nullptr};
    case ControlKind::kOptionButton: {
      QRadioButton* option = MakeOption(caption, std::move(report), parent);
      option->setChecked(s.value == 1);
      return {option, option};
    }
    case ControlKind::kCheckBox: {
      auto* check = new QCheckBox(parent);
      check->setFont(font);
      int indicator = check->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
      check->setText(WrapToWidth(caption, check->fontMetrics(), Pixels(c.place.width) - indicator));
      check->setChecked(s.value == 1);
      QObject::connect(check, &QCheckBox::clicked, check, std::move(report));
      return {check, check};
    }
    case ControlKind::kTextBox: {
      auto* box = new TextBox(s.maxLength, parent);
      return {box, box};
    }
    case ControlKind::kCommandButton: {
      auto* button = new QPushButton(caption, parent);
      button->setAutoDefault(false);  // Enter presses no button
      button->setDefault(false);
      QObject::connect(button, &QPushButton::clicked, button, std::move(report));
      return {button, button};
    }
    case ControlKind::kLabel: {
      auto* label = new QLabel(caption, parent);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return {label, nullptr};
    }
    case ControlKind::kPicture: {
      auto* picture = new PictureBox(std::move(report), parent);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (s.picture != nullptr) picture->setPixmap(PixmapOf(s.picture(), ToQFont(kDialogFont)));
      return {picture, nullptr};
    }
  }
  return {nullptr, nullptr};
}

// What every kind of control takes from its row of the table.
void ApplySettings(const WindowLayout& layout, const ControlLayout& c, const QFont& font,
                   Made made) {
  const Settings& s = c.settings;
  QWidget* widget = made.widget;
  widget->setObjectName(ToQString(c.name));
  if (c.kind != ControlKind::kTabControl) widget->setGeometry(ToRect(c.place));
  // Every control gets its font explicitly, so that a bold frame caption stays the frame's own.
  widget->setFont(font);
  // A labelled text box takes its name from its label, the frames and tabs from what they show.
  if (NamedByCaption(c.kind)) {
    widget->setAccessibleName(ToQString(AccessibleName(layout, c, c.caption)));
  }
  if (s.foreColour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(Red(*s.foreColour), Green(*s.foreColour), Blue(*s.foreColour)));
    widget->setPalette(palette);
  }
  widget->setEnabled(s.enabled);
  if (!s.visible) widget->hide();
  if (made.focus != nullptr) {
    made.focus->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  } else {
    widget->setFocusPolicy(Qt::NoFocus);
  }
}

FormWidget* MakeWindow(const WindowLayout& layout, std::function<void()> onCloseBox) {
  auto* window = new FormWidget(std::move(onCloseBox));
  window->setObjectName(ToQString(layout.name));
  window->setWindowTitle(ToQString(layout.caption));
  if (layout.icon != nullptr) window->setWindowIcon(IconOf(layout.icon()));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (layout.minButton) flags |= Qt::WindowMinimizeButtonHint;
  if (layout.maxButton) flags |= Qt::WindowMaximizeButtonHint;
  if (layout.fixedBorder) flags |= Qt::MSWindowsFixedSizeDialogHint;
  window->setWindowFlags(flags);
  window->setFont(ToQFont(kDialogFont));
  return window;
}

// The menus of the menu bar, each with its items.
void AddMenus(FormWidget* window, std::span<const MenuLayout> layout,
              const std::function<void(std::string_view)>& onClick) {
  std::map<std::string_view, QMenu*> menus;
  for (const MenuLayout& menu : layout) {
    if (menu.parent.empty()) {
      QMenu* bar = window->menuBar()->addMenu(ToQString(menu.caption));
      bar->setObjectName(ToQString(menu.name));
      menus[menu.name] = bar;
      continue;
    }
    QAction* item = menus.at(menu.parent)->addAction(ToQString(menu.caption));
    item->setObjectName(ToQString(menu.name));
    std::string_view name = menu.name;
    QObject::connect(item, &QAction::triggered, window, [onClick, name] { onClick(name); });
  }
}

}  // namespace

BuiltWindow BuildWindow(const WindowLayout& layout,
                        std::function<void(std::string_view control)> onClick,
                        std::function<void()> onCloseBox) {
  BuiltWindow built{MakeWindow(layout, std::move(onCloseBox)), {}};
  AddMenus(built.window, layout.menus, onClick);
  auto* client = new QWidget(built.window);
  client->setObjectName("client");
  client->setFixedSize(Pixels(layout.clientWidth), Pixels(layout.clientHeight));
  built.window->setCentralWidget(client);
  built.window->layout()->setSizeConstraint(QLayout::SetFixedSize);

  auto parentOf = [&](const Container& container) -> QWidget* {
    if (container.control.empty()) return client;
    QWidget* parent = built.controls[ControlIndex(layout, container.control)];
    if (container.page >= 0) return static_cast<TabControl*>(parent)->Page(container.page);
    return parent;
  };

  std::vector<QWidget*> focus;  // what of each control takes the focus, in layout order
  for (const ControlLayout& c : layout.controls) {
    QFont font = ToQFont(c.settings.font.value_or(kDialogFont));
    std::string_view name = c.name;
    Made made = MakeControl(c, parentOf(c.container), font, [onClick, name] { onClick(name); });
    ApplySettings(layout, c, font, made);
    built.controls.push_back(made.widget);
    focus.push_back(made.focus);
  }
  // A screen reader names a text box by its label, as a sighted user reads it.
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    std::string_view label = layout.controls[i].settings.labelledBy;
    if (label.empty()) continue;
    static_cast<QLabel*>(built.controls[ControlIndex(layout, label)])->setBuddy(built.controls[i]);
  }

  // The Tab key follows the tab order of the table; the window opens on its first tab stop.
  QWidget* previous = nullptr;
  for (std::size_t i : TabOrder(layout)) {
    if (focus[i] == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, focus[i]);
    previous = focus[i];
  }
  if (auto first = FirstTabStop(layout)) built.firstFocus = focus[*first];
  built.window->adjustSize();
  return built;
}

}  // namespace promptcraft::platform::qt
