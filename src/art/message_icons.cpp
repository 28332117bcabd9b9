/*
 * Holds the four message-box icons as 32x32 text tables and gives access to each through a
 * function. The tables are checked for shape at compile time; each accessor then wraps its table
 * in a constant PixelArt and returns a reference to it. Turning the characters into colours is
 * left to Decode, which the caller runs on the result. The colours come from the palette shared
 * with the other icons, so changing a palette entry recolours every drawing that uses its
 * character.
 */
#include "art/message_icons.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace promptcraft::art {
namespace {

using Rows = std::array<std::string_view, 32>;

// Square tables only, so a row that loses or gains a pixel in an edit fails the build.
constexpr bool IsSquare(const Rows& rows) {
  // An array given fewer than 32 lines is filled up with empty views, so a deleted line is caught
  // here as a row of size 0.
  for (std::string_view row : rows) {
    if (row.size() != rows.size()) return false;
  }
  return true;
}

// Colours used below (full table in pixel_art.h): 0 black, 1 dark red, 4 dark blue, 8 dark grey
// (the shadow), 9 red, B yellow, C blue, F white, . transparent.

// clang-format off
constexpr Rows kCritical = {
    "................................",
    "...........111111111............",
    ".........1119999999111..........",
    ".......11199999999999111........",
    "......1199999999999999911.......",
    ".....119999999999999999911......",
    "....11999999999999999999911.....",
    "...11999FF99999999999FF99911....",
    "...19999FFF999999999FFF999918...",
    "..119999FFFF9999999FFFF9999118..",
    "..1999999FFFF99999FFFF99999918..",
    "..19999999FFFF999FFFF9999999188.",
    "..199999999FFFF9FFFF99999999188.",
    ".11999999999FFFFFFF999999999118.",
    ".119999999999FFFFF9999999999118.",
    ".119999999999FFFFF99999999991188",
    ".11999999999FFFFFFF9999999991188",
    "..199999999FFFF9FFFF999999991888",
    "..19999999FFFF999FFFF99999991888",
    "..1999999FFFF99999FFFF999999188.",
    "..119999FFFF9999999FFFF99991188.",
    "...19999FFF999999999FFF99991888.",
    "...11999FF99999999999FF99911888.",
    "....11999999999999999999911888..",
    ".....1199999999999999999118888..",
    "......11999999999999999118888...",
    ".......111999999999991118888....",
    "........8111999999911188888.....",
    ".........88111111111888888......",
    "...........8888888888888........",
    ".............888888888..........",
    "................................",
};

// Rows and columns count from 0. The outline and the exclamation mark are both '0', so they cannot
// be given different colours without editing the table. The mark is four pixels wide in rows 11 to
// 14, narrows to two in rows 15 to 18, and has its dot in rows 21 and 22.
constexpr Rows kExclamation = {
    "................................",
    "................................",
    "...............00...............",
    "...............00...............",
    "..............00008.............",
    "..............0BB08.............",
    ".............00BB008............",
    ".............0BBBB08............",
    "............00BBBB008...........",
    "............0BBBBBB08...........",
    "...........00BBBBBB008..........",
    "..........00BB0000BB00..........",
    "..........00BB0000BB008.........",
    ".........00BBB0000BBB008........",
    ".........0BBBB0000BBBB08........",
    "........00BBBBB00BBBBB008.......",
    "........0BBBBBB00BBBBBB08.......",
    ".......00BBBBBB00BBBBBB008......",
    ".......0BBBBBBB00BBBBBBB08......",
    "......00BBBBBBBBBBBBBBBB008.....",
    "......0BBBBBBBBBBBBBBBBBB08.....",
    ".....00BBBBBBBB00BBBBBBBB008....",
    ".....0BBBBBBBBB00BBBBBBBBB08....",
    "....00BBBBBBBBBBBBBBBBBBBB008...",
    "....0BBBBBBBBBBBBBBBBBBBBBB08...",
    "...00BBBBBBBBBBBBBBBBBBBBBB008..",
    "...0BBBBBBBBBBBBBBBBBBBBBBBB08..",
    "..00BBBBBBBBBBBBBBBBBBBBBBBB008.",
    "..00000000000000000000000000008.",
    ".000000000000000000000000000000.",
    "....888888888888888888888888888.",
    "................................",
};

// The balloon is filled with 'F' and not left as '.', so it stays white on any background. Its
// tail starts at column 7 and narrows to a single pixel in row 29, below the shadow, which ends in
// row 25. The question mark is the 'C' pixels: the hook in rows 5 to 14, the dot in rows 16 and
// 17.
constexpr Rows kQuestion = {
    "................................",
    "...........000000000............",
    "........0000FFFFFFF0000.........",
    "......000FFFFFFFFFFFFF000.......",
    ".....00FFFFFFFFFFFFFFFFF00......",
    "....00FFFFFFFFCCCCFFFFFFF00.....",
    "...00FFFFFFFFCCCCCCFFFFFFF00....",
    "..00FFFFFFFFCCCFFCCCFFFFFFF00...",
    "..0FFFFFFFFFCCFFFFCCFFFFFFFF08..",
    "..0FFFFFFFFFFFFFFFCCFFFFFFFF088.",
    ".0FFFFFFFFFFFFFFFCCCFFFFFFFFF08.",
    ".0FFFFFFFFFFFFFFCCCFFFFFFFFFF08.",
    ".0FFFFFFFFFFFFFCCCFFFFFFFFFFF088",
    ".0FFFFFFFFFFFFFCCFFFFFFFFFFFF088",
    ".0FFFFFFFFFFFFFCCFFFFFFFFFFFF088",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFF0888",
    "..0FFFFFFFFFFFFCCFFFFFFFFFFF0888",
    "..00FFFFFFFFFFFCCFFFFFFFFFF0088.",
    "...00FFFFFFFFFFFFFFFFFFFFF00888.",
    "....00FFFFFFFFFFFFFFFFFFF008888.",
    ".....00FFFFFFFFFFFFFFFFF008888..",
    "......000FFFFFFFFFFFFF0008888...",
    ".......80000FFFFFFF000088888....",
    ".......0FFF0000000008888888.....",
    ".......0FF088888888888888.......",
    ".......0FF0..888888888..........",
    ".......0F0......................",
    ".......0F0......................",
    ".......00.......................",
    ".......0........................",
    "................................",
    "................................",
};

// The rim is '4' and the letter 'C', two different blues, so take care not to swap them in an
// edit. The letter has its dot in rows 8 to 10, a gap in row 11 and its stem in rows 12 to 20,
// with the foot widened to columns 13 to 17. The grey '8' shadow is opaque: it covers the
// background and does not darken it.
constexpr Rows kInformation = {
    "................................",
    "...........444444444............",
    ".........444FFFFFFF444..........",
    ".......444FFFFFFFFFFF444........",
    "......44FFFFFFFFFFFFFFF44.......",
    ".....44FFFFFFFFFFFFFFFFF44......",
    "....44FFFFFFFFFFFFFFFFFFF44.....",
    "...44FFFFFFFFFFFFFFFFFFFFF44....",
    "...4FFFFFFFFFFCCCFFFFFFFFFF48...",
    "..44FFFFFFFFFFCCCFFFFFFFFFF448..",
    "..4FFFFFFFFFFFCCCFFFFFFFFFFF48..",
    "..4FFFFFFFFFFFFFFFFFFFFFFFFF488.",
    "..4FFFFFFFFFFCCCCFFFFFFFFFFF488.",
    ".44FFFFFFFFFFFCCCFFFFFFFFFFF448.",
    ".44FFFFFFFFFFFCCCFFFFFFFFFFF448.",
    ".44FFFFFFFFFFFCCCFFFFFFFFFFF4488",
    ".44FFFFFFFFFFFCCCFFFFFFFFFFF4488",
    "..4FFFFFFFFFFFCCCFFFFFFFFFFF4888",
    "..4FFFFFFFFFFFCCCFFFFFFFFFFF4888",
    "..4FFFFFFFFFFCCCCCFFFFFFFFFF488.",
    "..44FFFFFFFFFCCCCCFFFFFFFFF4488.",
    "...4FFFFFFFFFFFFFFFFFFFFFFF4888.",
    "...44FFFFFFFFFFFFFFFFFFFFF44888.",
    "....44FFFFFFFFFFFFFFFFFFF44888..",
    ".....44FFFFFFFFFFFFFFFFF448888..",
    "......44FFFFFFFFFFFFFFF448888...",
    ".......444FFFFFFFFFFF4448888....",
    "........8444FFFFFFF44488888.....",
    ".........88444444444888888......",
    "...........8888888888888........",
    ".............888888888..........",
    "................................",
};
// clang-format on

static_assert(IsSquare(kCritical) && IsSquare(kExclamation));
// A character outside the palette passes these checks and only shows up at run time, when Decode
// throws.
static_assert(IsSquare(kQuestion) && IsSquare(kInformation));

}  // namespace

const PixelArt& CriticalArt() {
  // Static, because a reference to it is returned. The art holds a span over the table and not a
  // copy, which works because the table lasts for the whole process. The width and height must
  // match the table, or Decode rejects the art.
  static constexpr PixelArt art{32, 32, kCritical};
  return art;
}
const PixelArt& ExclamationArt() {
  static constexpr PixelArt art{32, 32, kExclamation};
  return art;
}
const PixelArt& QuestionArt() {
  static constexpr PixelArt art{32, 32, kQuestion};
  return art;
}
const PixelArt& InformationArt() {
  static constexpr PixelArt art{32, 32, kInformation};
  return art;
}

}  // namespace promptcraft::art
