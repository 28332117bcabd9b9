#pragma once

// The picture beside the button-set options: six rows of raised button faces, one row per set,
// each face with its caption.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/picture.h"

namespace promptcraft::art {

inline constexpr int kButtonRowsWidth = 155;
inline constexpr int kButtonRowsHeight = 147;

// The captions of the button sets from the top, the buttons from the left; a set ends at its
// first empty caption. The composer window previews the same sets from this table.
inline constexpr std::size_t kButtonsPerSet = 3;
using ButtonSetCaptions = std::array<std::string_view, kButtonsPerSet>;
inline constexpr std::array<ButtonSetCaptions, 6> kButtonSetCaptions = {{
    {"OK"},
    {"OK", "Cancel"},
    {"Yes", "No"},
    {"Retry", "Cancel"},
    {"Abort", "Retry", "Ignore"},
    {"Yes", "No", "Cancel"},
}};

// An opaque kButtonRowsWidth x kButtonRowsHeight image with one caption per face, row by row
// from the top, faces from the left; each caption box is the inside of its face, within its edges.
platform::Picture DrawButtonRows();

}  // namespace promptcraft::art
