/*
 * Checks the pictures from the bottom up: first the image container, then the decoder that turns
 * rows of characters into pixels, then the icons and button rows, and last the shared pictures
 * handed to the layouts. Fixtures decode or draw their picture anew for each test, so no test sees
 * another's changes. The helpers reduce an image to rectangles, connected shapes or lists of
 * points, and the tests compare these with positions and colours stated here. Size checks come
 * before pixel reads where a wrong size would make a read throw.
 */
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

#include "art/button_rows.h"
#include "art/icons.h"
#include "art/message_icons.h"
#include "art/pictures.h"
#include "art/pixel_art.h"
#include "platform/image.h"

namespace promptcraft::platform {

// Found by argument-dependent lookup, so failures print colours instead of raw bytes.
void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace promptcraft::platform

namespace promptcraft::art {

namespace {

// The colours written out by value, so the tests do not lean on the tables they check.
constexpr Rgba kBlack = {0, 0, 0, 255};
constexpr Rgba kWhite = {255, 255, 255, 255};
constexpr Rgba kLightGrey = {192, 192, 192, 255};
constexpr Rgba kDarkGrey = {128, 128, 128, 255};
constexpr Rgba kYellow = {255, 255, 0, 255};
constexpr Rgba kCyan = {0, 255, 255, 255};
constexpr Rgba kRed = {255, 0, 0, 255};
constexpr Rgba kBlue = {0, 0, 255, 255};
// Shares its colour channels with kBlack; alpha alone tells the two apart.
constexpr Rgba kClear = {0, 0, 0, 0};

// Every pixel of the rectangle from (left, top) to (right, bottom), both ends included.
testing::AssertionResult AllPixels(const Image& image, int left, int top, int right, int bottom,
                                   Rgba colour) {
  // Scans line by line and stops at the first pixel that differs, so a failure names one position.
  // A rectangle reaching outside the image makes At throw instead.
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (image.At(x, y) != colour) {
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << testing::PrintToString(image.At(x, y))
               << ", expected " << testing::PrintToString(colour);
      }
    }
  }
  // A rectangle with right < left or bottom < top also ends here with nothing compared, so callers
  // must pass ordered bounds.
  return testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------------------------
// Image

TEST(ImageTest, MakeImageFillsEveryPixel) {
  // Width and height differ so that swapping them would show.
  const Image image = MakeImage(3, 2, kCyan);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  ASSERT_EQ(image.pixels.size(), 6u);
  EXPECT_TRUE(AllPixels(image, 0, 0, 2, 1, kCyan));
}

// Pixel (x, y) is at index y * width + x: (2, 0) is 2 and (0, 1) is 3. Stored by columns, the same
// two would be at 4 and 1.
TEST(ImageTest, PixelsAreRowMajorTopLineFirst) {
  Image image = MakeImage(3, 2, kBlack);
  image.Set(2, 0, kWhite);
  image.Set(0, 1, kYellow);
  EXPECT_EQ(image.pixels[2], kWhite);
  EXPECT_EQ(image.pixels[3], kYellow);
  EXPECT_EQ(image.At(2, 0), kWhite);
  EXPECT_EQ(image.At(0, 1), kYellow);
  // Two of the six pixels were set, so four must still be black.
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), kBlack), 4);
}

TEST(ImageTest, CoordinatesOutsideTheImageThrow) {
  Image image = MakeImage(3, 2, kBlack);
  // One step past each side. (3, 0) matters most: 0 * 3 + 3 is a valid index into the pixels, so
  // checking the index alone would let it through as (0, 1).
  const std::pair<int, int> outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
  for (const auto& [x, y] : outside) {
    EXPECT_THROW(image.At(x, y), std::out_of_range) << x << ", " << y;
    EXPECT_THROW(image.Set(x, y, kWhite), std::out_of_range) << x << ", " << y;
  }
  // The refused calls to Set must have left the image as it was.
  EXPECT_TRUE(AllPixels(image, 0, 0, 2, 1, kBlack));
}

// One side is negative at a time, so neither check can hide the lack of the other.
TEST(ImageTest, NegativeSizeIsRejected) {
  EXPECT_THROW(MakeImage(-1, 2, kBlack), std::invalid_argument);
  EXPECT_THROW(MakeImage(2, -1, kBlack), std::invalid_argument);
}

// ---------------------------------------------------------------------------------------------
// Decode

TEST(DecodeTest, EachCharacterGivesItsColour) {
  constexpr std::string_view kRows[] = {"0123456789ABCDEF."};
  // Matched to the characters by position: entry 10 is the colour of 'A', and entry 16, the last,
  // is the clear pixel of '.'.
  const Rgba expected[] = {
      {0, 0, 0, 255},       {128, 0, 0, 255},   {0, 128, 0, 255},   {128, 128, 0, 255},
      {0, 0, 128, 255},     {128, 0, 128, 255}, {0, 128, 128, 255}, {192, 192, 192, 255},
      {128, 128, 128, 255}, {255, 0, 0, 255},   {0, 255, 0, 255},   {255, 255, 0, 255},
      {0, 0, 255, 255},     {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255},
      {0, 0, 0, 0},
  };
  const Image image = Decode({17, 1, kRows});
  // Fatal, because the loop below reads 17 columns and At throws outside the image.
  ASSERT_EQ(image.width, 17);
  ASSERT_EQ(image.height, 1);
  for (int x = 0; x < 17; ++x) {
    EXPECT_EQ(image.At(x, 0), expected[x]) << "character '" << kRows[0][x] << "'";
  }
}

TEST(DecodeTest, RowsRunTopLineFirst) {
  // No two neighbours are alike and the picture is not square, so flipped lines or swapped axes
  // would put a wrong colour somewhere.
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

// Art that Decode must refuse. The width and height are what the art claims and the rows what it
// holds; a vector lets the cases differ in their number of rows.
struct MalformedArt {
  const char* name;
  int width;
  int height;
  std::vector<std::string_view> rows;
};

// GoogleTest prints the parameter of a failed test through this, giving the case's name instead of
// the raw bytes of the struct.
void PrintTo(const MalformedArt& art, std::ostream* os) { *os << art.name; }

class DecodeRejectsTest : public testing::TestWithParam<MalformedArt> {};

// One body serves all the faults; the kind of exception is checked, not its message.
TEST_P(DecodeRejectsTest, Throws) {
  const MalformedArt& art = GetParam();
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
  // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  // Points at the art itself, not a copy, so the art must outlive the registration of the tests.
  const PixelArt* art;
  // Both the width and the height, in pixels.
  int size;
  std::vector<Rgba> required;  // colours the figure cannot be drawn without
};

void PrintTo(const IconCase& icon, std::ostream* os) { *os << icon.name; }

class IconTest : public testing::TestWithParam<IconCase> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used in
  // this initializer. Art that Decode rejects fails the test here, before its body runs.
  const Image image_ = Decode(*GetParam().art);
};

TEST_P(IconTest, HasItsSizeAndClearCorners) {
  const int size = GetParam().size;
  // Fatal, since the corner reads below rely on the size; the last column and line are size - 1,
  // which is 31 for a 32-pixel icon.
  ASSERT_EQ(image_.width, size);
  ASSERT_EQ(image_.height, size);
  EXPECT_EQ(image_.At(0, 0), kClear);
  EXPECT_EQ(image_.At(size - 1, 0), kClear);
  EXPECT_EQ(image_.At(0, size - 1), kClear);
  EXPECT_EQ(image_.At(size - 1, size - 1), kClear);
}

TEST_P(IconTest, FigureIsOpaqueInThePalette) {
  const int size = GetParam().size;
  // The pixel at (16, 16) of a large icon or (8, 8) of a small one. Without this a wholly clear
  // image would pass the loop below.
  EXPECT_EQ(image_.At(size / 2, size / 2).a, 255) << "the middle of the figure";
  for (const Rgba& pixel : image_.pixels) {
    // Only the exact clear value is skipped. A pixel with alpha 0 but some colour left in it goes
    // on to the palette check.
    if (pixel == kClear) continue;
    // Fatal, so a wrong colour used throughout is reported once and not for up to 32 * 32 = 1024
    // pixels.
    ASSERT_NE(std::find(kPalette.begin(), kPalette.end(), pixel), kPalette.end())
        << testing::PrintToString(pixel);
  }
}

// Asks only that each colour occurs somewhere; where it stands is left to the tests of the single
// figures.
TEST_P(IconTest, UsesTheColoursOfItsFigure) {
  for (const Rgba& colour : GetParam().required) {
    EXPECT_NE(std::find(image_.pixels.begin(), image_.pixels.end(), colour), image_.pixels.end())
        << testing::PrintToString(colour);
  }
}

// The bulb and the hand come in two sizes and the message icons in one, which makes eight cases;
// with three tests on the fixture, 24 tests run.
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
  // One flag per pixel, indexed y * width + x like the image's own pixels.
  std::vector<bool> seen(image.pixels.size(), false);
  std::vector<std::vector<Point>> shapes;
  for (int y0 = 0; y0 < image.height; ++y0) {
    for (int x0 = 0; x0 < image.width; ++x0) {
      // Starts a new shape at an opaque pixel that no earlier shape has reached. Any alpha other
      // than 0 counts as opaque.
      if (seen[y0 * image.width + x0] || image.At(x0, y0).a == 0) continue;
      std::vector<Point> shape;
      std::vector<Point> todo = {{x0, y0}};
      // A pixel is marked when it is put on the list, not when it is taken off; otherwise several
      // neighbours could add it and it would be counted more than once.
      seen[y0 * image.width + x0] = true;
      // Flood fill with its own stack in place of recursion; it ends when no reached pixel has an
      // unseen opaque neighbour.
      while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        shape.push_back(p);
        // Visits the 3 by 3 block around p. The middle is p itself, which is already marked and so
        // is passed over.
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x + dx;
            const int y = p.y + dy;
            if (x < 0 || x >= image.width || y < 0 || y >= image.height) continue;
            if (seen[y * image.width + x] || image.At(x, y).a == 0) continue;
            seen[y * image.width + x] = true;
            todo.push_back({x, y});
          }
        }
      }
      // Shapes come out in the order in which the scan meets their first pixel, and none is empty.
      shapes.push_back(std::move(shape));
    }
  }
  return shapes;
}

// Compares whole colours, alpha included, and lists the matches line by line from the top; the
// list is empty when the colour is absent.
std::vector<Point> PixelsOf(const Image& image, Rgba colour) {
  std::vector<Point> found;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == colour) found.push_back({x, y});
    }
  }
  return found;
}

// Both ends are included, so a single pixel has left == right and top == bottom.
struct Bounds {
  int left;
  int top;
  int right;
  int bottom;
};

// The shape must not be empty, because its first point seeds the bounds. The points (3, 5), (4, 4)
// and (5, 3) give left 3, top 3, right 5, bottom 5.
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
  // The bulb and six rays. Since touching corners join shapes, a ray that met the bulb even
  // diagonally would merge with it and lower the count. Fatal, because shapes[0] is read below.
  ASSERT_EQ(shapes.size(), 7u);
  // Largest first, which puts the bulb at index 0 and the rays after it.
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
    // True only when the whole ray lies left of the bulb's centre; a ray that crosses the centre
    // counts as right.
    const bool on_the_left = b.right < centre_x;
    // A ray one pixel high is a horizontal one, to be counted on its side of the bulb.
    if (b.top == b.bottom) {
      (on_the_left ? left : right) += 1;
    } else if (b.right - b.left == b.bottom - b.top && b.right - b.left + 1 == int(ray.size())) {
      // The box is square and its side equals the number of pixels, as with three pixels in a 3 by
      // 3 box. Connected pixels can fill such a box only as a straight diagonal, one to each line
      // and column.
      ++diagonal;
      corners.emplace_back(on_the_left, b.bottom < centre_y);
    }
  }
  // One, one and four add up to the six rays, so a ray of any other form, which is counted
  // nowhere, leaves one of these sums short.
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(diagonal, 4);
  // std::unique removes only neighbouring duplicates, so equal corners must first be brought
  // together.
  std::sort(corners.begin(), corners.end());
  // The end comes back unchanged only if no pair repeats. Four different pairs of two booleans are
  // all there are, so each corner has its ray.
  EXPECT_EQ(std::unique(corners.begin(), corners.end()), corners.end()) << "one per corner";
}

TEST_P(LightBulbTest, HighlightIsOnTheLeftAndTheBaseUnderTheGlass) {
  // Strictly in the left half: x below 16 in the large icon and below 8 in the small one. With no
  // white at all the loop would pass; UsesTheColoursOfItsFigure catches that.
  for (const Point& p : PixelsOf(image_, kWhite)) EXPECT_LT(p.x, image_.width / 2);
  const std::vector<Point> glass = PixelsOf(image_, kYellow);
  const std::vector<Point> base = PixelsOf(image_, kLightGrey);
  // Without glass there would be no lowest pixel to dereference, and without a base the last loop
  // would check nothing.
  ASSERT_FALSE(glass.empty());
  ASSERT_FALSE(base.empty());
  // Lines count downwards, so the lowest glass pixel is the one with the greatest y, and the base
  // must lie beyond it.
  const auto lowest_glass = std::max_element(
      glass.begin(), glass.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
  for (const Point& p : base) EXPECT_GT(p.y, lowest_glass->y);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LightBulbTest,
                         testing::Values(&LightBulbArt().large, &LightBulbArt().small),
                         [](const auto& info) {
                           // The name follows from the place in the list above, so the large art
                           // must stay first.
                           return std::string(info.index == 0 ? "Large" : "Small");
                         });

class HandMarkerTest : public testing::TestWithParam<const PixelArt*> {
 protected:
  // The opaque columns of one line, left to right.
  std::vector<int> OpaqueColumns(int y) const {
    // Gaps are kept, since the columns are listed and not just their ends; two lines compare equal
    // only if the same pixels are opaque.
    std::vector<int> columns;
    for (int x = 0; x < image_.width; ++x) {
      if (image_.At(x, y).a != 0) columns.push_back(x);
    }
    return columns;
  }
  int FirstOpaqueLine() const {
    // A wholly clear image would take y past the last line, where At throws and so fails the test
    // instead of looping on.
    int y = 0;
    while (OpaqueColumns(y).empty()) ++y;
    return y;
  }
  int LastOpaqueLine() const {
    // The same search upwards from the last line; here At throws at y = -1 when nothing is opaque.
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
  // In the large icon the tip is at most 8 columns wide and lies within columns 8 to 23; in the
  // small one, at most 4 within 4 to 11.
  EXPECT_LE(tip_columns.size(), static_cast<std::size_t>(size / 4));
  EXPECT_GE(tip_columns.front(), size / 4) << "in the middle half";
  EXPECT_LT(tip_columns.back(), size * 3 / 4) << "in the middle half";
  // Straight: below the tip the finger keeps to the same columns for a quarter of the height.
  const std::vector<int> finger = OpaqueColumns(tip + 1);
  // The finger is measured one line below the tip, which may be narrower, and may be two columns
  // wider than the tip's limit: 10 in the large icon, 6 in the small.
  EXPECT_LE(finger.size(), static_cast<std::size_t>(size / 4 + 2));
  // Compares lines tip + 2 to tip + 7 in the large icon, and tip + 2 to tip + 3 in the small one.
  for (int y = tip + 2; y < tip + size / 4; ++y) EXPECT_EQ(OpaqueColumns(y), finger) << y;
}

TEST_P(HandMarkerTest, SleeveBandIsBlackAlongTheBottom) {
  const int bottom = LastOpaqueLine();
  const std::vector<int> band = OpaqueColumns(bottom);
  // At least 16 columns in the large icon and 8 in the small, so a stray pixel under the sleeve
  // cannot pass for the band.
  EXPECT_GE(band.size(), static_cast<std::size_t>(image_.width / 2));
  for (int x : band) EXPECT_EQ(image_.At(x, bottom), kBlack) << x;
}

TEST_P(HandMarkerTest, CuffIsCyanOnTheLeftAndLightGreyOnTheRight) {
  int cuff_lines = 0;
  for (int y = 0; y < image_.height; ++y) {
    // Both start just outside the line, at -1 and at the width, to mark a colour that was not
    // found.
    int last_cyan = -1;
    int first_grey = image_.width;
    for (int x = 0; x < image_.width; ++x) {
      if (image_.At(x, y) == kCyan) last_cyan = x;
      if (image_.At(x, y) == kLightGrey) first_grey = std::min(first_grey, x);
    }
    // Lines without cyan are not part of the cuff; light grey on them is not examined.
    if (last_cyan < 0) continue;
    ++cuff_lines;
    EXPECT_LT(last_cyan, first_grey) << "line " << y;
    // A cuff line with no grey leaves first_grey at the width, which satisfies the comparison
    // above, so its presence needs a check of its own.
    EXPECT_LT(first_grey, image_.width) << "line " << y;
  }
  // If no line had cyan, the loop would have compared nothing.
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
  // Counted inside the box alone, so the ground outside it cannot make up for a sign that fills
  // the middle.
  EXPECT_GT(ground, sign) << "the ground surrounds it";
  // A black sign is exempt, as black may occur elsewhere in its figure; among the cases below that
  // is the exclamation mark.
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

// ---------------------------------------------------------------------------------------------
// Button rows

constexpr Rgba kGround = {191, 191, 191, 255};
// One step from kDarkGrey's 128, as kGround's 191 is one from kLightGrey's 192. Comparisons are
// exact, so the pairs cannot be exchanged.
constexpr Rgba kFaceShadow = {127, 127, 127, 255};

// Every face of the picture, columns and lines both ends included.
struct Face {
  int row;
  std::string_view text;
  int left;
  int right;
  int top;
  int bottom;
};

constexpr Face kFaces[] = {
    {0, "OK", 4, 52, 4, 20},           {1, "OK", 4, 52, 28, 44},
    {1, "Cancel", 53, 100, 28, 44},    {2, "Yes", 4, 52, 52, 68},
    {2, "No", 53, 100, 52, 68},        {3, "Retry", 4, 52, 76, 92},
    {3, "Cancel", 53, 100, 76, 92},    {4, "Abort", 4, 52, 100, 116},
    {4, "Retry", 53, 100, 100, 116},   {4, "Ignore", 101, 148, 100, 116},
    {5, "Yes", 4, 52, 124, 140},       {5, "No", 53, 100, 124, 140},
    {5, "Cancel", 101, 148, 124, 140},
};

class ButtonRowsTest : public testing::Test {
 protected:
  const platform::Picture rows_ = DrawButtonRows();
  // Refers into rows_, so the two live and die with the same fixture.
  const Image& image_ = rows_.image;
};

TEST_F(ButtonRowsTest, IsAnOpaque155By147Bitmap) {
  ASSERT_EQ(image_.width, 155);
  ASSERT_EQ(image_.height, 147);
  ASSERT_EQ(image_.pixels.size(), 155u * 147u);
  for (const Rgba& pixel : image_.pixels) ASSERT_EQ(pixel.a, 255);
}

TEST_F(ButtonRowsTest, GroundSurroundsAndSeparatesTheRows) {
  EXPECT_TRUE(AllPixels(image_, 0, 0, 154, 3, kGround)) << "above the first row";
  EXPECT_TRUE(AllPixels(image_, 0, 141, 154, 146, kGround)) << "below the last row";
  EXPECT_TRUE(AllPixels(image_, 0, 0, 3, 146, kGround)) << "left of the faces";
  EXPECT_TRUE(AllPixels(image_, 149, 0, 154, 146, kGround)) << "right of the faces";
  for (int row = 0; row < 5; ++row) {
    const int gap_top = 21 + 24 * row;
    EXPECT_TRUE(AllPixels(image_, 0, gap_top, 154, gap_top + 6, kGround))
        << "between rows " << row << " and " << row + 1;
  }
}

TEST_F(ButtonRowsTest, RowsWithFewerFacesLeaveGroundWhereTheOthersWouldStand) {
  // Covers the places of both the second and the third face, columns 53 to 148.
  EXPECT_TRUE(AllPixels(image_, 53, 4, 148, 20, kGround)) << "\"OK\" stands alone";
  for (int row = 1; row <= 3; ++row) {
    EXPECT_TRUE(AllPixels(image_, 101, 4 + 24 * row, 148, 20 + 24 * row, kGround))
        << "no third face in row " << row;
  }
}

TEST_F(ButtonRowsTest, NeighbouringFacesTouchWithNoGap) {
  for (const int y : {108, 132}) {  // middle lines of the two rows of three
    EXPECT_EQ(image_.At(51, y), kFaceShadow);
    // The black right edge of one face at column 52 is followed at once by the white left edge of
    // the next at 53; the same happens at 100 and 101.
    EXPECT_EQ(image_.At(52, y), kBlack);
    EXPECT_EQ(image_.At(53, y), kWhite);
    EXPECT_EQ(image_.At(54, y), kGround);
    EXPECT_EQ(image_.At(99, y), kFaceShadow);
    EXPECT_EQ(image_.At(100, y), kBlack);
    EXPECT_EQ(image_.At(101, y), kWhite);
    EXPECT_EQ(image_.At(102, y), kGround);
  }
}

TEST_F(ButtonRowsTest, OneCaptionPerFaceRowByRow) {
  std::vector<std::string_view> texts;
  for (const platform::PictureCaption& box : rows_.captions) texts.push_back(box.text);
  EXPECT_EQ(texts,
            (std::vector<std::string_view>{"OK", "OK", "Cancel", "Yes", "No", "Retry", "Cancel",
                                           "Abort", "Retry", "Ignore", "Yes", "No", "Cancel"}));
}

// Adds a parameter to the plain fixture: the index of a face in kFaces, which is also the index of
// its caption.
class ButtonFaceTest : public ButtonRowsTest, public testing::WithParamInterface<std::size_t> {
 protected:
  const Face& face_ = kFaces[GetParam()];
};

TEST_P(ButtonFaceTest, IsRaised) {
  const auto [left, right, top, bottom] =
      std::array{face_.left, face_.right, face_.top, face_.bottom};
  // White stops one pixel short at the right, and the left edge one short at the bottom, because
  // the black edges own those two corners. For the first face, white runs over columns 4 to 51 and
  // black holds column 52.
  EXPECT_TRUE(AllPixels(image_, left, top, right - 1, top, kWhite)) << "top edge";
  EXPECT_TRUE(AllPixels(image_, left, top, left, bottom - 1, kWhite)) << "left edge";
  EXPECT_TRUE(AllPixels(image_, left, bottom, right, bottom, kBlack)) << "bottom edge";
  EXPECT_TRUE(AllPixels(image_, right, top, right, bottom, kBlack)) << "right edge";
  EXPECT_TRUE(AllPixels(image_, left + 1, bottom - 1, right - 1, bottom - 1, kFaceShadow))
      << "shadow inside the bottom edge";
  EXPECT_TRUE(AllPixels(image_, right - 1, top + 1, right - 1, bottom - 1, kFaceShadow))
      << "shadow inside the right edge";
  EXPECT_TRUE(AllPixels(image_, left + 1, top + 1, right - 2, bottom - 2, kGround)) << "face";
}

TEST_P(ButtonFaceTest, CaptionBoxIsTheInsideOfTheFace) {
  // Fatal, because the parameter indexes the captions on the next line.
  ASSERT_EQ(rows_.captions.size(), std::size(kFaces));
  const platform::PictureCaption& box = rows_.captions[GetParam()];
  EXPECT_EQ(box.text, face_.text);
  // A box without area would make the AllPixels calls below pass with nothing compared.
  ASSERT_GT(box.width, 0);
  ASSERT_GT(box.height, 0);
  // Turns a width into an inclusive end: left 5 and width 46 give 50.
  const int right = box.left + box.width - 1;
  const int bottom = box.top + box.height - 1;
  EXPECT_TRUE(box.left > face_.left && right < face_.right && box.top > face_.top &&
              bottom < face_.bottom)
      << "inside the face";
  EXPECT_TRUE(AllPixels(image_, box.left, box.top, right, bottom, kGround)) << "clear of edges";
  // Not a pixel smaller either: each side borders on an edge line of the face.
  EXPECT_TRUE(AllPixels(image_, box.left - 1, box.top, box.left - 1, bottom, kWhite)) << "left";
  // White must border the top as it does the left, while the right and bottom border on the shadow
  // and not on the black edge beyond it.
  EXPECT_TRUE(AllPixels(image_, box.left, box.top - 1, right, box.top - 1, kWhite)) << "top";
  EXPECT_TRUE(AllPixels(image_, right + 1, box.top, right + 1, bottom, kFaceShadow)) << "right";
  EXPECT_TRUE(AllPixels(image_, box.left, bottom + 1, right, bottom + 1, kFaceShadow)) << "bottom";
}

// The end of the range is excluded, so the 13 faces give the indices 0 to 12.
INSTANTIATE_TEST_SUITE_P(Faces, ButtonFaceTest, testing::Range<std::size_t>(0, std::size(kFaces)),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           const Face& face = kFaces[info.param];
                           // The row is part of the name because captions repeat: Cancel gives
                           // Row1Cancel, Row3Cancel and Row5Cancel, and test names must be unique.
                           return "Row" + std::to_string(face.row) + std::string(face.text);
                         });

// ---------------------------------------------------------------------------------------------
// The pictures of the layouts

// Made once: the same object every time, so a backend may keep what it draws of it.
TEST(LayoutPictures, AreMadeOnceFromTheirArt) {
  // Compares addresses, not contents, so an equal copy made at each call would fail.
  EXPECT_EQ(&ButtonRows(), &ButtonRows());
  EXPECT_EQ(&LightBulb(), &LightBulb());
  // The hand's picture is its large art, while the bulb below keeps both sizes, as an icon needs.
  EXPECT_EQ(HandMarker().image.pixels, Decode(HandMarkerArt().large).pixels);
  EXPECT_TRUE(HandMarker().captions.empty());
  EXPECT_EQ(Critical().image.pixels, Decode(CriticalArt()).pixels);
  EXPECT_EQ(Information().image.pixels, Decode(InformationArt()).pixels);
  EXPECT_EQ(LightBulb().large.pixels, Decode(LightBulbArt().large).pixels);
  EXPECT_EQ(LightBulb().small.pixels, Decode(LightBulbArt().small).pixels);
}

// The faces carry the captions of the button sets the composer window previews, set by set.
TEST(LayoutPictures, ButtonRowsCarryTheButtonSetCaptions) {
  std::vector<std::string_view> expected;
  for (const ButtonSetCaptions& set : kButtonSetCaptions) {
    for (std::string_view caption : set) {
      // Sets with fewer than the full number of buttons have empty captions in the unused places,
      // and no face is drawn for those.
      if (!caption.empty()) expected.push_back(caption);
    }
  }
  std::vector<std::string_view> texts;
  for (const platform::PictureCaption& box : ButtonRows().captions) texts.push_back(box.text);
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace promptcraft::art
