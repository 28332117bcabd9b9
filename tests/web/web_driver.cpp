// Plays the scenarios on the web page in headless Chromium: every action is the browser's
// trusted input (real clicks and keys through WebDriver), every look reads the page's elements,
// and the clipboard is read back through the browser. Each scenario starts on a freshly loaded
// page, as a fresh process; each step runs once the page has handled the one before.
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <cmath>

#include "browser.h"
#include "platform/layout.h"
#include "scenarios/driver.h"

namespace promptcraft::testing {
namespace {

using emscripten::val;
// The page measures in pixels and this driver's callers in twips, so geometry is multiplied by
// this on the way in and drag distances are divided by it on the way out.
constexpr float kTwips = platform::kTwipsPerPixel;

// JSON.stringify adds the quotes and escapes what is inside them, so a name holding a quote or a
// backslash stays one string literal in the script that Call builds.
std::string Json(std::string_view text) {
  return val::global("JSON").call<std::string>("stringify", std::string(text));
}

// Builds the script text that Look evaluates: Call("control", "w", "c") gives control("w","c"). An
// empty second argument is dropped, so Call("geometry", "w") gives geometry("w").
std::string Call(const char* function, std::string_view a, std::string_view b = {}) {
  std::string call = std::string(function) + "(" + Json(a);
  if (!b.empty()) call += "," + Json(b);
  return call + ")";
}

// The control is set even when the caller names none, as CloseBox and Move do; the request then
// carries an empty string.
val Act(const char* op, std::string_view window, std::string_view control = {}) {
  val request = Request(op);
  request.set("window", std::string(window));
  request.set("control", std::string(control));
  return request;
}

class WebDriver final : public Driver {
 public:
  bool Run(std::vector<std::function<void()>> steps) override {
    OpenPage(PROMPTCRAFT_PAGE);
    for (auto& step : steps) step();
    // Asked once, after the last step, so a false result tells that the page stalled but not at
    // which step.
    return !Look("stalled()").as<bool>();
  }

  void Click(std::string_view window, std::string_view control) override {
    Ask(Act("click", window, control));
  }

  void ClickTab(std::string_view window, std::string_view tabControl, int page) override {
    // A tab is clicked like a control, under a name made from its tab control and page: "tabMsg"
    // and 1 give "tabMsg-tab1".
    Ask(Act("click", window, std::string(tabControl) + "-tab" + std::to_string(page)));
  }

  void Type(std::string_view window, std::string_view box, std::string_view text) override {
    val request = Act("type", window, box);
    request.set("text", std::string(text));
    Ask(request);
  }

  void Paste(std::string_view window, std::string_view box, std::string_view text) override {
    val request = Act("paste", window, box);
    request.set("text", std::string(text));
    Ask(request);
  }

  void Press(std::string_view key) override {
    val request = Request("press");
    request.set("key", std::string(key));
    Ask(request);
  }

  void CloseBox(std::string_view window) override { Ask(Act("closeBox", window)); }

  // Dragged by its title bar, by whole pixels.
  void Move(std::string_view window, float left, float top) override {
    // A drag is relative, so the present position is read first. A window without geometry is left
    // where it is, and the caller is not told.
    auto geometry = WindowGeometry(window);
    if (!geometry) return;
    val request = Act("drag", window);
    // The distance in twips becomes the nearest whole pixel: 10.6 pixels' worth drags by 11, and
    // less than half a pixel by 0.
    request.set("dx", static_cast<int>(std::lround((left - geometry->left) / kTwips)));
    request.set("dy", static_cast<int>(std::lround((top - geometry->top) / kTwips)));
    Ask(request);
  }

  void AnswerMessageBox(std::int32_t answer) override {
    val request = Request("clickSelector");
    // The button is found by the number it answers with, not by its caption: answer 6 looks for
    // data-answer="6".
    request.set("selector", "#pc-msgbox button[data-answer=\"" + std::to_string(answer) + "\"]");
    Ask(request);
  }

  std::optional<ControlView> Control(std::string_view window, std::string_view name) override {
    val view = Look(Call("control", window, name));
    // Must come before the fields are read, since reading a property of null or undefined throws
    // in JavaScript.
    if (view.isNull() || view.isUndefined()) return std::nullopt;
    // The values are matched by position, so their order here has to follow ControlView.
    return ControlView{Text(view["caption"]),           Text(view["text"]),
                       view["value"].as<int>(),         view["enabled"].as<bool>(),
                       view["visible"].as<bool>(),      Text(view["spoken"]),
                       view["markedDefault"].as<bool>()};
  }

  std::vector<std::string> OpenWindows() override {
    return emscripten::vecFromJSArray<std::string>(Look("windows()"));
  }

  std::optional<Geometry> WindowGeometry(std::string_view window) override {
    val g = Look(Call("geometry", window));
    if (g.isNull() || g.isUndefined()) return std::nullopt;
    return Geometry{g["left"].as<float>() * kTwips, g["top"].as<float>() * kTwips,
                    g["width"].as<float>() * kTwips, g["height"].as<float>() * kTwips};
  }

  float ScreenWidth() override { return Look("screenSize()")[0].as<float>() * kTwips; }
  float ScreenHeight() override { return Look("screenSize()")[1].as<float>() * kTwips; }
  std::string Focus() override { return Text(Look("focus()")); }
  std::string OpenMenu() override { return Text(Look("openMenu()")); }

  std::optional<MessageBoxView> OpenMessageBox() override {
    val box = Look("messageBox()");
    if (box.isNull() || box.isUndefined()) return std::nullopt;
    return MessageBoxView{Text(box["prompt"]), box["style"].as<std::int32_t>(), Text(box["title"])};
  }

  // Unlike the other reads, this one is a request sent through Ask, and the text is taken from its
  // reply.
  std::string ClipboardText() override { return Text(Ask(Request("clipboard"))["text"]); }

  bool Ended() override { return Look("ended()").as<bool>(); }
};

}  // namespace

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<WebDriver>(); }

}  // namespace promptcraft::testing
