// The button rows, drawn from geometry, and the pictures the layouts take from the art.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "art/button_rows.h"
#include "art/icons.h"
#include "art/message_icons.h"
#include "art/pictures.h"
#include "art/pixel_art.h"
#include "art_test_support.h"

namespace promptcraft::art {
namespace {

using namespace testing_support;

// ---------------------------------------------------------------------------------------------
// Button rows

constexpr Rgba kGround = {191, 191, 191, 255};
// One less than kDarkGrey in the shared header, as kGround is one less than kLightGrey. Pixels are
// compared exactly, so a shared grey cannot stand in for either.
constexpr Rgba kFaceShadow = {127, 127, 127, 255};

// Every face of the picture, columns and lines both ends included.
struct Face {
  // Counts from 0 at the top. It goes into the test name, where it tells "Row1Cancel" from
  // "Row3Cancel".
  int row;
  std::string_view text;
  int left;
  int right;
  int top;
  int bottom;
};

// Listed row by row, left to right, because ButtonFaceTest uses the index here as the index into
// the captions too. Rows repeat every 24 lines: row r covers 4 + 24r to 20 + 24r, so row 4 runs
// from 100 to 116. The first column is 49 pixels wide, the other two 48.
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
  const Image& image_ = rows_.image;
};

TEST_F(ButtonRowsTest, IsAnOpaque155By147Bitmap) {
  ASSERT_EQ(image_.width, 155);
  ASSERT_EQ(image_.height, 147);
  ASSERT_EQ(image_.pixels.size(), 155u * 147u);
  // ASSERT stops at the first see-through pixel instead of reporting up to 22785 of them.
  for (const Rgba& pixel : image_.pixels) ASSERT_EQ(pixel.a, 255);
}

TEST_F(ButtonRowsTest, GroundSurroundsAndSeparatesTheRows) {
  EXPECT_TRUE(AllPixels(image_, 0, 0, 154, 3, kGround)) << "above the first row";
  EXPECT_TRUE(AllPixels(image_, 0, 141, 154, 146, kGround)) << "below the last row";
  EXPECT_TRUE(AllPixels(image_, 0, 0, 3, 146, kGround)) << "left of the faces";
  EXPECT_TRUE(AllPixels(image_, 149, 0, 154, 146, kGround)) << "right of the faces";
  for (int row = 0; row < 5; ++row) {
    // The line after the face above: 21 for row 0, with the gap running to 27 because the next
    // face starts at 28. Row 5 has no row below it, so the loop ends before it.
    const int gap_top = 21 + 24 * row;
    EXPECT_TRUE(AllPixels(image_, 0, gap_top, 154, gap_top + 6, kGround))
        << "between rows " << row << " and " << row + 1;
  }
}

TEST_F(ButtonRowsTest, RowsWithFewerFacesLeaveGroundWhereTheOthersWouldStand) {
  EXPECT_TRUE(AllPixels(image_, 53, 4, 148, 20, kGround)) << "\"OK\" stands alone";
  // Rows 1 to 3 hold two faces, so the third column, 101 to 148, stays ground. For row 2 the lines
  // are 52 to 68.
  for (int row = 1; row <= 3; ++row) {
    EXPECT_TRUE(AllPixels(image_, 101, 4 + 24 * row, 148, 20 + 24 * row, kGround))
        << "no third face in row " << row;
  }
}

TEST_F(ButtonRowsTest, NeighbouringFacesTouchWithNoGap) {
  for (const int y : {108, 132}) {  // middle lines of the two rows of three
    // A face ends in shadow then black, and the next one opens with white in the very next column:
    // 51, 52, then 53. The same join repeats at 99, 100 and 101.
    EXPECT_EQ(image_.At(51, y), kFaceShadow);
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

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class ButtonFaceTest : public ButtonRowsTest, public testing::WithParamInterface<std::size_t> {
 protected:
  const Face& face_ = kFaces[GetParam()];
};

TEST_P(ButtonFaceTest, IsRaised) {
  const auto [left, right, top, bottom] =
      std::array{face_.left, face_.right, face_.top, face_.bottom};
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
  ASSERT_EQ(rows_.captions.size(), std::size(kFaces));
  const platform::PictureCaption& box = rows_.captions[GetParam()];
  EXPECT_EQ(box.text, face_.text);
  ASSERT_GT(box.width, 0);
  ASSERT_GT(box.height, 0);
  // The box is given as a size while the checks take inclusive ends, hence the minus one: left 5
  // and width 46 give right 50.
  const int right = box.left + box.width - 1;
  const int bottom = box.top + box.height - 1;
  EXPECT_TRUE(box.left > face_.left && right < face_.right && box.top > face_.top &&
              bottom < face_.bottom)
      << "inside the face";
  EXPECT_TRUE(AllPixels(image_, box.left, box.top, right, bottom, kGround)) << "clear of edges";
  // Not a pixel smaller either: each side borders on an edge line of the face.
  EXPECT_TRUE(AllPixels(image_, box.left - 1, box.top, box.left - 1, bottom, kWhite)) << "left";
  EXPECT_TRUE(AllPixels(image_, box.left, box.top - 1, right, box.top - 1, kWhite)) << "top";
  EXPECT_TRUE(AllPixels(image_, right + 1, box.top, right + 1, bottom, kFaceShadow)) << "right";
  EXPECT_TRUE(AllPixels(image_, box.left, bottom + 1, right, bottom + 1, kFaceShadow)) << "bottom";
}

INSTANTIATE_TEST_SUITE_P(Faces, ButtonFaceTest, testing::Range<std::size_t>(0, std::size(kFaces)),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           const Face& face = kFaces[info.param];
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores. The row number keeps repeated captions apart, since a
                           // caption occurs at most once in a row.
                           return "Row" + std::to_string(face.row) + std::string(face.text);
                         });

// ---------------------------------------------------------------------------------------------
// The pictures of the layouts

// Made once: the same object every time, so a backend may keep what it draws of it.
TEST(LayoutPictures, AreMadeOnceFromTheirArt) {
  EXPECT_EQ(&ButtonRows(), &ButtonRows());
  EXPECT_EQ(&LightBulb(), &LightBulb());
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
      // Empty entries have no face and so no caption box to match.
      if (!caption.empty()) expected.push_back(caption);
    }
  }
  std::vector<std::string_view> texts;
  for (const platform::PictureCaption& box : ButtonRows().captions) texts.push_back(box.text);
  // Unlike OneCaptionPerFaceRowByRow, this takes the expected words from the shared table, so
  // changing a set without the picture fails here.
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace promptcraft::art
