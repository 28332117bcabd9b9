/*
 * Copies an image's pixels straight onto a canvas, then writes any captions over them with the
 * canvas's own text drawing. The canvas is sized first, because setting its width or height clears
 * it and resets its context.
 */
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
  // The view points into the module's memory without copying; "set" copies from it at once, four
  // bytes a pixel, so it is not kept past this call.
  data["data"].call<void>("set",
                          val(emscripten::typed_memory_view(image.pixels.size() * 4, bytes)));
  context.call<void>("putImageData", data, 0, 0);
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
    // The anchor is the box's centre: left 10 and width 33 give x = 26.5.
    context.call<void>("fillText", std::string(box.text), box.left + box.width / 2.0,
                       box.top + box.height / 2.0 + 0.5);
  }
}

void DrawSmallIcon(val canvas, const WindowIcon& icon) {
  Size(canvas, icon.small.width, icon.small.height);
  Put(canvas, icon.small);
}

}  // namespace promptcraft::platform::web
