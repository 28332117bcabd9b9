/*
 * Describes the About window as constant data: three labels and a close button, with positions in
 * twips. AboutWindow hands kAboutLayout to its Form base, and its click table finds the button by
 * the name Command1, so the name must stay the same in both places.
 */
#include "shell/about_layout.h"

#include "art/pictures.h"

namespace promptcraft {
namespace {

using namespace platform;

constexpr Font kMakerLarge{"Lucida Console", 18.0f, kBold};
// Blue is the high byte: 0x80 blue, 0xFF green and 0xFF red.
constexpr Bgr kLightYellow = 0x0080FFFF;

// Adjacent literals join with nothing between them, so each piece but the last ends in a space.
constexpr std::string_view kIntroduction =
    "Promptcraft is the first of a series of visual tools for Visual Basic programmers from "
    "Wrenfield. You may pass it on freely, provided that it is not modified. "
    "Copyright (c) Wrenfield. All rights reserved.";

constexpr std::string_view kContact =
    "Questions, comments and requests for updates of this or any other Wrenfield product are "
    "welcome at promptcraft@wrenfield.example or on www.wrenfield.example.";

// clang-format off
constexpr ControlLayout kControls[] = {
    // name      kind                         container  caption
    //     left top width height              tab  stop
    {"Label5",   ControlKind::kLabel,         kOnWindow, "Wrenfield",
        {240, 120, 2415, 495},                2, kNoTabStop,
        {.font = kMakerLarge, .foreColour = kLightYellow}},
    {"Command1", ControlKind::kCommandButton, kOnWindow, "&Close",
        {3720, 120, 1215, 495},               3, kTabStop},
    {"Label1",   ControlKind::kLabel,         kOnWindow, kIntroduction,
        {240, 840, 4575, 975},                0, kNoTabStop},
    {"Label2",   ControlKind::kLabel,         kOnWindow, kContact,
        {240, 2040, 4695, 615},               1, kNoTabStop},
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this const external linkage; without that include it
// would be local to this source file.
const WindowLayout kAboutLayout{
    .name = "frmAbout",
    .caption = "About Promptcraft",
    .clientWidth = 5175,
    .clientHeight = 3840,
    .icon = art::LightBulb,
    .fixedBorder = true,
    .minButton = false,
    .maxButton = false,
    .menus = {},
    .controls = kControls,
};

}  // namespace promptcraft
