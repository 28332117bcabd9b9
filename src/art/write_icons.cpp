// Writes the light bulb as the PNG icons a Linux desktop shows for the program: write_icons DIR
// makes DIR/promptcraft-16.png and DIR/promptcraft-32.png.
#include <QImage>
#include <QString>

#include "art/icons.h"
#include "art/pixel_art.h"

namespace {

bool Write(const promptcraft::art::PixelArt& art, const QString& path) {
  promptcraft::art::Image image = promptcraft::art::Decode(art);
  QImage out(image.width, image.height, QImage::Format_RGBA8888);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      auto p = image.At(x, y);
      out.setPixelColor(x, y, QColor(p.r, p.g, p.b, p.a));
    }
  }
  return out.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QString dir = QString::fromLocal8Bit(argv[1]);
  const auto& bulb = promptcraft::art::LightBulbArt();
  bool written = Write(bulb.small, dir + "/promptcraft-16.png") &&
                 Write(bulb.large, dir + "/promptcraft-32.png");
  return written ? 0 : 1;
}
