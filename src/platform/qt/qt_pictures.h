// Pictures and window icons of the layouts as Qt draws them.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "platform/picture.h"

namespace promptcraft::platform::qt {

// Each is made once per picture and kept for the life of the process.
QIcon IconOf(const WindowIcon& icon);
QPixmap PixmapOf(const Picture& picture, const QFont& dialogFont);

}  // namespace promptcraft::platform::qt
