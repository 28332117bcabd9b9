#include "platform/qt/qt_pictures.h"

#include <QImage>
#include <QPainter>
#include <map>

#include "platform/qt/qt_controls.h"

namespace promptcraft::platform::qt {
namespace {

// The pixels are red, green, blue and alpha bytes in rows, as Qt's RGBA8888 format has them.
static_assert(sizeof(Rgba) == 4);

QImage ToQImage(const Image& image) {
  const auto* bytes = reinterpret_cast<const uchar*>(image.pixels.data());
  return QImage(bytes, image.width, image.height, image.width * 4, QImage::Format_RGBA8888).copy();
}

// The captions are written over the image, in the dialog font.
QPixmap MakePixmap(const Picture& picture, const QFont& dialogFont) {
  QImage image = ToQImage(picture.image);
  if (!picture.captions.empty()) {
    QPainter painter(&image);
    painter.setFont(dialogFont);
    painter.setPen(Qt::black);
    for (const PictureCaption& box : picture.captions) {
      painter.drawText(QRect(box.left, box.top, box.width, box.height), Qt::AlignCenter,
                       ToQString(box.text));
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

// Each picture is made once: a new pixmap or icon for every window opened would fill Qt's
// pixmap cache with copies. They are kept for the life of the process, past the application
// object, so they are never destroyed.
QIcon IconOf(const WindowIcon& icon) {
  static auto* made = new std::map<const WindowIcon*, QIcon>;
  auto it = made->find(&icon);
  if (it == made->end()) {
    QIcon qicon;
    qicon.addPixmap(QPixmap::fromImage(ToQImage(icon.large)));
    qicon.addPixmap(QPixmap::fromImage(ToQImage(icon.small)));
    it = made->emplace(&icon, qicon).first;
  }
  return it->second;
}

QPixmap PixmapOf(const Picture& picture, const QFont& dialogFont) {
  static auto* made = new std::map<const Picture*, QPixmap>;
  auto it = made->find(&picture);
  if (it == made->end()) it = made->emplace(&picture, MakePixmap(picture, dialogFont)).first;
  return it->second;
}

}  // namespace promptcraft::platform::qt
