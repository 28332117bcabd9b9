#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/desktop.h"
#include "platform/text.h"
#include "platform/web/web_wait.h"

namespace promptcraft::platform::web {
namespace {

WebPlatform* running = nullptr;

}  // namespace

WebPlatform::WebPlatform()
    : screen_(Document().call<val>("getElementById", std::string("pc-screen"))) {
  running = this;
  Listen(screen_, "pointermove", static_cast<int>(Event::kPointerMove), 0, -1);
  Listen(screen_, "pointerup", static_cast<int>(Event::kPointerUp), 0, -1);
  Listen(Document(), "keydown", static_cast<int>(Event::kKeyDown), 0, -1);
}

WebPlatform::~WebPlatform() {
  if (running == this) running = nullptr;
}

// ---- Lookups.

WebWindow* WebPlatform::BySerial(int serial) const {
  for (const auto& w : windows_) {
    if (w->serial == serial) return w.get();
  }
  return nullptr;
}

WebWindow& WebPlatform::Loaded(const Form& form) const {
  for (const auto& w : windows_) {
    if (w->form == &form) return *w;
  }
  NoSuch("window not loaded", form.Name());
}

int WebPlatform::IndexOf(const WebWindow& window, std::string_view control) const {
  return static_cast<int>(ControlIndex(window.form->Layout(), control));
}

// The innermost modal window, else the one the user last worked in, else the frontmost.
WebWindow* WebPlatform::Active() const {
  if (ended_ || box_) return nullptr;
  WebWindow* found = nullptr;
  for (const auto& w : windows_) {
    if (!w->shown) continue;
    if (w->modal) found = w.get();
  }
  if (found != nullptr) return found;
  for (const auto& w : windows_) {
    if (w->shown && w->form == active_) return w.get();
  }
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->shown) return it->get();
  }
  return nullptr;
}

// The window comes to the front and takes the keyboard, on the control it last had.
void WebPlatform::Activate(WebWindow& window) {
  window.element["style"].set("zIndex", nextZ_++);
  if (active_ == window.form) return;
  active_ = window.form;
  for (const auto& w : windows_) {
    w->element.call<void>("toggleAttribute", std::string("data-active"), w.get() == &window);
  }
  if (window.focus >= 0) FocusControl(window, window.focus);
}

// Whatever a modal window or the message box blocks is inert: no click, key or focus reaches it.
void WebPlatform::UpdateInert() {
  const WebWindow* modal = nullptr;
  for (const auto& w : windows_) {
    if (w->shown && w->modal) modal = w.get();
  }
  for (const auto& w : windows_) {
    bool blocked = box_ != nullptr || (modal != nullptr && modal != w.get());
    w->element.set("inert", blocked);
  }
}

// ---- Windows.

void WebPlatform::Load(Form& form) {
  if (ended_) return;
  for (const auto& w : windows_) {
    if (w->form == &form) return;
  }
  windows_.push_back(BuildWindow(form, nextSerial_++, screen_));
  WebWindow& window = *windows_.back();
  // The window opens with the focus on the first tab stop of its tab order.
  const auto& controls = form.Layout().controls;
  auto first = FirstTabStop(form.Layout());
  window.focus = first ? static_cast<int>(*first) : -1;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind == ControlKind::kTabControl)
      ShowPage(window, static_cast<int>(i), window.page[i]);
  }
  if (!window.due.empty())
    val::module_property("pcSoon")(static_cast<int>(Event::kDraw), window.serial);
  UpdateInert();
  form.Form_Load();
}

void WebPlatform::Show(Form& form, Modality modality) {
  if (ended_) return;
  Load(form);
  auto found = std::find_if(windows_.begin(), windows_.end(),
                            [&](const auto& w) { return w->form == &form; });
  if (found == windows_.end()) return;  // its load handler closed it
  WebWindow& window = **found;
  if (window.shown) {
    Activate(window);  // brought to the front, nothing more
    return;
  }
  window.shown = true;
  window.element.call<void>("setAttribute", std::string("data-shown"), std::string("1"));
  window.modal = modality == Modality::kModal;
  if (window.modal)
    window.element.call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
  UpdateInert();
  active_ = nullptr;
  Activate(window);
  if (!window.modal) return;
  window.waitToken = nextToken_++;
  WaitFor(window.waitToken);
}

void WebPlatform::Unload(Form& form) {
  auto found = std::find_if(windows_.begin(), windows_.end(),
                            [&](const auto& w) { return w->form == &form; });
  if (found == windows_.end()) return;
  std::unique_ptr<WebWindow> window = std::move(*found);
  windows_.erase(found);
  window->element.call<void>("remove");
  if (drag_.serial == window->serial) drag_ = {};
  if (active_ == &form) active_ = nullptr;
  UpdateInert();
  if (WebWindow* next = Active()) Activate(*next);
  if (window->waitToken != 0) Resolve(window->waitToken, 0);
  FinishIfLast();
}

// The program has ended: the page says so and offers to start it again.
void WebPlatform::FinishIfLast() {
  if (!windows_.empty() && !ended_) return;
  ended_ = true;
  if (box_) box_->element.call<void>("remove");
  box_.reset();
  val::module_property("onProgramEnded")();
}

void WebPlatform::End() {
  ended_ = true;
  for (const auto& w : windows_) w->element.call<void>("remove");
  windows_.clear();
  FinishIfLast();
}

// The outer size from the table and the frame the page's style draws (web_window.h), so that the
// window need not be laid out to be measured.
float WebPlatform::Width(const Form& form) const {
  Loaded(form);
  return static_cast<float>(form.Layout().clientWidth + 2 * kFramePixels * kTwipsPerPixel);
}

float WebPlatform::Height(const Form& form) const {
  Loaded(form);
  int frame =
      2 * kFramePixels + kTitleBarPixels + (form.Layout().menus.empty() ? 0 : kMenuBarPixels);
  return static_cast<float>(form.Layout().clientHeight + frame * kTwipsPerPixel);
}

void WebPlatform::SetLeft(Form& form, float left) {
  Loaded(form).element["style"].set("left", std::to_string(Pixels(left)) + "px");
}

void WebPlatform::SetTop(Form& form, float top) {
  Loaded(form).element["style"].set("top", std::to_string(Pixels(top)) + "px");
}

// The screen is the page's viewport.
float WebPlatform::ScreenWidth() const {
  return static_cast<float>(val::global("innerWidth").as<int>() * kTwipsPerPixel);
}

float WebPlatform::ScreenHeight() const {
  return static_cast<float>(val::global("innerHeight").as<int>() * kTwipsPerPixel);
}

// ---- Controls.

void WebPlatform::SetCaption(Form& form, std::string_view button, std::string_view caption) {
  WebWindow& window = Loaded(form);
  const auto index = static_cast<std::size_t>(IndexOf(window, button));
  WriteCaption(window.controls[index], caption);
  NameFor(window.controls[index], window.form->Layout(), window.form->Layout().controls[index],
          caption);
}

// Tells a screen reader which button the window marks as its choice of default.
void WebPlatform::MarkDefault(Form& form, std::string_view button, bool isDefault) {
  WebWindow& window = Loaded(form);
  val element = window.controls[static_cast<std::size_t>(IndexOf(window, button))];
  if (isDefault) {
    element.call<void>("setAttribute", std::string("aria-description"), std::string("default"));
  } else {
    element.call<void>("removeAttribute", std::string("aria-description"));
  }
}

void WebPlatform::SetEnabled(Form& form, std::string_view button, bool enabled) {
  WebWindow& window = Loaded(form);
  int index = IndexOf(window, button);
  window.controls[static_cast<std::size_t>(index)].set("disabled", !enabled);
  if (HoldsFocus(window, index)) RepairFocus(window);
}

void WebPlatform::SetVisible(Form& form, std::string_view picture, bool visible) {
  WebWindow& window = Loaded(form);
  int index = IndexOf(window, picture);
  window.boxes[static_cast<std::size_t>(index)].set("hidden", !visible);
  if (HoldsFocus(window, index)) RepairFocus(window);
}

// The control has the window's focus, itself or inside it; only then can a change of it lose
// the focus, and the page need not be laid out to find out.
bool WebPlatform::HoldsFocus(const WebWindow& window, int index) const {
  if (window.focus < 0) return false;
  return window.focus == index ||
         window.boxes[static_cast<std::size_t>(index)].call<bool>(
             "contains", window.controls[static_cast<std::size_t>(window.focus)]);
}

bool WebPlatform::IsSelected(const Form& form, std::string_view option) const {
  const WebWindow& window = Loaded(form);
  return window.controls[static_cast<std::size_t>(IndexOf(window, option))]["checked"].as<bool>();
}

// The browser clears the others of the option's group, and reports nothing for a change made
// from code.
void WebPlatform::Select(Form& form, std::string_view option) {
  WebWindow& window = Loaded(form);
  window.controls[static_cast<std::size_t>(IndexOf(window, option))].set("checked", true);
}

std::int16_t WebPlatform::CheckValue(const Form& form, std::string_view checkBox) const {
  const WebWindow& window = Loaded(form);
  return window.controls[static_cast<std::size_t>(IndexOf(window, checkBox))]["checked"].as<bool>()
             ? 1
             : 0;
}

std::string WebPlatform::Text(const Form& form, std::string_view textBox) const {
  const WebWindow& window = Loaded(form);
  return WithCrLfBreaks(window.controls[static_cast<std::size_t>(IndexOf(window, textBox))]["value"]
                            .as<std::string>());
}

void WebPlatform::SetPage(Form& form, std::string_view tabControl, std::int16_t page) {
  WebWindow& window = Loaded(form);
  ShowPage(window, IndexOf(window, tabControl), page);
  RepairFocus(window);
}

void WebPlatform::SetFocus(Form& form, std::string_view control) {
  WebWindow& window = Loaded(form);
  FocusControl(window, IndexOf(window, control));
}

// ---- Events.

void WebPlatform::Deliver(WebWindow& window, std::string_view name) {
  active_ = window.form;
  // The handler may unload the window: nothing of it is touched after this.
  window.form->Click(name);
}

// The title bar drags its window; the pointer is followed over the whole screen.
void WebPlatform::OnDrag(Event event, val e) {
  WebWindow* window = BySerial(drag_.serial);
  if (window == nullptr) return;
  auto at = [](double pixels) { return std::to_string(static_cast<int>(pixels)) + "px"; };
  window->element["style"].set("left", at(drag_.left + e["clientX"].as<double>() - drag_.startX));
  window->element["style"].set("top", at(drag_.top + e["clientY"].as<double>() - drag_.startY));
  if (event == Event::kPointerUp) drag_ = {};
}

int WebPlatform::Run() {
  if (!ended_) emscripten_exit_with_live_runtime();
  return 0;
}

void WebPlatform::OnEvent(Event event, int serial, int target) {
  if (ended_) return;
  val e = val::module_property("pcEvent");
  if (event == Event::kKeyDown) {
    if (box_) return OnMessageBoxKey(e);
    return OnKeyDown(e);
  }
  if (event == Event::kAnswer) return AnswerMessageBox(target);
  if (event == Event::kDismiss) {
    val panel = Document().call<val>("getElementById", std::string("pc-copy-by-hand"));
    if (!panel.isNull()) panel.call<void>("remove");
    return;
  }
  if (event == Event::kDraw) {
    if (WebWindow* window = BySerial(serial)) DrawDuePictures(*window);
    return;
  }
  if (event == Event::kPointerMove || event == Event::kPointerUp) return OnDrag(event, e);
  WebWindow* window = BySerial(serial);
  if (window == nullptr) return;
  switch (event) {
    case Event::kClick:
      return OnClick(*window, e);
    case Event::kChange:
    case Event::kBeforeInput: {
      int index = IndexOf(e["target"]);
      if (index < 0) return;
      if (event == Event::kBeforeInput) return OnBeforeInput(*window, index, e);
      if (window->form->Layout().controls[static_cast<std::size_t>(index)].kind ==
          ControlKind::kOptionButton)
        OnOptionEvent(*window, index, true);
      return;
    }
    case Event::kFocusIn:
      for (std::size_t i = 0; i < window->controls.size(); ++i) {
        if (window->controls[i] == e["target"]) window->focus = static_cast<int>(i);
      }
      active_ = window->form;
      return;
    case Event::kMouseDown:
      return OnMouseDown(*window, e);
    default:
      return;
  }
}

// The row of the table an element stands for, from its data-index; -1 for none.
int WebPlatform::IndexOf(val element) {
  if (element.isNull() || element.isUndefined()) return -1;
  val index = element.call<val>("getAttribute", std::string("data-index"));
  return index.isString() ? std::stoi(index.as<std::string>()) : -1;
}

// A click reaches the innermost of the close box, a menu, a tab or a control it was on.
void WebPlatform::OnClick(WebWindow& window, val e) {
  const auto& layout = window.form->Layout();
  val hit = e["target"].call<val>("closest",
                                  std::string("[data-close],[data-menu],[data-tab],[data-index]"));
  if (hit.isNull()) return CloseMenu(window);
  if (hit.call<bool>("hasAttribute", std::string("data-close"))) return Unload(*window.form);
  if (hit.call<bool>("hasAttribute", std::string("data-menu"))) {
    int menu = std::stoi(hit.call<std::string>("getAttribute", std::string("data-menu")));
    const MenuLayout& m = layout.menus[static_cast<std::size_t>(menu)];
    if (m.parent.empty())
      return window.openMenu == menu ? CloseMenu(window) : OpenMenu(window, menu);
    CloseMenu(window);
    return Deliver(window, m.name);
  }
  CloseMenu(window);
  if (hit.call<bool>("hasAttribute", std::string("data-tab"))) {
    int page = std::stoi(hit.call<std::string>("getAttribute", std::string("data-tab")));
    int tabControl = IndexOf(hit.call<val>("closest", std::string("[data-index]")));
    ShowPage(window, tabControl, page);
    return FocusControl(window, tabControl);
  }
  int index = IndexOf(hit);
  const ControlLayout& c = layout.controls[static_cast<std::size_t>(index)];
  if (c.kind == ControlKind::kOptionButton) return OnOptionEvent(window, index, false);
  Deliver(window, c.name);
}

// A press on a window brings it to the front; on its title bar it starts to drag it. Presses
// beside the controls keep the focus where it was, as on a desktop window.
void WebPlatform::OnMouseDown(WebWindow& window, val e) {
  val target = e["target"];
  if (window.openMenu >= 0 && target.call<val>("closest", std::string(".pc-menubar")).isNull())
    CloseMenu(window);
  bool onTitle = window.titleBar.call<bool>("contains", target) && !(target == window.closeBox);
  bool focusable = target.call<bool>(
      "matches", std::string("input,textarea,button:not(.pc-closebox),[role=tablist]"));
  if (!focusable) e.call<void>("preventDefault");
  active_ = nullptr;
  Activate(window);
  if (onTitle) {
    drag_ = {window.serial, e["clientX"].as<double>(), e["clientY"].as<double>(),
             window.element["offsetLeft"].as<double>(), window.element["offsetTop"].as<double>()};
  }
}

}  // namespace promptcraft::platform::web

// The one way in from the page's glue; it may wait, inside a modal window or the message box.
extern "C" EMSCRIPTEN_KEEPALIVE void pc_event(int event, int window, int target) {
  if (promptcraft::platform::web::running != nullptr) {
    promptcraft::platform::web::running->OnEvent(
        static_cast<promptcraft::platform::web::Event>(event), window, target);
  }
}

namespace promptcraft::platform {

std::unique_ptr<Platform> MakeDesktopPlatform(int, char**) {
  return std::make_unique<web::WebPlatform>();
}

}  // namespace promptcraft::platform
