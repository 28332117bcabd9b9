/*
 * Checks the text rules that controls and captions share: length in UTF-16 units, cutting to a
 * given room, line breaks and ampersand access keys. The strings are UTF-8, so byte counts and
 * unit counts differ.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

namespace promptcraft::platform {
namespace {

TEST(Utf16Length, CountsAsTheNativeControlsDo) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  // CR and LF count one each, so a line break takes two units.
  EXPECT_EQ(Utf16Length("a\r\nb"), 4u);
  EXPECT_EQ(Utf16Length("ü"), 1u);
  EXPECT_EQ(Utf16Length("漢"), 1u);
  EXPECT_EQ(Utf16Length("😀"), 2u);
}

TEST(FittingStart, CutsBetweenWholeCharactersOnly) {
  struct Case {
    std::string_view text;
    // Room is in UTF-16 units, not bytes: two units hold "üü", which is four bytes of UTF-8. A
    // pair that does not fit whole is left out, even if one unit stays unused.
    std::size_t room;
    std::string_view fits;
  } cases[] = {
      {"abcdef", 4, "abcd"},
      {"abc", 10, "abc"},
      {"ab\r\ncd", 3, "ab"},  // a line break is never split
      {"ab\r\ncd", 4, "ab\r\n"},
      {"a😀b", 2, "a"},  // nor a character outside the basic plane
      {"a😀b", 3, "a😀"},
      {"üüü", 2, "üü"},
      {"xyz", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FittingStart(c.text, c.room), c.fits) << c.text << " in " << c.room;
  }
}

TEST(WithCrLfBreaks, HoldsEveryBreakAsCarriageReturnLineFeed) {
  EXPECT_EQ(WithCrLfBreaks("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(WithCrLfBreaks("\n\n"), "\r\n\r\n");
  EXPECT_EQ(WithCrLfBreaks("no break"), "no break");
}

TEST(AccessKey, IsTheLetterAfterASingleAmpersand) {
  EXPECT_EQ(AccessKey("&Style"), 'S');
  EXPECT_EQ(AccessKey("E&xit"), 'X');
  EXPECT_EQ(AccessKey("&Do It!"), 'D');
  EXPECT_EQ(AccessKey("About"), std::nullopt);
  // The doubled ampersand is a literal one and is skipped, so the key comes from the single one
  // after it.
  EXPECT_EQ(AccessKey("Salt && &Pepper"), 'P');
  EXPECT_EQ(AccessKey("trailing&"), std::nullopt);
}

TEST(WithoutAccessKeys, ReadsTheCaptionAsItIsSeen) {
  EXPECT_EQ(WithoutAccessKeys("&Do It!"), "Do It!");
  EXPECT_EQ(WithoutAccessKeys("E&xit"), "Exit");
  EXPECT_EQ(WithoutAccessKeys("Salt && &Pepper"), "Salt & Pepper");
  // With no letter after it, the ampersand marks nothing and stays visible.
  EXPECT_EQ(WithoutAccessKeys("trailing&"), "trailing&");
  EXPECT_EQ(WithoutAccessKeys("Next >>"), "Next >>");
}

}  // namespace
}  // namespace promptcraft::platform
