#include "platform/qt/qt_pictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <map>

#include "platform/pictures/button_rows.h"
#include "platform/pictures/icons.h"
#include "platform/pictures/pixel_art.h"

namespace promptcraft::platform::qt {
namespace {

QImage ToQImage(const pictures::Image& image) {
  QImage out(image.width, image.height, QImage::Format_RGBA8888);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      pictures::Rgba p = image.At(x, y);
      out.setPixelColor(x, y, QColor(p.r, p.g, p.b, p.a));
    }
  }
  return out;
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
                     QString::fromUtf8(box.text.data(), static_cast<qsizetype>(box.text.size())));
  }
  painter.end();
  return QPixmap::fromImage(image);
}

QPixmap StandardIcon(QStyle::StandardPixmap icon) {
  return QApplication::style()->standardIcon(icon).pixmap(32, 32);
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

QPixmap PicturePixmap(PictureId picture, const QFont& dialogFont) {
  static auto* made = new std::map<PictureId, QPixmap>;
  auto it = made->find(picture);
  if (it == made->end()) it = made->emplace(picture, MakePixmap(picture, dialogFont)).first;
  return it->second;
}

}  // namespace promptcraft::platform::qt
