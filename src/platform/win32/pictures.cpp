/*
 * Turns images with separate alpha into premultiplied 32-bit bitmaps, which are either blended
 * onto a device context or made into icons. Drawing scales the image to its target box, while an
 * icon keeps the image's own size. Captions go on after the image, since they are painted over it.
 * The temporary bitmaps are freed here, but a finished icon belongs to whoever asked for it.
 */
#include "platform/win32/pictures.h"

#include <cstdint>
#include <string>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_build.h"
#include "platform/win32/win32_windows.h"

namespace promptcraft::platform::win32 {
namespace {

// A top-down 32-bit DIB section, premultiplied as alpha blending and icons want it.
HBITMAP MakeBitmap(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, so callers can index a pixel as y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = static_cast<std::uint32_t*>(pixels);
  // The caller must delete the bitmap. On failure both it and *bits are null, so test it before
  // writing pixels.
  return bitmap;
}

std::uint32_t Premultiplied(Rgba p) {
  // Integer division rounds down: 200 at alpha 128 is 25600 / 255, giving 100. No channel can
  // exceed its alpha, as the blend requires.
  auto scale = [&](std::uint8_t c) { return static_cast<std::uint32_t>(c * p.a / 255); };
  return static_cast<std::uint32_t>(p.a) << 24 | scale(p.r) << 16 | scale(p.g) << 8 | scale(p.b);
}

// Pictures stand at their natural size, 15 twips a pixel, in the control's top-left corner.
RECT NaturalBox(const Window& w, int width, int height) {
  return Box(w, Place{0, 0, width * kTwipsPerPixel, height * kTwipsPerPixel});
}

}  // namespace

void SetWindowIcons(Window& w) {
  if (w.Layout().icon == nullptr) return;
  const WindowIcon& icon = w.Layout().icon();
  // The window uses these handles without owning them, so they are kept in w and must outlive that
  // use.
  w.bigIcon = MakeIcon(icon.large);
  w.smallIcon = MakeIcon(icon.small);
  SendMessageW(w.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.bigIcon));
  SendMessageW(w.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w.smallIcon));
}

// The image, then its captions in the dialog font.
void DrawPicture(Window& w, HDC dc, const Picture& picture) {
  DrawImage(dc, NaturalBox(w, picture.image.width, picture.image.height), picture.image);
  if (picture.captions.empty()) return;
  HGDIOBJ old = SelectObject(dc, FontOf(w, kDialogFont));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  for (const PictureCaption& box : picture.captions) {
    RECT r = Box(w, Place{box.left * kTwipsPerPixel, box.top * kTwipsPerPixel,
                          box.width * kTwipsPerPixel, box.height * kTwipsPerPixel});
    std::wstring text = Widen(box.text);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps "&" as a plain
    // character.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, old);
}

void DrawImage(HDC dc, const RECT& box, const Image& image) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // An empty box has nothing to draw, and an empty image has no pixel to sample.
  if (width <= 0 || height <= 0 || image.width == 0 || image.height == 0) return;
  std::uint32_t* bits = nullptr;
  HBITMAP bitmap = MakeBitmap(width, height, &bits);
  if (bitmap == nullptr) return;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Nearest-pixel scaling: for a 32-pixel image in a 48-pixel box, x = 47 reads column 47 * 32
      // / 48 = 31, so the last column is never passed.
      bits[y * width + x] =
          Premultiplied(image.At(x * image.width / width, y * image.height / height));
    }
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // gdi32's own blend: msimg32's AlphaBlend is the same, at the cost of one more DLL each start.
  GdiAlphaBlend(dc, box.left, box.top, width, height, memory, 0, 0, width, height, blend);
  // A bitmap cannot be deleted while selected into a device context, so the old one goes back
  // first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

HICON MakeIcon(const Image& image) {
  std::uint32_t* bits = nullptr;
  HBITMAP colour = MakeBitmap(image.width, image.height, &bits);
  if (colour == nullptr) return nullptr;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) bits[y * image.width + x] = Premultiplied(image.At(x, y));
  }
  // With a 32-bit colour bitmap Windows takes the alpha; the mask still has to be there.
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they can be deleted whether or not it succeeded.
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

}  // namespace promptcraft::platform::win32
