// What the Qt backend tells its test driver beyond what Qt's own widgets tell: the driver finds
// controls by their object names and reads them through Qt's API, and needs only these.
#pragma once

#include <QMessageBox>
#include <cstdint>

namespace promptcraft::platform::qt {

// The message box's button that gives this answer number, or NoButton.
QMessageBox::StandardButton ButtonOfAnswer(std::int32_t answer);

// The style value a message box shows: its icon, button set, default button and whether it is
// system modal.
std::int32_t StyleShownBy(const QMessageBox& box);

}  // namespace promptcraft::platform::qt
