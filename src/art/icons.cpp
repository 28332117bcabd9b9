/*
 * Holds the light bulb and the hand marker as text tables, each drawn once at 32x32 and once at
 * 16x16. The tables are checked at compile time, an IconArt then pairs the two sizes of each icon,
 * and the accessors return references to those constants. Nothing is decoded here: callers pass
 * the large or small art to Decode, which turns characters into colours. An IconArt only points at
 * its rows, so the tables must live as long as it does, which namespace scope ensures.
 */
#include "art/icons.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace promptcraft::art {
namespace {

template <std::size_t N>
using Rows = std::array<std::string_view, N>;

// Square tables only, so a row that loses or gains a pixel in an edit fails the build.
template <std::size_t N>
constexpr bool IsSquare(const Rows<N>& rows) {
  // If fewer than N lines are listed, the array is filled up with empty views, whose size of 0
  // fails the test below. More than N lines do not compile at all.
  for (std::string_view row : rows) {
    if (row.size() != N) return false;
  }
  return true;
}

// Colours used below (full table in pixel_art.h): 0 black, 7 light grey, 8 dark grey, B yellow,
// E cyan, F white, . transparent.

// clang-format off
constexpr Rows<32> kLightBulbLarge = {
    "................................",
    "..0..........000000..........0..",
    "...0.......00BBBBBB00.......0...",
    "....0.....0BFFBBBBBBB0.....0....",
    ".....0...0BFFBBBBBBBBB0...0.....",
    "........0BFFBBBBBBBBBBB0........",
    "........0BFBBBBBBBBBBBB0........",
    ".......0BFBBBBBBBBBBBBBB0.......",
    ".......0BFBBBBBBBBBBBBBB0.......",
    ".......0BFBBBBBBBBBBBBBB0.......",
    ".......0BFBBBB8B8B8BBBBB0.......",
    ".0000..0BFBBB8B8B88BBBBB0..0000.",
    ".......0BBBBB8BBBB8BBBBB0.......",
    "........0BBBB8BBBB8BBBB0........",
    "........0BBBB8BBBB8BBBB0........",
    ".........0BBB8BBBB8BBB0.........",
    "..........0BB8BBBB8BB0..........",
    ".......0...0B8BBBB8B0...0.......",
    "......0....0B8BBBB8B0....0......",
    ".....0.....0B8BBBB8B0.....0.....",
    "....0......0000000000......0....",
    "...........0777777880...........",
    "..........088888888880..........",
    "...........0777777880...........",
    "..........088888888880..........",
    "...........0777777880...........",
    "............00000000............",
    ".............088880.............",
    "..............0000..............",
    "................................",
    "................................",
    "................................",
};

// Drawn separately, not computed from the large table: its side rays are two pixels long, in row 5
// counting from 0, against four in row 11 of the large one. A change to the bulb's look has to be
// made in both.
constexpr Rows<16> kLightBulbSmall = {
    "................",
    ".0....0000....0.",
    "..0..0BBBB0..0..",
    "....0BFBBBB0....",
    "...0BFBBBBBB0...",
    "00.0FBB8B8BB0.00",
    "...0FB8B88BB0...",
    "....0B8BB8B0....",
    "..0..08BB80..0..",
    ".0...08BB80...0.",
    ".....000000.....",
    ".....077780.....",
    "....08888880....",
    ".....077780.....",
    "......0000......",
    "................",
};

// The inside of the hand is 'F', opaque white, so it looks the same on any background; a '.' there
// would punch a hole in it.
constexpr Rows<32> kHandMarkerLarge = {
    "................................",
    ".............0000...............",
    "............0FFF70..............",
    "............0FFF70..............",
    "............0FFF70..............",
    "............0FFF70..............",
    "............0FFF70..............",
    "............0FFF70..............",
    "............0FFF70..............",
    "............0FFF70000...........",
    "............0FFF70FF70000.......",
    "............0FFF70FF70FF70......",
    "............0FFF70FF70FF7000....",
    ".........0000FFF70FF70FF70F70...",
    "........0FFF0FFF70FF70FF70F70...",
    "........0FFF0FFF70FF70FF70F70...",
    "........0FFF0FFF7000000000000...",
    "........0FFF0FFFFFFFFFFFFF770...",
    "........0FFFFFFFFFFFFFFFF770....",
    ".........0FFFFFFFFFFFFFF770.....",
    "..........0FFFFFFFFFFFF770......",
    ".........00000000000000000......",
    ".........0EEEEEEE777777770......",
    ".........0EEEEEEE777777770......",
    ".........0EEEEEEE777777770......",
    ".........0EEEEEEE777777770......",
    "........0000000000000000000.....",
    "........0000000000000000000.....",
    "........0000000000000000000.....",
    "................................",
    "................................",
    "................................",
};

constexpr Rows<16> kHandMarkerSmall = {
    "......00........",
    ".....0F70.......",
    ".....0F70.......",
    ".....0F70.......",
    ".....0F7000.....",
    ".....0F70F7000..",
    "...000F70F70F70.",
    "..0FF0F70F70F70.",
    "..0FF0FF0000000.",
    "..0FFFFFFFFFF70.",
    "...0FFFFFFFF70..",
    "...00000000000..",
    "...0EEEE777770..",
    "...0EEEE777770..",
    "..000000000000..",
    "..000000000000..",
};
// clang-format on

static_assert(IsSquare(kLightBulbLarge) && IsSquare(kLightBulbSmall));
// Only the shape is checked, not the characters: a stray 'b' still builds, and Decode throws when
// it reaches it.
static_assert(IsSquare(kHandMarkerLarge) && IsSquare(kHandMarkerSmall));

// The sizes are written out again beside each table. Decode compares them with the rows, so a
// table of another size needs its numbers changed too.
constexpr IconArt kLightBulb = {{32, 32, kLightBulbLarge}, {16, 16, kLightBulbSmall}};
constexpr IconArt kHandMarker = {{32, 32, kHandMarkerLarge}, {16, 16, kHandMarkerSmall}};

}  // namespace

const IconArt& LightBulbArt() { return kLightBulb; }
const IconArt& HandMarkerArt() { return kHandMarker; }

}  // namespace promptcraft::art
