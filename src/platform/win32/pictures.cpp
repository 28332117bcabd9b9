#include "platform/win32/pictures.h"

#include <cstdint>
#include <map>
#include <string>

#include "platform/pictures/button_rows.h"
#include "platform/pictures/icons.h"
#include "platform/pictures/pixel_art.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_build.h"
#include "platform/win32/win32_windows.h"

namespace promptcraft::platform::win32 {
namespace {

// A top-down 32-bit DIB section, premultiplied as AlphaBlend and icons want it.
HBITMAP MakeBitmap(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = static_cast<std::uint32_t*>(pixels);
  return bitmap;
}

std::uint32_t Premultiplied(pictures::Rgba p) {
  auto scale = [&](std::uint8_t c) { return static_cast<std::uint32_t>(c * p.a / 255); };
  return static_cast<std::uint32_t>(p.a) << 24 | scale(p.r) << 16 | scale(p.g) << 8 | scale(p.b);
}

const pictures::Image& Decoded(const pictures::PixelArt& art) {
  static std::map<const void*, pictures::Image> images;
  auto it = images.find(art.rows.data());
  if (it == images.end()) it = images.emplace(art.rows.data(), pictures::Decode(art)).first;
  return it->second;
}

const pictures::IconArt* IconArtOf(PictureId picture) {
  if (picture == PictureId::kLightBulb) return &pictures::LightBulb();
  if (picture == PictureId::kHandMarker) return &pictures::HandMarker();
  return nullptr;
}

// The message-box icons are the platform's own.
const wchar_t* StandardIconOf(PictureId picture) {
  switch (picture) {
    case PictureId::kCritical:
      return IDI_ERROR;
    case PictureId::kExclamation:
      return IDI_WARNING;
    case PictureId::kQuestion:
      return IDI_QUESTION;
    case PictureId::kInformation:
      return IDI_INFORMATION;
    default:
      return nullptr;
  }
}

// At the size asked, scaled down from the largest image the system has. mingw's import library
// lacks LoadIconWithScaleDown, so it is looked up in comctl32, which the program links anyway.
HICON LoadStandardIcon(const wchar_t* name, int size) {
  using LoadScaledDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
  static const auto load = reinterpret_cast<LoadScaledDown>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
  HICON icon = nullptr;
  if (load == nullptr || FAILED(load(nullptr, name, size, size, &icon))) {
    icon = CopyIcon(LoadIconW(nullptr, name));
  }
  return icon;
}

const pictures::ButtonRows& ButtonRowsPicture() {
  static const pictures::ButtonRows rows = pictures::DrawButtonRows();
  return rows;
}

// Pictures stand at their natural size, 15 twips a pixel, in the control's top-left corner.
RECT NaturalBox(const Window& w, int width, int height) {
  return Box(w, Place{0, 0, width * kTwipsPerPixel, height * kTwipsPerPixel});
}

void DrawButtonRows(Window& w, HDC dc) {
  const pictures::ButtonRows& rows = ButtonRowsPicture();
  DrawImage(dc, NaturalBox(w, rows.image.width, rows.image.height), rows.image);
  HGDIOBJ old = SelectObject(dc, FontOf(w, kDialogFont));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  for (const pictures::CaptionBox& box : rows.captions) {
    RECT r = Box(w, Place{box.left * kTwipsPerPixel, box.top * kTwipsPerPixel,
                          box.width * kTwipsPerPixel, box.height * kTwipsPerPixel});
    std::wstring text = Widen(box.text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, old);
}

void DrawStandardIcon(Window& w, HDC dc, PictureId picture) {
  RECT box = NaturalBox(w, 32, 32);
  const int size = box.right - box.left;
  HICON& icon = w.standardIcons[{picture, size}];
  if (icon == nullptr) icon = LoadStandardIcon(StandardIconOf(picture), size);
  if (icon != nullptr) DrawIconEx(dc, box.left, box.top, icon, size, size, 0, nullptr, DI_NORMAL);
}

}  // namespace

void SetWindowIcons(Window& w) {
  const pictures::IconArt* art = IconArtOf(w.Layout().icon);
  if (art == nullptr) return;
  w.bigIcon = MakeIcon(Decoded(art->large));
  w.smallIcon = MakeIcon(Decoded(art->small));
  SendMessageW(w.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.bigIcon));
  SendMessageW(w.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w.smallIcon));
}

void DrawPicture(Window& w, HDC dc, PictureId picture) {
  if (picture == PictureId::kButtonRows) {
    DrawButtonRows(w, dc);
  } else if (const pictures::IconArt* art = IconArtOf(picture)) {
    const pictures::Image& image = Decoded(art->large);
    DrawImage(dc, NaturalBox(w, image.width, image.height), image);
  } else if (StandardIconOf(picture) != nullptr) {
    DrawStandardIcon(w, dc, picture);
  }
}

void DrawImage(HDC dc, const RECT& box, const pictures::Image& image) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (width <= 0 || height <= 0 || image.width == 0 || image.height == 0) return;
  std::uint32_t* bits = nullptr;
  HBITMAP bitmap = MakeBitmap(width, height, &bits);
  if (bitmap == nullptr) return;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bits[y * width + x] =
          Premultiplied(image.At(x * image.width / width, y * image.height / height));
    }
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, box.left, box.top, width, height, memory, 0, 0, width, height, blend);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

HICON MakeIcon(const pictures::Image& image) {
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
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

}  // namespace promptcraft::platform::win32
