// The page itself, in headless Chromium: one file within its size that asks nothing of any
// network, the windows drawn where the tables put them, what screen readers are told, the message
// box as Windows draws it, the clipboard's fallbacks, and starting again once the program ended.
#include <emscripten.h>
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "browser.h"
#include "composer_window/composer_layout.h"
#include "platform/layout.h"

namespace promptcraft::testing {
namespace {

using emscripten::val;
using platform::ControlLayout;

// clang-format off
EM_JS(double, pc_file_size, (const char* path), {
  return require('fs').statSync(UTF8ToString(path)).size;
});
// clang-format on

void Click(const std::string& control, const std::string& window = "frmMain") {
  // The answer is dropped, yet a click the controller reports as failed still fails the test,
  // since Ask records the error itself.
  val request = Request("click");
  request.set("window", window);
  request.set("control", control);
  Ask(request);
}

void Press(const std::string& key) {
  val request = Request("press");
  request.set("key", key);
  Ask(request);
}

// Unlike Look, which takes an expression, this takes statements, so a script must use return to
// hand back a value.
val RunInPage(const std::string& script) {
  val request = Request("run");
  request.set("script", script);
  return Ask(request)["value"];
}

bool BoxOpen() { return !Look("messageBox()").isNull(); }

// ---- The file.

TEST(Page, IsOneFileWithinItsSizeThatAsksNothingOfAnyNetwork) {
  // The limit is 524288 bytes, read from the file on disk through node.
  EXPECT_LE(pc_file_size(PROMPTCRAFT_PAGE), 512 * 1024);
  for (bool overHttp : {false, true}) {
    OpenPage(PROMPTCRAFT_PAGE, overHttp);
    // Opening About, changing page and copying come before the count, so that a resource fetched
    // on first use would be counted too.
    Click("mnuHlpAbout");
    Click("Command1", "frmAbout");
    Click("tabMsg-tab2");
    Click("cmdCopy");
    // Entries with data: addresses are left out because their content is part of the page itself;
    // what remains would be a fetch.
    EXPECT_EQ(RunInPage("return performance.getEntriesByType('resource').map(e => e.name)"
                        ".filter(n => !n.startsWith('data:')).length")
                  .as<int>(),
              0)
        << (overHttp ? "over HTTP" : "from a file");
    EXPECT_EQ(Text(Ask(Request("clipboard"))["text"]).substr(0, 6), "msgbox");
  }
}

// ---- The windows against their tables.

int Px(int twips) { return (twips + platform::kTwipsPerPixel / 2) / platform::kTwipsPerPixel; }

// A control's rectangle in the client area, in pixels: its place plus its containers' places.
std::array<int, 4> TableRectangle(const platform::WindowLayout& window, const ControlLayout& c) {
  int left = c.place.left, top = c.place.top;
  // Climbs from the control through its containers until one names no container. Places are summed
  // in twips and rounded once at the end, so nested frames add no rounding error. A container must
  // be in the same table as the control it holds.
  for (const ControlLayout* in = &c; !in->container.control.empty();) {
    in = platform::FindControl(window, in->container.control);
    left += in->place.left;
    top += in->place.top;
  }
  return {Px(left), Px(top), Px(c.place.width), Px(c.place.height)};
}

// Each page as shown: every control on the screen stands in its table's rectangle, to the pixel,
// and the screenshot shows something drawn there; no caption overflows its control.
TEST(Page, EachPageStandsWhereTheTablesPutItsControls) {
  OpenPage(PROMPTCRAFT_PAGE);
  const platform::WindowLayout& layout = kComposerLayout;
  // Look takes a single expression, hence the function called on the spot.
  val client = Look(
      "(() => { const r = windowOf('frmMain').querySelector('.pc-client')"
      ".getBoundingClientRect(); return [r.width, r.height]; })()");
  EXPECT_EQ(client[0].as<int>(), Px(layout.clientWidth));
  EXPECT_EQ(client[1].as<int>(), Px(layout.clientHeight));
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    Click("tabMsg-tab" + std::to_string(page));
    // Read again after the tab click, because changing the page changes which controls are shown.
    val boxes = Look("boxes('frmMain')");
    val corner = Look("clientCorner('frmMain')");
    val rects = val::array();
    std::vector<std::string> names;
    for (const ControlLayout& c : layout.controls) {
      std::string name(c.name);
      // JSON.stringify turns the name into a quoted script string, escaping whatever needs it.
      val view = Look("control('frmMain', " +
                      val::global("JSON").call<std::string>("stringify", name) + ")");
      // Controls of the other pages are in the same table and are skipped here, so they enter
      // neither rects nor names.
      if (!view["visible"].as<bool>()) continue;
      auto expected = TableRectangle(layout, c);
      val seen = boxes[name];
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(seen[i].as<double>(), expected[i], 1.0) << name << " coordinate " << i;
      }
      val rect = val::array();
      // The client corner moves the table's rectangle to where the window stands on the page. The
      // ink check thus looks where the table puts the control, not where the browser reported it.
      rect.call<void>("push", static_cast<int>(corner[0].as<double>()) + expected[0]);
      rect.call<void>("push", static_cast<int>(corner[1].as<double>()) + expected[1]);
      rect.call<void>("push", expected[2]);
      rect.call<void>("push", expected[3]);
      rects.call<void>("push", rect);
      names.push_back(name);
    }
    // Guards against an empty pass: if visible came back false throughout, the checks in the loop
    // above would be skipped without a failure.
    EXPECT_GE(names.size(), 6u) << "every page shows its controls";
    val request = Request("ink");
    request.set("path",
                std::string(PROMPTCRAFT_SHOTS) + "/frmMain-page" + std::to_string(page) + ".png");
    request.set("rects", rects);
    val ink = Ask(request)["value"];
    // rects and names were filled side by side, so ink[i] belongs to names[i].
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_GT(ink[i].as<int>(), 0) << names[i] << " shows nothing in its rectangle";
    }
    EXPECT_EQ(Look("overflowing('frmMain').join(',')").as<std::string>(), "");
    // Computed styles give the weight as a number: 400 is normal and 700 is bold.
    EXPECT_EQ(Look("getComputedStyle(document.querySelector('label[for=optApplicationModal]'))"
                   ".fontWeight")
                  .as<std::string>(),
              "400")
        << "a bold frame caption does not make its options bold";
  }
}

// What a screen reader is told: roles, and names from the captions, labels and tables.
TEST(Page, ControlsHaveTheRolesAndNamesOfTheDesktops) {
  OpenPage(PROMPTCRAFT_PAGE);
  const std::vector<std::pair<std::string, std::string>> expected[] = {
      {{"dialog", "Promptcraft v2.0"},
       {"menubar", ""},
       {"menuitem", "File"},
       {"menuitem", "Help"},
       {"tablist", ""},
       {"tab", "Style"},
       {"tab", "Message"},
       {"tab", "Do It!"},
       {"tabpanel", "Style"},
       {"radiogroup", "Buttons"},
       {"radio", "OK"},
       {"radio", "Yes, No, Cancel"},
       {"radiogroup", "Icon"},
       {"radio", "Critical"},
       {"image", "Information"},
       {"image",
        "Button sets: OK; OK, Cancel; Yes, No; Retry, Cancel; Abort, Retry, Ignore; Yes, No, "
        "Cancel"},
       {"button", "Next >>"},
       {"button", "Close"}},
      {{"textbox", "Title"},
       {"textbox", "Message Part 1"},
       {"textbox", "Message Part 2"},
       {"checkbox", "Insert Blank Line Between Parts 1 and 2"},
       {"radiogroup", "Type"},
       {"radio", "Application Modal"},
       {"group", "Default Button"},
       {"button", "OK"},
       {"image", "Default button"}},
      {{"button", "Copy Source CodeTo Clip Board"}, {"button", "About Promptcraft"}},
  };
  for (int page = 0; page < 3; ++page) {
    Click("tabMsg-tab" + std::to_string(page));
    // A set is enough because the test asks for presence alone: repeated pairs collapse, and nodes
    // beyond the expected ones are accepted.
    std::set<std::pair<std::string, std::string>> seen;
    val tree = Ask(Request("axTree"))["value"];
    for (int i = 0; i < tree["length"].as<int>(); ++i) {
      seen.insert({tree[i][0].as<std::string>(), tree[i][1].as<std::string>()});
    }
    for (const auto& node : expected[page]) {
      EXPECT_TRUE(seen.count(node))
          << "page " << page << ": " << node.first << " \"" << node.second << "\"";
    }
  }
  // With Yes/No chosen, cmd2 gets the caption "No", so an aria-label would be a second name for it
  // and must be absent. Choosing the set also makes the first button the default, which is why
  // cmd1 carries the description.
  Click("tabMsg-tab0");
  Click("optYN");
  Click("tabMsg-tab1");
  EXPECT_EQ(Look("document.getElementById('cmd2').getAttribute('aria-label')").isNull(), true)
      << "a button with a caption is named by it";
  EXPECT_EQ(
      Look("document.getElementById('cmd1').getAttribute('aria-description')").as<std::string>(),
      "default");
  Click("mnuHlpAbout");
  EXPECT_EQ(Look("windowOf('frmAbout').getAttribute('role')").as<std::string>(), "dialog");
  EXPECT_EQ(Look("windowOf('frmAbout').querySelector('#Command1').getAttribute("
                 "'aria-keyshortcuts')")
                .as<std::string>(),
            "Alt+C");
}

// ---- The message box, as Windows draws each set: its buttons in Windows' order, the default
// one focused, and Escape only where a Cancel (or the lone OK) answers it.

struct BoxCase {
  // set and icon are names of controls to click on the first page, the icon by its picture.
  const char* set;
  const char* icon;
  // Counted from 1, as it completes the name of the preview button: 2 clicks cmd2.
  int defaultButton;
  std::vector<std::string> buttons;
  // The caption of the button that must hold the focus when the box opens, which is the one
  // defaultButton chose.
  const char* focused;
  bool escapeCloses;
};

class MessageBoxSet : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxSet, IsDrawnAsWindowsDrawsIt) {
  const BoxCase& c = GetParam();
  OpenPage(PROMPTCRAFT_PAGE);
  // The set has to be clicked before the default button, because choosing a set puts the default
  // back on the first button.
  Click(c.set);
  Click(c.icon);
  Click("tabMsg-tab1");
  Click("cmd" + std::to_string(c.defaultButton));
  Click("tabMsg-tab2");
  Click("cmdShow");
  val box = Look("messageBox()");
  // Stops the test here, since the reads below need the fields of an open box.
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(emscripten::vecFromJSArray<std::string>(box["buttons"]), c.buttons);
  EXPECT_EQ(box["focused"].as<std::string>(), c.focused);
  EXPECT_TRUE(Look("document.querySelector('#pc-msgbox canvas') !== null").as<bool>());
  // The close box follows the same rule as Escape: it is disabled for Abort/Retry/Ignore and
  // Yes/No, which offer no Cancel.
  EXPECT_EQ(Look("document.querySelector('#pc-msgbox .pc-closebox').disabled").as<bool>(),
            !c.escapeCloses);
  Press("Escape");
  // One flag drives both checks. For optYN escapeCloses is false, so after Escape the box must
  // still be open and the composer inert; for optO it is true, so the box is gone and the composer
  // works again.
  EXPECT_EQ(BoxOpen(), !c.escapeCloses);
  EXPECT_EQ(Look("windowOf('frmMain').inert").as<bool>(), !c.escapeCloses)
      << "the composer takes no input while the box is open";
}

// The six button sets appear once apiece, with defaults in first, second and third place. Dropping
// the "opt" prefix gives the test names, so optYNC becomes YNC.
INSTANTIATE_TEST_SUITE_P(
    Sets, MessageBoxSet,
    ::testing::Values(BoxCase{"optO", "Image1", 1, {"OK"}, "OK", true},
                      BoxCase{"optOC", "Image2", 2, {"OK", "Cancel"}, "Cancel", true},
                      BoxCase{"optARI", "Image3", 3, {"Abort", "Retry", "Ignore"}, "Ignore", false},
                      BoxCase{"optYNC", "Image4", 2, {"Yes", "No", "Cancel"}, "No", true},
                      BoxCase{"optYN", "Image4", 1, {"Yes", "No"}, "Yes", false},
                      BoxCase{"optRC", "Image1", 2, {"Retry", "Cancel"}, "Cancel", true}),
    [](const auto& info) { return std::string(info.param.set).substr(3); });

// ---- The clipboard, where the browser refuses it.

const std::string kPlainCode = "msgbox\"\",64,\"\"";

TEST(Clipboard, RefusedToTheAsyncWayGoesThroughTheCopyCommand) {
  OpenPage(PROMPTCRAFT_PAGE);
  // Must follow OpenPage, since loading a page discards changes made to its objects. The rejected
  // promise stands for a browser that denies permission, while execCommand is left working.
  RunInPage(
      "navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', "
      "'NotAllowedError'));");
  Click("tabMsg-tab2");
  Click("cmdCopy");
  EXPECT_FALSE(BoxOpen());
  // Compares the beginning alone, because the copied text goes on with a signature after the
  // statement.
  EXPECT_EQ(Text(Ask(Request("clipboard"))["text"]).substr(0, kPlainCode.size()), kPlainCode);
}

TEST(Clipboard, RefusedEverywhereSaysSoAndShowsTheCodeSelected) {
  OpenPage(PROMPTCRAFT_PAGE);
  // execCommand reports failure by returning false, so with both replaced neither way of copying
  // is left.
  RunInPage(
      "navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', "
      "'NotAllowedError')); document.execCommand = () => false;");
  Click("tabMsg-tab2");
  Click("cmdCopy");
  ASSERT_TRUE(BoxOpen());
  EXPECT_NE(Look("messageBox().prompt").as<std::string>().find("not copied"), std::string::npos);
  val request = Request("clickSelector");
  // Answer 1 is the OK button. The message has to be answered before the text area is looked for.
  request.set("selector", std::string("#pc-msgbox button[data-answer=\"1\"]"));
  Ask(request);
  // Gives null when there is no text area, which the ASSERT below catches before the fields are
  // read.
  val shown = Look(
      "(() => { const a = document.querySelector('#pc-copy-by-hand textarea');"
      "return a && [a.value, a.selectionStart, a.selectionEnd, "
      "document.activeElement === a]; })()");
  ASSERT_FALSE(shown.isNull());
  std::string code = shown[0].as<std::string>();
  EXPECT_EQ(code.substr(0, kPlainCode.size()), kPlainCode);
  EXPECT_EQ(shown[1].as<int>(), 0);
  // The selection must run from 0 to the end. Both the end and the size come from the text area's
  // own value, so its treatment of line breaks cannot make them differ; counting bytes as
  // characters holds because the code is plain ASCII here.
  EXPECT_EQ(shown[2].as<int>(), static_cast<int>(code.size()));
  // With the focus on the selected text, the user's copy key works at once.
  EXPECT_TRUE(shown[3].as<bool>());
  request = Request("clickSelector");
  request.set("selector", std::string("#pc-copy-by-hand button"));
  Ask(request);
  // Closing must remove the element from the document, not just hide it.
  EXPECT_TRUE(Look("document.getElementById('pc-copy-by-hand') === null").as<bool>());
}

// ---- The end.

TEST(Page, SaysWhenTheProgramHasEndedAndStartsItAgain) {
  OpenPage(PROMPTCRAFT_PAGE);
  // Moves the choice away from the start-up set, so that optO being selected after the restart
  // proves the state was reset.
  Click("optYN");
  // No About window is open, so closing the composer ends the program.
  Click("cmdClose");
  EXPECT_TRUE(Look("ended()").as<bool>());
  EXPECT_NE(Look("document.getElementById('pc-ended').innerText")
                .as<std::string>()
                .find("Promptcraft has ended"),
            std::string::npos);
  val request = Request("clickSelector");
  request.set("selector", std::string("#pc-restart"));
  Ask(request);
  EXPECT_FALSE(Look("ended()").as<bool>());
  // After the restart the composer is the sole window, with the focus on its tabs as at first
  // start-up.
  EXPECT_EQ(Look("windows().join(',')").as<std::string>(), "frmMain");
  EXPECT_EQ(Look("control('frmMain', 'optO').value").as<int>(), 1) << "started afresh";
  EXPECT_EQ(Look("focus()").as<std::string>(), "frmMain.tabMsg");
}

}  // namespace
}  // namespace promptcraft::testing
