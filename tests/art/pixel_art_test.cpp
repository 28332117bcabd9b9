// The raster, the pixel-art text format and the icons drawn in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/icons.h"
#include "art/message_icons.h"
#include "art/pixel_art.h"
#include "art_test_support.h"

namespace promptcraft::art {
namespace {

using namespace testing_support;

// ---------------------------------------------------------------------------------------------
// Image

TEST(ImageTest, MakeImageFillsEveryPixel) {
  const Image image = MakeImage(3, 2, kCyan);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  ASSERT_EQ(image.pixels.size(), 6u);
  EXPECT_TRUE(AllPixels(image, 0, 0, 2, 1, kCyan));
}

TEST(ImageTest, PixelsAreRowMajorTopLineFirst) {
  Image image = MakeImage(3, 2, kBlack);
  image.Set(2, 0, kWhite);
  image.Set(0, 1, kYellow);
  // The index is y * width + x, so with width 3 the pixel (2, 0) is element 2 and (0, 1) is
  // element 3.
  EXPECT_EQ(image.pixels[2], kWhite);
  EXPECT_EQ(image.pixels[3], kYellow);
  EXPECT_EQ(image.At(2, 0), kWhite);
  EXPECT_EQ(image.At(0, 1), kYellow);
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), kBlack), 4);
}

TEST(ImageTest, CoordinatesOutsideTheImageThrow) {
  Image image = MakeImage(3, 2, kBlack);
  // One step past each edge. For (3, 0) the sum y * 3 + x is 3, a real element, so a check on the
  // index alone would let it through.
  const std::pair<int, int> outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
  for (const auto& [x, y] : outside) {
    EXPECT_THROW(image.At(x, y), std::out_of_range) << x << ", " << y;
    EXPECT_THROW(image.Set(x, y, kWhite), std::out_of_range) << x << ", " << y;
  }
  EXPECT_TRUE(AllPixels(image, 0, 0, 2, 1, kBlack));
}

TEST(ImageTest, NegativeSizeIsRejected) {
  EXPECT_THROW(MakeImage(-1, 2, kBlack), std::invalid_argument);
  EXPECT_THROW(MakeImage(2, -1, kBlack), std::invalid_argument);
}

// ---------------------------------------------------------------------------------------------
// Decode

TEST(DecodeTest, EachCharacterGivesItsColour) {
  // The position of a character is its index in expected: the sixteen hex digits, then '.', the
  // one entry with alpha 0.
  constexpr std::string_view kRows[] = {"0123456789ABCDEF."};
  const Rgba expected[] = {
      {0, 0, 0, 255},       {128, 0, 0, 255},   {0, 128, 0, 255},   {128, 128, 0, 255},
      {0, 0, 128, 255},     {128, 0, 128, 255}, {0, 128, 128, 255}, {192, 192, 192, 255},
      {128, 128, 128, 255}, {255, 0, 0, 255},   {0, 255, 0, 255},   {255, 255, 0, 255},
      {0, 0, 255, 255},     {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255},
      {0, 0, 0, 0},
  };
  const Image image = Decode({17, 1, kRows});
  ASSERT_EQ(image.width, 17);
  ASSERT_EQ(image.height, 1);
  for (int x = 0; x < 17; ++x) {
    EXPECT_EQ(image.At(x, 0), expected[x]) << "character '" << kRows[0][x] << "'";
  }
}

TEST(DecodeTest, RowsRunTopLineFirst) {
  constexpr std::string_view kRows[] = {
      "0F.",
      "9.C",
  };
  const Image image = Decode({3, 2, kRows});
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.At(0, 0), kBlack);
  EXPECT_EQ(image.At(1, 0), kWhite);
  EXPECT_EQ(image.At(2, 0), kClear);
  EXPECT_EQ(image.At(0, 1), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(image.At(1, 1), kClear);
  EXPECT_EQ(image.At(2, 1), (Rgba{0, 0, 255, 255}));
}

struct MalformedArt {
  const char* name;
  int width;
  int height;
  // The list is owned, since the parameter outlives the expression that builds it; the views point
  // at string literals, which last for the whole run.
  std::vector<std::string_view> rows;
};

void PrintTo(const MalformedArt& art, std::ostream* os) { *os << art.name; }

class DecodeRejectsTest : public testing::TestWithParam<MalformedArt> {};

TEST_P(DecodeRejectsTest, Throws) {
  const MalformedArt& art = GetParam();
  // Asks for invalid_argument in particular: an out_of_range escaping from pixel access would fail
  // the test.
  EXPECT_THROW(Decode({art.width, art.height, art.rows}), std::invalid_argument);
}

// Each case is the well-formed 2x2 {"0F", "F0"} with one fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, DecodeRejectsTest,
    testing::Values(
        MalformedArt{"FewerRowsThanHeight", 2, 2, {"0F"}},
        MalformedArt{"MoreRowsThanHeight", 2, 2, {"0F", "F0", "00"}},
        MalformedArt{"ShortRow", 2, 2, {"0F", "F"}}, MalformedArt{"LongRow", 2, 2, {"0F", "F00"}},
        MalformedArt{"LowerCaseHexDigit", 2, 2, {"0f", "F0"}},
        MalformedArt{"LetterPastF", 2, 2, {"0F", "G0"}}, MalformedArt{"Space", 2, 2, {"0 ", "F0"}},
        MalformedArt{"ZeroWidth", 0, 2, {"", ""}}, MalformedArt{"NegativeHeight", 2, -1, {}}),
    [](const testing::TestParamInfo<MalformedArt>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Icons

struct IconCase {
  // Printed on failure and used as the test name suffix, so it has to be unique within the suite
  // and made of letters, digits or underscores.
  const char* name;
  // Not owned. It points at art returned by reference, which has to live until the tests run.
  const PixelArt* art;
  int size;
  std::vector<Rgba> required;  // colours the figure cannot be drawn without
};

void PrintTo(const IconCase& icon, std::ostream* os) { *os << icon.name; }

class IconTest : public testing::TestWithParam<IconCase> {
 protected:
  const Image image_ = Decode(*GetParam().art);
};

TEST_P(IconTest, HasItsSizeAndClearCorners) {
  const int size = GetParam().size;
  // ASSERT, because the corner reads below would throw on a smaller picture.
  ASSERT_EQ(image_.width, size);
  ASSERT_EQ(image_.height, size);
  EXPECT_EQ(image_.At(0, 0), kClear);
  EXPECT_EQ(image_.At(size - 1, 0), kClear);
  EXPECT_EQ(image_.At(0, size - 1), kClear);
  EXPECT_EQ(image_.At(size - 1, size - 1), kClear);
}

TEST_P(IconTest, FigureIsOpaqueInThePalette) {
  const int size = GetParam().size;
  EXPECT_EQ(image_.At(size / 2, size / 2).a, 255) << "the middle of the figure";
  for (const Rgba& pixel : image_.pixels) {
    // Skips just the exact clear value. A half-transparent pixel, or one with alpha 0 and a colour
    // left in it, still has to be found in the palette.
    if (pixel == kClear) continue;
    ASSERT_NE(std::find(kPalette.begin(), kPalette.end(), pixel), kPalette.end())
        << testing::PrintToString(pixel);
  }
}

TEST_P(IconTest, UsesTheColoursOfItsFigure) {
  for (const Rgba& colour : GetParam().required) {
    EXPECT_NE(std::find(image_.pixels.begin(), image_.pixels.end(), colour), image_.pixels.end())
        << testing::PrintToString(colour);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Icons, IconTest,
    testing::Values(
        IconCase{"LightBulbLarge", &LightBulbArt().large, 32, {kYellow, kWhite, kDarkGrey, kBlack}},
        IconCase{"LightBulbSmall", &LightBulbArt().small, 16, {kYellow, kWhite, kDarkGrey, kBlack}},
        IconCase{
            "HandMarkerLarge", &HandMarkerArt().large, 32, {kWhite, kBlack, kLightGrey, kCyan}},
        IconCase{
            "HandMarkerSmall", &HandMarkerArt().small, 16, {kWhite, kBlack, kLightGrey, kCyan}},
        IconCase{"Critical", &CriticalArt(), 32, {kRed, kWhite}},
        IconCase{"Exclamation", &ExclamationArt(), 32, {kYellow, kBlack}},
        IconCase{"Question", &QuestionArt(), 32, {kWhite, kBlue, kBlack}},
        IconCase{"Information", &InformationArt(), 32, {kWhite, kBlue}}),
    [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

struct Point {
  int x;
  int y;
};

// Groups the opaque pixels into figures that touch, diagonals included.
std::vector<std::vector<Point>> OpaqueShapes(const Image& image) {
  std::vector<bool> seen(image.pixels.size(), false);
  std::vector<std::vector<Point>> shapes;
  for (int y0 = 0; y0 < image.height; ++y0) {
    for (int x0 = 0; x0 < image.width; ++x0) {
      // An unseen opaque pixel met in reading order starts a new figure, and the fill below takes
      // in everything connected to it.
      if (seen[y0 * image.width + x0] || image.At(x0, y0).a == 0) continue;
      std::vector<Point> shape;
      std::vector<Point> todo = {{x0, y0}};
      // Marked when queued, not when taken out. Otherwise a pixel could be queued by several
      // neighbours and counted more than once, and the sizes that the ray checks use would be too
      // large.
      seen[y0 * image.width + x0] = true;
      while (!todo.empty()) {
        // A copy, since pop_back and the later push_back would leave a reference dangling.
        const Point p = todo.back();
        todo.pop_back();
        shape.push_back(p);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x + dx;
            const int y = p.y + dy;
            // Has to come before the lookup in seen: in a picture 16 wide, (-1, 1) would index
            // element 15, the end of the line above.
            if (x < 0 || x >= image.width || y < 0 || y >= image.height) continue;
            if (seen[y * image.width + x] || image.At(x, y).a == 0) continue;
            seen[y * image.width + x] = true;
            todo.push_back({x, y});
          }
        }
      }
      shapes.push_back(std::move(shape));
    }
  }
  return shapes;
}

std::vector<Point> PixelsOf(const Image& image, Rgba colour) {
  std::vector<Point> found;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == colour) found.push_back({x, y});
    }
  }
  return found;
}

struct Bounds {
  int left;
  int top;
  int right;
  int bottom;
};

// Needs at least one point, as it starts from shape[0]. Figures from OpaqueShapes meet this, for
// they hold their starting pixel. Right and bottom are inclusive, so a lone pixel has right equal
// to left.
Bounds BoundsOf(const std::vector<Point>& shape) {
  Bounds b = {shape[0].x, shape[0].y, shape[0].x, shape[0].y};
  for (const Point& p : shape) {
    b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
         std::max(b.bottom, p.y)};
  }
  return b;
}

// The layout checks run on both sizes, which are drawn separately and can drift apart.
class LightBulbTest : public testing::TestWithParam<const PixelArt*> {
 protected:
  const Image image_ = Decode(*GetParam());
};

TEST_P(LightBulbTest, StandsApartFromSixShortBlackRays) {
  std::vector<std::vector<Point>> shapes = OpaqueShapes(image_);
  // The bulb and its six rays. A ray touching the bulb, even by a corner, would merge with it and
  // lower the count.
  ASSERT_EQ(shapes.size(), 7u);
  // Largest first, so that shapes[0] is the bulb and the rest are the rays.
  std::sort(shapes.begin(), shapes.end(),
            [](const auto& a, const auto& b) { return a.size() > b.size(); });
  const Bounds bulb = BoundsOf(shapes[0]);
  const int centre_x = (bulb.left + bulb.right) / 2;
  const int centre_y = (bulb.top + bulb.bottom) / 2;
  int left = 0, right = 0, diagonal = 0;
  std::vector<std::pair<bool, bool>> corners;  // which side of the centre each diagonal is on
  for (std::size_t i = 1; i < shapes.size(); ++i) {
    const std::vector<Point>& ray = shapes[i];
    EXPECT_LE(ray.size(), 6u) << "ray " << i;
    for (const Point& p : ray) EXPECT_EQ(image_.At(p.x, p.y), kBlack) << "ray " << i;
    const Bounds b = BoundsOf(ray);
    const bool on_the_left = b.right < centre_x;
    // One line high means horizontal. This is tested first, so a single pixel counts here and not
    // as a diagonal.
    if (b.top == b.bottom) {
      (on_the_left ? left : right) += 1;
    } else if (b.right - b.left == b.bottom - b.top && b.right - b.left + 1 == int(ray.size())) {
      // The box is square and its side equals the pixel count: three pixels from (4, 4) to (6, 6)
      // span 2 each way, and 2 + 1 = 3. A vertical ray longer than one pixel matches neither
      // branch and leaves the totals short.
      ++diagonal;
      corners.emplace_back(on_the_left, b.bottom < centre_y);
    }
  }
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(diagonal, 4);
  // unique drops just adjacent duplicates, hence the sort. There are four possible pairs of left
  // and above, so four diagonals without a repeat fill all four corners.
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(std::unique(corners.begin(), corners.end()), corners.end()) << "one per corner";
}

TEST_P(LightBulbTest, HighlightIsOnTheLeftAndTheBaseUnderTheGlass) {
  // Would pass with no white at all; IconTest requires white in both sizes.
  for (const Point& p : PixelsOf(image_, kWhite)) EXPECT_LT(p.x, image_.width / 2);
  const std::vector<Point> glass = PixelsOf(image_, kYellow);
  const std::vector<Point> base = PixelsOf(image_, kLightGrey);
  // max_element on an empty list gives end(), which must not be dereferenced, and without base
  // pixels the last loop would check nothing.
  ASSERT_FALSE(glass.empty());
  ASSERT_FALSE(base.empty());
  const auto lowest_glass = std::max_element(
      glass.begin(), glass.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
  for (const Point& p : base) EXPECT_GT(p.y, lowest_glass->y);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LightBulbTest,
                         testing::Values(&LightBulbArt().large, &LightBulbArt().small),
                         [](const auto& info) {
                           // The index follows the order of the values above, so the large art has
                           // to stay first.
                           return std::string(info.index == 0 ? "Large" : "Small");
                         });

class HandMarkerTest : public testing::TestWithParam<const PixelArt*> {
 protected:
  // The opaque columns of one line, left to right.
  std::vector<int> OpaqueColumns(int y) const {
    std::vector<int> columns;
    for (int x = 0; x < image_.width; ++x) {
      if (image_.At(x, y).a != 0) columns.push_back(x);
    }
    return columns;
  }
  // Stops at the first line with an opaque pixel. In a wholly clear picture y runs past the end
  // and At throws out_of_range, which fails the test.
  int FirstOpaqueLine() const {
    int y = 0;
    while (OpaqueColumns(y).empty()) ++y;
    return y;
  }
  int LastOpaqueLine() const {
    int y = image_.height - 1;
    while (OpaqueColumns(y).empty()) --y;
    return y;
  }

  const Image image_ = Decode(*GetParam());
};

TEST_P(HandMarkerTest, FingerPointsStraightUp) {
  const int size = image_.width;
  const int tip = FirstOpaqueLine();
  const std::vector<int> tip_columns = OpaqueColumns(tip);
  // For size 32 the tip is at most 8 columns wide and lies within 8 to 23; for size 16 it is at
  // most 4 wide, within 4 to 11.
  EXPECT_LE(tip_columns.size(), static_cast<std::size_t>(size / 4));
  EXPECT_GE(tip_columns.front(), size / 4) << "in the middle half";
  EXPECT_LT(tip_columns.back(), size * 3 / 4) << "in the middle half";
  // Straight: below the tip the finger keeps to the same columns for a quarter of the height.
  const std::vector<int> finger = OpaqueColumns(tip + 1);
  // Leaves room for the finger to widen below the tip: up to 10 columns for size 32 and 6 for size
  // 16.
  EXPECT_LE(finger.size(), static_cast<std::size_t>(size / 4 + 2));
  // The tip counts as the first line of the quarter, so size 32 compares lines tip + 2 to tip + 7
  // and size 16 just tip + 2 and tip + 3.
  for (int y = tip + 2; y < tip + size / 4; ++y) EXPECT_EQ(OpaqueColumns(y), finger) << y;
}

TEST_P(HandMarkerTest, SleeveBandIsBlackAlongTheBottom) {
  const int bottom = LastOpaqueLine();
  const std::vector<int> band = OpaqueColumns(bottom);
  // Counts columns, at least 16 or 8 of them by size, without asking that they be unbroken.
  EXPECT_GE(band.size(), static_cast<std::size_t>(image_.width / 2));
  for (int x : band) EXPECT_EQ(image_.At(x, bottom), kBlack) << x;
}

TEST_P(HandMarkerTest, CuffIsCyanOnTheLeftAndLightGreyOnTheRight) {
  int cuff_lines = 0;
  for (int y = 0; y < image_.height; ++y) {
    // -1 here and the width in first_grey mean that the colour is not on this line.
    int last_cyan = -1;
    int first_grey = image_.width;
    for (int x = 0; x < image_.width; ++x) {
      if (image_.At(x, y) == kCyan) last_cyan = x;
      if (image_.At(x, y) == kLightGrey) first_grey = std::min(first_grey, x);
    }
    // Lines without cyan are not cuff lines; grey may stand there freely.
    if (last_cyan < 0) continue;
    ++cuff_lines;
    EXPECT_LT(last_cyan, first_grey) << "line " << y;
    // The check before also passes when grey is missing, since first_grey is then the width, so
    // this one demands grey.
    EXPECT_LT(first_grey, image_.width) << "line " << y;
  }
  // Without a single cuff line the loop would have checked nothing.
  EXPECT_GT(cuff_lines, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HandMarkerTest,
                         testing::Values(&HandMarkerArt().large, &HandMarkerArt().small),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "Large" : "Small");
                         });

// ---------------------------------------------------------------------------------------------
// Message icons

// Each sign stands in the middle of its figure, in its own colour on the figure's ground.
struct SignCase {
  const char* name;
  const PixelArt* art;
  Rgba ground;
  Rgba sign;
};

void PrintTo(const SignCase& icon, std::ostream* os) { *os << icon.name; }

class MessageIconTest : public testing::TestWithParam<SignCase> {};

TEST_P(MessageIconTest, SignStandsInTheMiddleOnItsGround) {
  const Image image = Decode(*GetParam().art);
  int sign = 0;
  int ground = 0;
  int signOutside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool middle = x >= 8 && x <= 23 && y >= 4 && y <= 25;
      if (image.At(x, y) == GetParam().sign) (middle ? sign : signOutside) += 1;
      if (middle && image.At(x, y) == GetParam().ground) ++ground;
    }
  }
  EXPECT_GE(sign, 20) << "the sign is drawn in the middle";
  EXPECT_GT(ground, sign) << "the ground surrounds it";
  // Exclamation is the case with a black sign. Black may occur elsewhere in its picture, so the
  // count outside the window is left unchecked.
  if (GetParam().sign != kBlack) {
    EXPECT_EQ(signOutside, 0) << "nothing else has its colour";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Icons, MessageIconTest,
    testing::Values(SignCase{"Critical", &CriticalArt(), kRed, kWhite},
                    SignCase{"Exclamation", &ExclamationArt(), kYellow, kBlack},
                    SignCase{"Question", &QuestionArt(), kWhite, kBlue},
                    SignCase{"Information", &InformationArt(), kWhite, kBlue}),
    [](const testing::TestParamInfo<SignCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace promptcraft::art
