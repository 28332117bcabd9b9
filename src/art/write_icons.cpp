// Writes the light bulb as the PNG icons a Linux desktop shows for the program, one per size of
// the hicolor theme: write_icons DIR makes DIR/promptcraft-N.png for N = 16, 32, 48, 64, 128 and
// 256. The larger sizes repeat each pixel of the 16 or 32 pixel art as a square of whole pixels,
// so they stay as sharp as the art itself. The files are written uncompressed, so the tool needs
// no image library.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "art/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t Crc32(const Bytes& data, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = from; i < data.size(); ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
  Put32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(out, start));
}

// A zlib stream of stored blocks: each line is a filter byte of 0 and the RGBA pixels.
Bytes StoredZlib(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
    out.push_back(at + size >= raw.size() ? 1 : 0);
    out.push_back(size & 0xFF);
    out.push_back(size >> 8);
    out.push_back(~size & 0xFF);
    out.push_back((~size >> 8) & 0xFF);
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  Put32(out, b << 16 | a);
  return out;
}

bool Write(const promptcraft::platform::Image& image, const std::string& path) {
  Bytes header;
  Put32(header, static_cast<std::uint32_t>(image.width));
  Put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA
  Bytes raw;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.At(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

promptcraft::platform::Image Scaled(const promptcraft::platform::Image& image, int factor) {
  auto out = promptcraft::platform::MakeImage(image.width * factor, image.height * factor, {});
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) out.Set(x, y, image.At(x / factor, y / factor));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  const auto& bulb = promptcraft::art::LightBulb();
  // Each size from the art that divides it: 48 is three times the small picture.
  const struct {
    int size;
    const promptcraft::platform::Image& art;
  } icons[] = {{16, bulb.small}, {32, bulb.large},  {48, bulb.small},
               {64, bulb.large}, {128, bulb.large}, {256, bulb.large}};
  for (const auto& icon : icons) {
    const auto out = Scaled(icon.art, icon.size / icon.art.width);
    if (out.width != icon.size ||
        !Write(out, dir + "/promptcraft-" + std::to_string(icon.size) + ".png")) {
      return 1;
    }
  }
  return 0;
}
