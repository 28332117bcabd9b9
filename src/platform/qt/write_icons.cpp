// Writes the light bulb as the PNG icons a Linux desktop shows for the program, one per size of
// the hicolor theme: write_icons DIR makes DIR/promptcraft-N.png for N = 16, 32, 48, 64, 128 and
// 256. The larger sizes repeat each pixel of the 16 or 32 pixel art as a square of whole pixels,
// so they stay as sharp as the art itself.
#include <QImage>
#include <QString>

#include "platform/pictures/icons.h"
#include "platform/pictures/pixel_art.h"

namespace {

QImage Scaled(const promptcraft::pictures::Image& image, int factor) {
  QImage out(image.width * factor, image.height * factor, QImage::Format_RGBA8888);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      auto p = image.At(x / factor, y / factor);
      out.setPixelColor(x, y, QColor(p.r, p.g, p.b, p.a));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QString dir = QString::fromLocal8Bit(argv[1]);
  const auto& bulb = promptcraft::pictures::LightBulb();
  const auto small = promptcraft::pictures::Decode(bulb.small);
  const auto large = promptcraft::pictures::Decode(bulb.large);
  // Each size from the art that divides it: 48 is three times the small picture.
  const struct {
    int size;
    const promptcraft::pictures::Image& art;
  } icons[] = {{16, small}, {32, large}, {48, small}, {64, large}, {128, large}, {256, large}};
  for (const auto& icon : icons) {
    QImage out = Scaled(icon.art, icon.size / icon.art.width);
    if (out.width() != icon.size ||
        !out.save(dir + QString("/promptcraft-%1.png").arg(icon.size), "PNG")) {
      return 1;
    }
  }
  return 0;
}
