// The project's pictures as Qt images; the message-box icons are the style's standard ones.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "platform/layout.h"

namespace promptcraft::platform::qt {

QIcon LightBulbIcon();
QPixmap PicturePixmap(PictureId picture, const QFont& dialogFont);

}  // namespace promptcraft::platform::qt
