// The message box as Windows draws one, a modal dialog in the page, and the clipboard.
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/web/web_pictures.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_wait.h"

namespace promptcraft::platform::web {
namespace {

// The prompt's lines as the box draws them: carriage return + line feed is one break, and a
// carriage return or a line feed alone is one too.
void WriteLines(val element, std::string_view prompt) {
  std::string line;
  // Text goes in as text nodes, so a "<" in the prompt shows as a character and is not read as
  // markup. Clearing the line afterwards lets two breaks in a row leave a blank line.
  auto breakLine = [&] {
    element.call<void>("appendChild", Document().call<val>("createTextNode", line));
    element.call<void>("appendChild", MakeElement("br", ""));
    line.clear();
  };
  for (std::size_t at = 0; at < prompt.size(); ++at) {
    // substr stops at the end of the prompt, so a carriage return in last place compares as one
    // character and falls to the next branch. "a\r\n\rb" gives a, break, empty line, break, b.
    if (prompt.substr(at, 2) == "\r\n") {
      breakLine();
      ++at;
    } else if (prompt[at] == '\r' || prompt[at] == '\n') {
      breakLine();
    } else {
      line += prompt[at];
    }
  }
  // The last line has no break after it; an empty prompt still leaves one empty text node.
  element.call<void>("appendChild", Document().call<val>("createTextNode", line));
}

}  // namespace

// Builds the box, publishes it in box_, then waits on its token until AnswerMessageBox resolves
// that token with the chosen answer. Returns 0 at once, showing nothing, when the platform has
// ended or a box is already open.
std::int32_t WebPlatform::ShowMessageBox(std::string_view prompt, std::int32_t style,
                                         std::string_view title) {
  if (ended_ || box_) return 0;
  const auto answers = ButtonAnswers(style);
  auto box = std::make_unique<Box>();
  box->answers.assign(answers.begin(), answers.end());
  box->escapeAnswer = EscapeAnswer(style);
  val element = MakeElement("div", "pc-window pc-msgbox");
  element.call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
  element.call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
  element.call<void>("setAttribute", std::string("aria-labelledby"),
                     std::string("pc-msgbox-title"));
  element.call<void>("setAttribute", std::string("aria-describedby"),
                     std::string("pc-msgbox-prompt"));
  element.set("id", std::string("pc-msgbox"));
  // The style asked for, which the page shows only through its icon and buttons, for tests.
  element.call<void>("setAttribute", std::string("data-style"), std::to_string(style));
  element["style"].set("font", CssFont(kDialogFont));
  element["style"].set("zIndex", nextZ_++);

  val bar = MakeElement("div", "pc-titlebar");
  val caption = MakeElement("span", "pc-titletext");
  caption.set("id", std::string("pc-msgbox-title"));
  caption.set("textContent", std::string(title));
  bar.call<void>("appendChild", caption);
  val close = MakeElement("button", "pc-closebox");
  close.set("type", std::string("button"));
  // Keeps the close box out of the tab order, in step with OnMessageBoxKey, which moves among the
  // answer buttons only.
  close.set("tabIndex", -1);
  close.call<void>("setAttribute", std::string("aria-label"), std::string("Close"));
  // The close box does what Escape does, and is dimmed where Escape does nothing.
  close.set("disabled", box->escapeAnswer == 0);
  Listen(close, "click", static_cast<int>(Event::kAnswer), 0, box->escapeAnswer);
  bar.call<void>("appendChild", close);
  element.call<void>("appendChild", bar);

  val body = MakeElement("div", "pc-msgbox-body");
  if (PictureSource icon = MessageBoxIcon(style, icons_)) {
    val picture = MakeElement("canvas", "pc-msgbox-icon");
    picture.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    DrawPicture(picture, icon(), kDialogFont);
    body.call<void>("appendChild", picture);
  }
  val text = MakeElement("div", "pc-msgbox-prompt");
  text.set("id", std::string("pc-msgbox-prompt"));
  WriteLines(text, prompt);
  body.call<void>("appendChild", text);
  element.call<void>("appendChild", body);

  val row = MakeElement("div", "pc-msgbox-buttons");
  for (int answer : answers) {
    val button = MakeElement("button", "pc-button");
    button.set("type", std::string("button"));
    button.call<void>("setAttribute", std::string("data-answer"), std::to_string(answer));
    WriteCaption(button, AnswerCaption(answer));
    Listen(button, "click", static_cast<int>(Event::kAnswer), 0, answer);
    row.call<void>("appendChild", button);
    box->buttons.push_back(button);
  }
  element.call<void>("appendChild", row);
  // The box must be in the page before it is measured: a detached element has an offsetWidth and
  // offsetHeight of 0, which would put its top left corner at the centre.
  screen_.call<void>("appendChild", element);

  // Centred on the screen, as a box with no owner is.
  int left = (screen_["clientWidth"].as<int>() - element["offsetWidth"].as<int>()) / 2;
  int top = (screen_["clientHeight"].as<int>() - element["offsetHeight"].as<int>()) / 2;
  element["style"].set("left", std::to_string(left) + "px");
  element["style"].set("top", std::to_string(top) + "px");

  const std::size_t defaultButton = DefaultButtonAt(style);
  box->element = element;
  // The token ties this wait to this box, and the local copies of it and of the buttons stay
  // usable once the box has moved into box_.
  box->token = nextToken_++;
  int token = box->token;
  std::vector<val> buttons = box->buttons;
  box_ = std::move(box);
  UpdateInert();
  // The focus has to be set before the wait, since nothing below WaitFor runs until the box is
  // answered.
  buttons[defaultButton].call<void>("focus");
  int answer = WaitFor(token);
  // While box_ was set, FocusControl only recorded the window's control. Clearing active_ first
  // keeps Activate from finding the window already active when the keyboard goes back to it.
  if (WebWindow* window = Active()) {
    active_ = nullptr;
    Activate(*window);
  }
  return answer;
}

// The token is read before the box is destroyed, and box_ is empty before the wait is resolved, so
// the code that resumes can open another box without getting 0 from it.
void WebPlatform::AnswerMessageBox(int answer) {
  // An answer of 0 means that Escape has no meaning for this style, so the box stays open.
  if (!box_ || answer == 0) return;
  int token = box_->token;
  box_->element.call<void>("remove");
  box_.reset();
  UpdateInert();
  Resolve(token, answer);
}

// Tab and Shift+Tab go round the box's buttons; Escape answers only where Windows lets it.
void WebPlatform::OnMessageBoxKey(val e) {
  // Runs only while a box is open, as box_ is used below without a check.
  const std::string key = e["key"].as<std::string>();
  if (key == "Escape") {
    e.call<void>("preventDefault");
    return AnswerMessageBox(box_->escapeAnswer);
  }
  // Other keys are left to the browser, so Enter and Space still click the focused button.
  if (key != "Tab" && key != "ArrowLeft" && key != "ArrowRight") return;
  e.call<void>("preventDefault");
  const auto count = static_cast<int>(box_->buttons.size());
  // With the focus on none of the buttons, the move counts from the first.
  int at = 0;
  for (int i = 0; i < count; ++i) {
    if (box_->buttons[static_cast<std::size_t>(i)] == Document()["activeElement"]) at = i;
  }
  bool back = key == "ArrowLeft" || e["shiftKey"].as<bool>();
  // Adding count before the second remainder keeps the index from going negative. With three
  // buttons, back from 0 gives (-1 + 3) % 3 = 2, and on from 2 gives 0.
  box_->buttons[static_cast<std::size_t>(((at + (back ? -1 : 1)) % count + count) % count)]
      .call<void>("focus");
}

// ---- The clipboard: the asynchronous clipboard on the user's click, else the browser's copy
// command on a selection, else a message box and the text shown selected, to copy by hand.

void WebPlatform::ClearClipboard() { WriteClipboardText(""); }

void WebPlatform::SetClipboardText(std::string_view text) {
  // A string_view need not end in a null character, which the c_str() calls below rely on.
  std::string copy(text);
  // A result other than 0 counts as copied and ends the attempts.
  if (WriteClipboardText(copy.c_str()) != 0) return;
  if (CopyThroughSelection(copy.c_str()) != 0) return;
  ShowMessageBox(
      "The code was not copied: the browser keeps the clipboard closed to this page. "
      "It is shown selected instead, ready to copy by hand.",
      0x30, Document()["title"].as<std::string>());
  // Comes after the message box is answered, so the selected text gets the focus last and keeps
  // it.
  ShowCopyByHand(copy);
}

void WebPlatform::ShowCopyByHand(std::string_view text) {
  // Removes the panel of an earlier copy, so that the id stays unique and only the latest text is
  // shown.
  val old = Document().call<val>("getElementById", std::string("pc-copy-by-hand"));
  if (!old.isNull()) old.call<void>("remove");
  val panel = MakeElement("div", "pc-copy-by-hand");
  panel.set("id", std::string("pc-copy-by-hand"));
  panel.call<void>("setAttribute", std::string("role"), std::string("region"));
  panel.call<void>("setAttribute", std::string("aria-label"),
                   std::string("The code, to copy by hand"));
  val area = MakeElement("textarea", "pc-copy-text");
  // Read-only text can still be selected and copied, but not changed by a stray key.
  area.set("readOnly", true);
  area.set("value", std::string(text));
  panel.call<void>("appendChild", area);
  val close = MakeElement("button", "pc-button");
  close.set("type", std::string("button"));
  close.set("textContent", std::string("Close"));
  Listen(close, "click", static_cast<int>(Event::kDismiss), 0, -1);
  panel.call<void>("appendChild", close);
  screen_.call<void>("appendChild", panel);
  // Works only once the panel is in the page, as a detached element cannot take the focus.
  area.call<void>("focus");
  area.call<void>("select");
}

}  // namespace promptcraft::platform::web
