#include "art/button_rows.h"

#include <cstddef>

namespace promptcraft::art {
namespace {

constexpr platform::Rgba kGround = {191, 191, 191, 255};
constexpr platform::Rgba kHighlight = {255, 255, 255, 255};
constexpr platform::Rgba kShadow = {127, 127, 127, 255};
constexpr platform::Rgba kEdge = {0, 0, 0, 255};

// Rows are 17 lines high on a pitch of 24, so each row lines up with the option beside it.
constexpr int kFirstRowTop = 4;
constexpr int kRowPitch = 24;
constexpr int kRowHeight = 17;

// Columns of the faces, both ends included. They touch: each starts right after the one before.
struct FaceColumns {
  int left;
  int right;
};
constexpr std::array<FaceColumns, 3> kFaceColumns = {{{4, 52}, {53, 100}, {101, 148}}};

static_assert(kFaceColumns.size() == kButtonsPerSet);
static_assert(kFaceColumns.back().right < kButtonRowsWidth);
static_assert(kFirstRowTop + (static_cast<int>(kButtonSetCaptions.size()) - 1) * kRowPitch +
                  kRowHeight <=
              kButtonRowsHeight);

// A raised face: lit from the top left, with a two-line shadow on the bottom and right.
void DrawRaisedFace(platform::Image& image, int left, int top, int right, int bottom) {
  for (int x = left; x <= right; ++x) image.Set(x, top, kHighlight);
  for (int y = top; y <= bottom; ++y) image.Set(left, y, kHighlight);
  for (int x = left + 1; x < right; ++x) image.Set(x, bottom - 1, kShadow);
  for (int y = top + 1; y < bottom; ++y) image.Set(right - 1, y, kShadow);
  for (int x = left; x <= right; ++x) image.Set(x, bottom, kEdge);
  for (int y = top; y <= bottom; ++y) image.Set(right, y, kEdge);
}

}  // namespace

platform::Picture DrawButtonRows() {
  platform::Picture rows{platform::MakeImage(kButtonRowsWidth, kButtonRowsHeight, kGround), {}};
  for (std::size_t n = 0; n < kButtonSetCaptions.size(); ++n) {
    const int top = kFirstRowTop + static_cast<int>(n) * kRowPitch;
    const int bottom = top + kRowHeight - 1;
    for (std::size_t face = 0; face < kFaceColumns.size() && !kButtonSetCaptions[n][face].empty();
         ++face) {
      const auto [left, right] = kFaceColumns[face];
      DrawRaisedFace(rows.image, left, top, right, bottom);
      // Inside the white line on the top and left and the black and dark grey lines on the
      // bottom and right.
      rows.captions.push_back(
          {left + 1, top + 1, right - left - 2, bottom - top - 2, kButtonSetCaptions[n][face]});
    }
  }
  return rows;
}

}  // namespace promptcraft::art
