// The project's pictures as Qt images; the message-box icons are the style's standard ones.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "platform/layout.h"

namespace promptcraft::platform::qt {

QIcon LightBulbIcon();
// The message-box icons, which the style supplies.
bool IsStandardIcon(PictureId picture);
QPixmap PicturePixmap(PictureId picture, const QFont& dialogFont);

}  // namespace promptcraft::platform::qt
