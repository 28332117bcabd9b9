// Every caption and label of both windows fits its control: its text's bounding box from the
// font's metrics, wrapped where the control wraps, stands inside the control's content
// rectangle. CTest runs it at 96 and at 144 dots per inch.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "qt_driver.h"

namespace promptcraft::testing {
namespace {

struct Fit {
  QRect content;  // where the text may stand
  QRect text;     // where the font's metrics put it, on the pixels it is drawn on
};

// A button's, an option's or a check box's text, in the rectangle the style gives it.
Fit FitOf(QAbstractButton& button, QStyle::SubElement element) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  QRect content = button.style()->subElementRect(element, &option, &button);
  QFontMetricsF metrics(button.font());
  int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter;
  if (qobject_cast<QPushButton*>(&button)) flags = Qt::TextShowMnemonic | Qt::AlignCenter;
  return {content, metrics.boundingRect(content, flags, button.text()).toRect()};
}

// Labels wrap their words; frames write their caption on their top border, after a short run
// of the line.
Fit FitOf(QLabel& label) {
  QRect content = label.contentsRect();
  QFontMetricsF metrics(label.font());
  return {
      content,
      metrics.boundingRect(content, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label.text())
          .toRect()};
}

Fit FitOf(QGroupBox& frame) {
  QFontMetricsF metrics(frame.font());
  QRect content(0, 0, frame.width(), qCeil(metrics.height()));
  QRect text(8, 0, qCeil(metrics.horizontalAdvance(frame.title())) + 4, qCeil(metrics.height()));
  return {content, text};
}

// Every captioned control of the window; the named ones are a layout's, and only those count.
std::vector<std::pair<QString, Fit>> FitsOf(QWidget& window) {
  std::vector<std::pair<QString, Fit>> fits;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty())
      fits.emplace_back(w->objectName(), FitOf(*b, QStyle::SE_PushButtonContents));
    if (auto* b = qobject_cast<QRadioButton*>(w); b && !b->text().isEmpty())
      fits.emplace_back(w->objectName(), FitOf(*b, QStyle::SE_RadioButtonContents));
    if (auto* b = qobject_cast<QCheckBox*>(w); b && !b->text().isEmpty())
      fits.emplace_back(w->objectName(), FitOf(*b, QStyle::SE_CheckBoxContents));
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
      fits.emplace_back(w->objectName(), FitOf(*l));
    if (auto* f = qobject_cast<QGroupBox*>(w); f && !f->title().isEmpty())
      fits.emplace_back(w->objectName(), FitOf(*f));
  }
  return fits;
}

class CaptionsFit : public ProgramOnScreen {};

TEST_F(CaptionsFit, EveryCaptionAndLabelOfBothWindowsFitsItsControl) {
  platform.Show(app.frmAbout, platform::Modality::kModeless);
  std::size_t checked = 0;
  for (const char* name : {"frmMain", "frmAbout"}) {
    QWidget* window = QtDriver::FindWindow(name);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const auto& [control, fit] : FitsOf(*window)) {
      EXPECT_TRUE(fit.content.contains(fit.text))
          << name << "." << control.toStdString() << ": text " << fit.text.width() << "x"
          << fit.text.height() << "+" << fit.text.x() << "+" << fit.text.y() << " in "
          << fit.content.width() << "x" << fit.content.height() << "+" << fit.content.x() << "+"
          << fit.content.y();
      ++checked;
    }
  }
  EXPECT_GE(checked, 20u) << "the captioned controls were not found";
}

}  // namespace
}  // namespace promptcraft::testing
