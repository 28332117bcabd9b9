// Writes the light-bulb window icon as an .ico file for the resource script: both sizes of the
// pixel art, 16 colours, with the transparent pixels as the icon's mask. Built and run on the
// build machine, so it stays plain C++.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/icons.h"
#include "art/pixel_art.h"

namespace {

using promptcraft::art::kPalette;
using promptcraft::platform::Image;
using promptcraft::platform::Rgba;

class Bytes {
 public:
  void U8(std::uint8_t v) { data_.push_back(v); }
  void U16(std::uint16_t v) {
    U8(v & 0xFF);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void Append(const Bytes& more) {
    data_.insert(data_.end(), more.data_.begin(), more.data_.end());
  }
  std::size_t Size() const { return data_.size(); }
  const std::vector<std::uint8_t>& Data() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
};

std::uint8_t PaletteIndex(Rgba colour) {
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    if (kPalette[i] == colour) return static_cast<std::uint8_t>(i);
  }
  throw std::runtime_error("a colour outside the 16-colour palette");
}

// Rows of a bitmap are stored bottom-up, each padded to whole 32-bit words.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// One icon image: a bitmap header twice the height (colours, then mask), the palette, the
// 4-bit colour indices and the 1-bit mask, where 1 lets the background show.
Bytes IconImage(const Image& image) {
  Bytes out;
  const int colourRow = RowBytes(image.width, 4);
  const int maskRow = RowBytes(image.width, 1);
  out.U32(40);
  out.U32(static_cast<std::uint32_t>(image.width));
  out.U32(static_cast<std::uint32_t>(image.height * 2));
  out.U16(1);
  out.U16(4);
  out.U32(0);  // uncompressed
  out.U32(static_cast<std::uint32_t>((colourRow + maskRow) * image.height));
  out.U32(0);
  out.U32(0);
  out.U32(16);
  out.U32(0);
  for (Rgba c : kPalette) {
    out.U8(c.b);
    out.U8(c.g);
    out.U8(c.r);
    out.U8(0);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(colourRow));
    for (int x = 0; x < image.width; ++x) {
      Rgba p = image.At(x, y);
      std::uint8_t index = p.a == 0 ? 0 : PaletteIndex(p);
      row[static_cast<std::size_t>(x / 2)] |= x % 2 == 0 ? index << 4 : index;
    }
    for (auto b : row) out.U8(b);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRow));
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).a == 0) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
    }
    for (auto b : row) out.U8(b);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_icon OUTPUT.ico\n", stderr);
    return 2;
  }
  const auto& art = promptcraft::art::LightBulbArt();
  const std::vector<Image> images = {promptcraft::art::Decode(art.large),
                                     promptcraft::art::Decode(art.small)};
  Bytes file;
  file.U16(0);
  file.U16(1);  // an icon
  file.U16(static_cast<std::uint16_t>(images.size()));
  std::vector<Bytes> bodies;
  for (const Image& image : images) bodies.push_back(IconImage(image));
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    file.U8(static_cast<std::uint8_t>(images[i].width));
    file.U8(static_cast<std::uint8_t>(images[i].height));
    file.U8(16);  // colours
    file.U8(0);
    file.U16(1);  // planes
    file.U16(4);  // bits per pixel
    file.U32(static_cast<std::uint32_t>(bodies[i].Size()));
    file.U32(static_cast<std::uint32_t>(offset));
    offset += bodies[i].Size();
  }
  for (const Bytes& body : bodies) file.Append(body);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.Data().data()),
            static_cast<std::streamsize>(file.Size()));
  return out ? 0 : 1;
}
