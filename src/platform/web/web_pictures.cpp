#include "platform/web/web_pictures.h"

#include <emscripten/val.h>

#include <string>

#include "platform/web/web_window.h"

namespace promptcraft::platform::web {
namespace {

void Size(val canvas, int width, int height) {
  canvas.set("width", width);
  canvas.set("height", height);
}

val Context(val canvas) { return canvas.call<val>("getContext", std::string("2d")); }

void Put(val canvas, const Image& image) {
  val context = Context(canvas);
  val data = context.call<val>("createImageData", image.width, image.height);
  const auto* bytes = reinterpret_cast<const unsigned char*>(image.pixels.data());
  data["data"].call<void>("set",
                          val(emscripten::typed_memory_view(image.pixels.size() * 4, bytes)));
  context.call<void>("putImageData", data, 0, 0);
}

void Disc(val context, const char* fill, const char* edge) {
  context.call<void>("beginPath");
  context.call<void>("arc", 16, 16, 14.5, 0, 6.2832);
  context.set("fillStyle", std::string(fill));
  context.call<void>("fill");
  context.set("strokeStyle", std::string(edge));
  context.call<void>("stroke");
}

void Glyph(val context, const char* text, const char* colour, const char* font) {
  context.set("font", std::string(font));
  context.set("fillStyle", std::string(colour));
  context.set("textAlign", std::string("center"));
  context.set("textBaseline", std::string("middle"));
  context.call<void>("fillText", std::string(text), 16, 17);
}

// The message-box icons in the manner of the desktop's: a red disc with a cross, a yellow
// triangle with "!", white discs with a blue "?" and "i".
void DrawStandardIcon(val canvas, int iconBits) {
  Size(canvas, 32, 32);
  val context = Context(canvas);
  context.set("lineWidth", 1);
  switch (iconBits) {
    case 0x10:
      Disc(context, "#ff0000", "#800000");
      context.set("strokeStyle", std::string("#ffffff"));
      context.set("lineWidth", 3.5);
      context.call<void>("beginPath");
      context.call<void>("moveTo", 10, 10);
      context.call<void>("lineTo", 22, 22);
      context.call<void>("moveTo", 22, 10);
      context.call<void>("lineTo", 10, 22);
      context.call<void>("stroke");
      break;
    case 0x30:
      context.call<void>("beginPath");
      context.call<void>("moveTo", 16, 2);
      context.call<void>("lineTo", 30.5, 29.5);
      context.call<void>("lineTo", 1.5, 29.5);
      context.call<void>("closePath");
      context.set("fillStyle", std::string("#ffff00"));
      context.call<void>("fill");
      context.set("strokeStyle", std::string("#000000"));
      context.call<void>("stroke");
      Glyph(context, "!", "#000000", "bold 20px Arial, 'Liberation Sans', sans-serif");
      break;
    case 0x20:
      Disc(context, "#ffffff", "#000080");
      Glyph(context, "?", "#0000ff", "bold 22px 'Times New Roman', 'Liberation Serif', serif");
      break;
    case 0x40:
      Disc(context, "#ffffff", "#000080");
      Glyph(context, "i", "#0000ff", "bold 22px 'Times New Roman', 'Liberation Serif', serif");
      break;
    default:
      break;
  }
}

}  // namespace

void DrawPicture(val canvas, const Picture& picture, const Font& font) {
  Size(canvas, picture.image.width, picture.image.height);
  Put(canvas, picture.image);
  if (picture.captions.empty()) return;
  val context = Context(canvas);
  context.set("font", CssFont(font));
  context.set("fillStyle", std::string("#000"));
  context.set("textAlign", std::string("center"));
  context.set("textBaseline", std::string("middle"));
  for (const PictureCaption& box : picture.captions) {
    context.call<void>("fillText", std::string(box.text), box.left + box.width / 2.0,
                       box.top + box.height / 2.0 + 0.5);
  }
}

void DrawSmallIcon(val canvas, const WindowIcon& icon) {
  Size(canvas, icon.small.width, icon.small.height);
  Put(canvas, icon.small);
}

val MessageBoxIcon(int iconBits) {
  val canvas = MakeElement("canvas", "pc-msgbox-icon");
  DrawStandardIcon(canvas, iconBits);
  return canvas;
}

}  // namespace promptcraft::platform::web
