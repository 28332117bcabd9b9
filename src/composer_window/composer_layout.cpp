/*
 * Describes the composer window as constant tables: menus and controls feed one layout object,
 * which ComposerWindow hands to its Form base for a backend to build the window from. Nothing here
 * runs on a click; the tables and the handlers meet through control names held as strings. A name
 * changed here alone still compiles, but DispatchClick then finds no binding and drops the click.
 * The header included here declares the layout extern, which gives the const object below the
 * external linkage other files need.
 */
#include "composer_window/composer_layout.h"

#include "art/pictures.h"

namespace promptcraft {
namespace {

using namespace platform;

// These short names keep the rows of the control table narrow enough to read as columns.
constexpr auto kTab = ControlKind::kTabControl;
constexpr auto kFrame = ControlKind::kFrame;
// Options exclude one another within their frame, so an icon, a button set and a modality can be
// chosen side by side. An option moved to another frame would join that frame's group and upset
// the sum in ComputeStyle.
constexpr auto kOption = ControlKind::kOptionButton;
constexpr auto kCheck = ControlKind::kCheckBox;
constexpr auto kText = ControlKind::kTextBox;
constexpr auto kButton = ControlKind::kCommandButton;
constexpr auto kLabel = ControlKind::kLabel;
// Pictures can take clicks too: Image1 to Image4 have handlers that select the option beside them,
// while Image5 and the hand markers have none.
constexpr auto kPicture = ControlKind::kPicture;

// Page numbers count from 0 and are repeated as plain numbers in the SetPage calls of the
// navigation handlers, so reordering pages means changing both places.
constexpr Container kStylePage = OnPage("tabMsg", 0);
constexpr Container kMessagePage = OnPage("tabMsg", 1);
constexpr Container kDoItPage = OnPage("tabMsg", 2);

constexpr Font kMaker{"Lucida Console", 9.75f, kBold};
// Blue is the high byte of the three and red the low one: 0x80 blue, 0xFF green, 0xFF red. Read as
// red-green-blue, the same number would be a light cyan.
constexpr Bgr kLightYellow = 0x0080FFFF;

// A caption's position is its page number, so this order must match the three page constants
// above. The ampersand marks the access key.
constexpr std::string_view kPages[] = {"&Style", "&Message", "&Do It!"};

// clang-format off
constexpr MenuLayout kMenus[] = {
    // name          caption   parent
    {"mnuFilE",     "&File",  ""},
    {"mnuFilExit",  "E&xit",  "mnuFilE"},
    {"mnuHelp",     "&Help",  ""},
    {"mnuHlpAbout", "About",  "mnuHelp"},
};

// A control's position counts from its container's corner: cmd3 spans 1560 to 2295 inside Frame4,
// which is 2415 wide and itself starts at 2520. Tab indexes run from 0 to 37 without repeats and
// need not follow row order; pictures have none. The starting values must agree with Form_Load,
// which sets up the OK-only preview without reading the options: optO, optInformation and
// optApplicationModal begin selected, giving style 0 + 64 + 0 = 64. The markers pic1 to pic3 share
// the left edges 120, 840 and 1560 with cmd1 to cmd3, so each hand sits under its button.
constexpr ControlLayout kControls[] = {
    // name     kind  container  caption  left top width height  tab  stop
    {"tabMsg",  kTab, kOnWindow, "", {0, 0, 5055, 3855}, 0, kTabStop,
        {.font = kDialogFont, .background = Background::kButtonFace, .value = 0,
         .tabs = kPages, .tabHeight = 300, .tabsPerRow = 4}},

    // Page 0, "&Style": the icon and the button set.
    {"Frame2",         kFrame,   kStylePage,   "Buttons", {120, 480, 3015, 2775},  9, kNoTabStop,
        {.font = kDialogBold}},
    {"optO",           kOption,  In("Frame2"), "",        {120, 480, 255, 255},   18, kNoTabStop,
        {.value = 1, .accessibleName = "OK"}},
    {"optOC",          kOption,  In("Frame2"), "",        {120, 840, 255, 255},   23, kNoTabStop,
        {.accessibleName = "OK, Cancel"}},
    {"optYN",          kOption,  In("Frame2"), "",        {120, 1200, 255, 255},  22, kNoTabStop,
        {.accessibleName = "Yes, No"}},
    {"optRC",          kOption,  In("Frame2"), "",        {120, 1560, 255, 255},  21, kNoTabStop,
        {.accessibleName = "Retry, Cancel"}},
    {"optARI",         kOption,  In("Frame2"), "",        {120, 1920, 255, 255},  20, kNoTabStop,
        {.accessibleName = "Abort, Retry, Ignore"}},
    {"optYNC",         kOption,  In("Frame2"), "",        {120, 2280, 255, 255},  19, kNoTabStop,
        {.accessibleName = "Yes, No, Cancel"}},
    {"Image5",         kPicture, In("Frame2"), "",        {480, 420, 2325, 2205}, kNoTabIndex,
        kNoTabStop, {.picture = art::ButtonRows, .accessibleName = "Button sets"}},
    {"Frame1",         kFrame,   kStylePage,   "Icon",    {3360, 480, 1575, 2775}, 4, kNoTabStop,
        {.font = kDialogBold}},
    {"optCritical",    kOption,  In("Frame1"), "",        {120, 360, 255, 255},    8, kNoTabStop,
        {.accessibleName = "Critical"}},
    {"optExclamation", kOption,  In("Frame1"), "",        {120, 960, 255, 195},    7, kNoTabStop,
        {.accessibleName = "Exclamation"}},
    {"optQuestion",    kOption,  In("Frame1"), "",        {120, 1560, 255, 255},   6, kNoTabStop,
        {.accessibleName = "Question"}},
    {"optInformation", kOption,  In("Frame1"), "",        {120, 2160, 255, 255},   5, kNoTabStop,
        {.value = 1, .accessibleName = "Information"}},
    {"Image1",         kPicture, In("Frame1"), "",        {720, 240, 480, 480}, kNoTabIndex,
        kNoTabStop, {.picture = art::Critical, .accessibleName = "Critical"}},
    {"Image2",         kPicture, In("Frame1"), "",        {720, 840, 480, 480}, kNoTabIndex,
        kNoTabStop, {.picture = art::Exclamation, .accessibleName = "Exclamation"}},
    {"Image3",         kPicture, In("Frame1"), "",        {720, 1440, 480, 480}, kNoTabIndex,
        kNoTabStop, {.picture = art::Question, .accessibleName = "Question"}},
    {"Image4",         kPicture, In("Frame1"), "",        {720, 2040, 480, 480}, kNoTabIndex,
        kNoTabStop, {.picture = art::Information, .accessibleName = "Information"}},
    {"Label5",         kLabel,   kStylePage,   "Wrenfield", {240, 3480, 1335, 255}, 37, kNoTabStop,
        {.font = kMaker, .foreColour = kLightYellow}},
    {"cmdNext",        kButton,  kStylePage,   "Next >>", {2400, 3360, 1215, 375}, 10, kNoTabStop},
    {"cmdClose",       kButton,  kStylePage,   "Close",   {3720, 3360, 1215, 375}, 11, kNoTabStop},

    // Page 1, "&Message": the texts, the blank line, the modality and the default button.
    {"Label4",    kLabel,  kMessagePage, "Title",          {120, 480, 1935, 255},  17, kNoTabStop,
        {.font = kDialogBold}},
    {"txtTitle",  kText,   kMessagePage, "",               {120, 720, 2295, 375},   1, kTabStop,
        {.multiLine = true, .maxLength = 40, .labelledBy = "Label4"}},
    {"Label1",    kLabel,  kMessagePage, "Message Part 1", {120, 1200, 1935, 255}, 12, kNoTabStop,
        {.font = kDialogBold}},
    {"txtMsg1",   kText,   kMessagePage, "",               {120, 1440, 2295, 735},  2, kTabStop,
        {.multiLine = true, .labelledBy = "Label1"}},
    {"Label2",    kLabel,  kMessagePage, "Message Part 2", {120, 2280, 1935, 255}, 13, kNoTabStop,
        {.font = kDialogBold}},
    {"txtMsg2",   kText,   kMessagePage, "",               {120, 2520, 2295, 735},  3, kTabStop,
        {.multiLine = true, .labelledBy = "Label2"}},
    {"chkLine",   kCheck,  kMessagePage, "Insert Blank Line Between Parts 1 and 2",
        {2640, 480, 2295, 375}, 14, kNoTabStop},
    {"Frame3",    kFrame,  kMessagePage, "Type",           {2640, 1080, 1935, 855}, 26, kNoTabStop,
        {.font = kDialogBold}},
    {"optApplicationModal", kOption, In("Frame3"), "Application Modal", {120, 240, 1695, 195},
        28, kNoTabStop, {.value = 1}},
    {"optSystemModal",      kOption, In("Frame3"), "System Modal",      {120, 480, 1695, 195},
        27, kNoTabStop},
    {"Frame4",    kFrame,   kMessagePage, "Default Button", {2520, 2160, 2415, 1095}, 32,
        kNoTabStop},
    {"cmd1",      kButton,  In("Frame4"), "", {120, 240, 735, 255},  33, kNoTabStop,
        {.accessibleName = "Button 1, not used by this set"}},
    {"cmd2",      kButton,  In("Frame4"), "", {840, 240, 735, 255},  35, kNoTabStop,
        {.accessibleName = "Button 2, not used by this set"}},
    {"cmd3",      kButton,  In("Frame4"), "", {1560, 240, 735, 255}, 34, kNoTabStop,
        {.accessibleName = "Button 3, not used by this set"}},
    {"pic1",      kPicture, In("Frame4"), "", {120, 600, 480, 480}, kNoTabIndex, kNoTabStop,
        {.picture = art::HandMarker, .visible = false, .accessibleName = "Default button"}},
    {"pic2",      kPicture, In("Frame4"), "", {840, 600, 480, 480}, kNoTabIndex, kNoTabStop,
        {.picture = art::HandMarker, .visible = false, .accessibleName = "Default button"}},
    {"pic3",      kPicture, In("Frame4"), "", {1560, 600, 480, 480}, kNoTabIndex, kNoTabStop,
        {.picture = art::HandMarker, .visible = false, .accessibleName = "Default button"}},
    {"cmdPrevious", kButton, kMessagePage, "<< Previous", {1440, 3360, 1095, 375}, 15, kNoTabStop},
    {"cmdForward",  kButton, kMessagePage, "Next >>",     {2640, 3360, 1095, 375}, 29, kNoTabStop},
    {"cmdQuit",     kButton, kMessagePage, "Close",       {3840, 3360, 1095, 375}, 16, kNoTabStop},

    // Page 2, "&Do It!": the two commands, About and the navigation row.
    {"cmdCopy",   kButton, kDoItPage, "Copy Source CodeTo Clip Board", {1080, 960, 2775, 495},
        25, kTabStop},
    {"cmdShow",   kButton, kDoItPage, "Show My Message Box Now",       {1080, 1680, 2775, 495},
        24, kTabStop},
    {"Command2",  kButton, kDoItPage, "About Promptcraft",             {1080, 2400, 2775, 495},
        36, kTabStop},
    {"cmdGoBack", kButton, kDoItPage, "<< Previous", {2640, 3360, 1095, 375}, 31, kNoTabStop},
    {"cmdEnd",    kButton, kDoItPage, "Close",       {3840, 3360, 1095, 375}, 30, kNoTabStop},
};
// clang-format on

}  // namespace

// Form keeps a reference to this object, not a copy, so it must outlive the window; namespace
// scope ensures that. The client area is 30 units larger than the tab control both ways, 5085 by
// 3885 against 5055 by 3855. Control positions are fixed numbers, which suits a border that cannot
// be dragged.
const WindowLayout kComposerLayout{
    .name = "frmMain",
    .caption = "Promptcraft v2.0",
    .clientWidth = 5085,
    .clientHeight = 3885,
    .icon = art::LightBulb,
    .fixedBorder = true,
    .minButton = false,
    .maxButton = false,
    .menus = kMenus,
    .controls = kControls,
};

}  // namespace promptcraft
