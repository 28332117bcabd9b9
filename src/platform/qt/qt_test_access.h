// What the Qt backend tells its test driver beyond what Qt's own widgets tell: the driver finds
// controls by their object names and reads them through Qt's API, and needs only these.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <cstdint>

namespace promptcraft::platform::qt {

// The message box on the screen, or null.
QDialog* ShownMessageBox();

// The whole prompt of the box, whatever part of it the box has room to show.
QString PromptOf(const QDialog& box);

// The box's button that gives this answer number, or null.
QPushButton* ButtonOfAnswer(const QDialog& box, std::int32_t answer);

// The style value a message box shows: its icon, button set, default button and whether it is
// system modal.
std::int32_t StyleShownBy(const QDialog& box);

}  // namespace promptcraft::platform::qt
