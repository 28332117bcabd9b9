#include "platform/qt/qt_pictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <map>

#include "platform/pictures/button_rows.h"
#include "platform/pictures/icons.h"
#include "platform/pictures/pixel_art.h"
#include "platform/qt/qt_controls.h"

namespace promptcraft::platform::qt {
namespace {

// The pixels are red, green, blue and alpha bytes in rows, as Qt's RGBA8888 format has them.
static_assert(sizeof(pictures::Rgba) == 4);

QImage ToQImage(const pictures::Image& image) {
  const auto* bytes = reinterpret_cast<const uchar*>(image.pixels.data());
  return QImage(bytes, image.width, image.height, image.width * 4, QImage::Format_RGBA8888).copy();
}

QPixmap IconPixmap(const pictures::IconArt& art) {
  return QPixmap::fromImage(ToQImage(pictures::Decode(art.large)));
}

// The faces come drawn; the captions are written here, in the dialog font.
QPixmap ButtonRowsPixmap(const QFont& dialogFont) {
  pictures::ButtonRows rows = pictures::DrawButtonRows();
  QImage image = ToQImage(rows.image);
  QPainter painter(&image);
  painter.setFont(dialogFont);
  painter.setPen(Qt::black);
  for (const pictures::CaptionBox& box : rows.captions) {
    painter.drawText(QRect(box.left, box.top, box.width, box.height), Qt::AlignCenter,
                     ToQString(box.text));
  }
  painter.end();
  return QPixmap::fromImage(image);
}

// The style's own pictures, at 32 x 32: asking for them as icons would first search the
// desktop's icon theme, which costs more than the rest of start-up.
QPixmap StandardIcon(QStyle::StandardPixmap icon) {
  QPixmap pixmap = QApplication::style()->standardPixmap(icon);
  return pixmap.size() == QSize(32, 32)
             ? pixmap
             : pixmap.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap MakePixmap(PictureId picture, const QFont& dialogFont) {
  switch (picture) {
    case PictureId::kLightBulb:
      return IconPixmap(pictures::LightBulb());
    case PictureId::kHandMarker:
      return IconPixmap(pictures::HandMarker());
    case PictureId::kCritical:
      return StandardIcon(QStyle::SP_MessageBoxCritical);
    case PictureId::kExclamation:
      return StandardIcon(QStyle::SP_MessageBoxWarning);
    case PictureId::kQuestion:
      return StandardIcon(QStyle::SP_MessageBoxQuestion);
    case PictureId::kInformation:
      return StandardIcon(QStyle::SP_MessageBoxInformation);
    case PictureId::kButtonRows:
      return ButtonRowsPixmap(dialogFont);
    case PictureId::kNone:
      break;
  }
  return {};
}

}  // namespace

// Each picture is made once: a new icon for every window opened would fill Qt's pixmap cache
// with copies. They are kept for the life of the process, past the application object, so they
// are never destroyed.
QIcon LightBulbIcon() {
  static const QIcon* icon = [] {
    auto* made = new QIcon;
    made->addPixmap(IconPixmap(pictures::LightBulb()));
    made->addPixmap(QPixmap::fromImage(ToQImage(pictures::Decode(pictures::LightBulb().small))));
    return made;
  }();
  return *icon;
}

bool IsStandardIcon(PictureId picture) {
  return picture == PictureId::kCritical || picture == PictureId::kExclamation ||
         picture == PictureId::kQuestion || picture == PictureId::kInformation;
}

QPixmap PicturePixmap(PictureId picture, const QFont& dialogFont) {
  static auto* made = new std::map<PictureId, QPixmap>;
  auto it = made->find(picture);
  if (it == made->end()) it = made->emplace(picture, MakePixmap(picture, dialogFont)).first;
  return it->second;
}

}  // namespace promptcraft::platform::qt
