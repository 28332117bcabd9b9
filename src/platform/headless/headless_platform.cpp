#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/text.h"

namespace promptcraft::platform {

struct HeadlessPlatform::Control {
  const ControlLayout* layout;
  std::string caption;
  std::string text;
  int value;
  bool enabled;
  bool visible;

  ControlKind Kind() const { return layout->kind; }
  std::string_view Name() const { return layout->name; }
};

struct HeadlessPlatform::Window {
  Form* form;
  std::vector<Control> controls;  // in layout order
  float left = 0;
  float top = 0;
  bool shown = false;
  std::string focus;
  std::string openMenu;
};

HeadlessPlatform::HeadlessPlatform(float screenWidth, float screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

HeadlessPlatform::~HeadlessPlatform() = default;

// ---- Lookups.

HeadlessPlatform::Window* HeadlessPlatform::Find(std::string_view window) const {
  for (const auto& w : windows_) {
    if (w->form->Name() == window) return w.get();
  }
  return nullptr;
}

HeadlessPlatform::Window& HeadlessPlatform::Loaded(const Form& form) const {
  for (const auto& w : windows_) {
    if (w->form == &form) return *w;
  }
  NoSuch("window not loaded", form.Name());
}

HeadlessPlatform::Control& HeadlessPlatform::ControlOf(const Window& window,
                                                       std::string_view name) const {
  auto& controls = const_cast<std::vector<Control>&>(window.controls);
  return controls[ControlIndex(window.form->Layout(), name)];
}

std::size_t HeadlessPlatform::IndexOf(const Window& window, const Control& control) {
  return static_cast<std::size_t>(&control - window.controls.data());
}

// Seen only when it, every container up to the window, and the page it stands on are shown.
bool HeadlessPlatform::OnScreen(const Window& window, const Control& control) const {
  if (!window.shown || !control.visible) return false;
  const Container& container = control.layout->container;
  if (container.control.empty()) return true;
  const Control& parent = ControlOf(window, container.control);
  if (container.page >= 0 && parent.value != container.page) return false;
  return OnScreen(window, parent);
}

bool HeadlessPlatform::Usable(const Window& window, const Control& control) const {
  if (!TakesInput(window) || !OnScreen(window, control)) return false;
  for (const Control* c = &control;;) {
    if (!c->enabled) return false;
    std::string_view container = c->layout->container.control;
    if (container.empty()) return true;
    c = &ControlOf(window, container);
  }
}

bool HeadlessPlatform::TakesInput(const Window& window) const {
  if (ended_ || boxOpen_ || !window.shown) return false;
  return modal_.empty() || modal_.back() == window.form;
}

HeadlessPlatform::Window* HeadlessPlatform::Active() const {
  if (ended_ || boxOpen_) return nullptr;
  if (!modal_.empty()) return &Loaded(*modal_.back());
  for (const auto& w : windows_) {
    if (w->form == active_ && w->shown) return w.get();
  }
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->shown) return it->get();
  }
  return nullptr;
}

// ---- Windows.

void HeadlessPlatform::Load(Form& form) {
  if (ended_ || Find(form.Name()) != nullptr) return;
  auto window = std::make_unique<Window>();
  window->form = &form;
  for (const ControlLayout& layout : form.Layout().controls) {
    const Settings& s = layout.settings;
    window->controls.push_back(
        {&layout, std::string(layout.caption), "", s.value, s.enabled, s.visible});
  }
  if (auto first = FirstTabStop(form.Layout())) window->focus = window->controls[*first].Name();
  windows_.push_back(std::move(window));
  // Loaded before its load handler runs, so that the handler may show the window.
  form.Form_Load();
}

void HeadlessPlatform::Show(Form& form, Modality modality) {
  if (ended_) return;
  if (Find(form.Name()) == nullptr) Load(form);
  Window* window = Find(form.Name());
  if (window == nullptr) return;  // its load handler ended the program
  active_ = &form;
  if (window->shown) return;  // brought to the front, nothing more
  window->shown = true;
  if (modality == Modality::kModeless) return;
  modal_.push_back(&form);
  Pump([&] { return Find(form.Name()) == nullptr; }, true);
}

void HeadlessPlatform::Unload(Form& form) {
  std::erase(modal_, &form);
  std::erase_if(windows_, [&](const auto& w) { return w->form == &form; });
}

void HeadlessPlatform::End() {
  ended_ = true;
  boxOpen_ = false;
  modal_.clear();
  windows_.clear();
}

float HeadlessPlatform::Width(const Form& form) const {
  Loaded(form);
  return static_cast<float>(form.Layout().clientWidth) + 2 * kBorder;
}

float HeadlessPlatform::Height(const Form& form) const {
  Loaded(form);
  float menuBar = form.Layout().menus.empty() ? 0 : kMenuBar;
  return static_cast<float>(form.Layout().clientHeight) + 2 * kBorder + kTitleBar + menuBar;
}

void HeadlessPlatform::SetLeft(Form& form, float left) { Loaded(form).left = left; }
void HeadlessPlatform::SetTop(Form& form, float top) { Loaded(form).top = top; }

// ---- Controls.

void HeadlessPlatform::SetCaption(Form& form, std::string_view button, std::string_view caption) {
  ControlOf(Loaded(form), button).caption = caption;
}

void HeadlessPlatform::SetEnabled(Form& form, std::string_view button, bool enabled) {
  Window& window = Loaded(form);
  ControlOf(window, button).enabled = enabled;
  RepairFocus(window);
}

void HeadlessPlatform::SetVisible(Form& form, std::string_view picture, bool visible) {
  Window& window = Loaded(form);
  ControlOf(window, picture).visible = visible;
  RepairFocus(window);
}

bool HeadlessPlatform::IsSelected(const Form& form, std::string_view option) const {
  return ControlOf(Loaded(form), option).value != 0;
}

void HeadlessPlatform::Select(Form& form, std::string_view option) {
  Window& window = Loaded(form);
  SelectInGroup(window, ControlOf(window, option));
}

std::int16_t HeadlessPlatform::CheckValue(const Form& form, std::string_view checkBox) const {
  return static_cast<std::int16_t>(ControlOf(Loaded(form), checkBox).value);
}

std::string HeadlessPlatform::Text(const Form& form, std::string_view textBox) const {
  return ControlOf(Loaded(form), textBox).text;
}

void HeadlessPlatform::SetPage(Form& form, std::string_view tabControl, std::int16_t page) {
  Window& window = Loaded(form);
  ControlOf(window, tabControl).value = page;
  RepairFocus(window);
}

void HeadlessPlatform::SetFocus(Form& form, std::string_view control) {
  Window& window = Loaded(form);
  window.focus = ControlOf(window, control).Name();
}

// The options of one frame form one group; the others are never touched.
void HeadlessPlatform::SelectInGroup(Window& window, Control& option) {
  for (std::size_t i : OptionGroup(window.form->Layout(), IndexOf(window, option))) {
    window.controls[i].value = 0;
  }
  option.value = 1;
}

// ---- Focus and the tab order: only tab stops on the screen and enabled are reached.

void HeadlessPlatform::MoveFocus(Window& window, bool forward) {
  std::vector<const Control*> stops;
  for (std::size_t i : TabOrder(window.form->Layout())) {
    const Control& c = window.controls[i];
    if (TakesFocus(c.Kind()) && c.layout->tabStop && Usable(window, c)) stops.push_back(&c);
  }
  if (stops.empty()) return;
  int current = -1;
  if (const Control* focused = window.focus.empty() ? nullptr : &ControlOf(window, window.focus))
    current = focused->layout->tabIndex;
  const Control* next = forward ? stops.front() : stops.back();
  if (forward) {
    auto it = std::ranges::find_if(stops, [&](auto* c) { return c->layout->tabIndex > current; });
    if (it != stops.end()) next = *it;
  } else {
    auto it = std::ranges::find_if(stops.rbegin(), stops.rend(),
                                   [&](auto* c) { return c->layout->tabIndex < current; });
    if (it != stops.rend()) next = *it;
  }
  window.focus = next->Name();
}

// A control that leaves the screen or is disabled loses the focus to the tab control.
void HeadlessPlatform::RepairFocus(Window& window) {
  if (window.focus.empty()) return;
  const Control& focused = ControlOf(window, window.focus);
  if (OnScreen(window, focused) && focused.enabled) return;
  if (!window.shown) return;
  window.focus.clear();
  for (const Control& c : window.controls) {
    if (c.Kind() == ControlKind::kTabControl && OnScreen(window, c)) window.focus = c.Name();
  }
  if (window.focus.empty()) MoveFocus(window, true);
}

// ---- The message box and the clipboard.

std::int32_t HeadlessPlatform::ShowMessageBox(std::string_view prompt, std::int32_t style,
                                              std::string_view title) {
  if (ended_) return 0;
  lastBox_ = MessageBoxSeen{std::string(prompt), style, std::string(title)};
  boxOpen_ = true;
  boxAnswer_ = 0;
  Pump([&] { return !boxOpen_; }, true);
  boxOpen_ = false;
  return boxAnswer_;
}

void HeadlessPlatform::ClearClipboard() { clipboard_.clear(); }

void HeadlessPlatform::SetClipboardText(std::string_view text) {
  clipboard_.clear();
  clipboard_[std::string(kTextFormat)] = text;
}

void HeadlessPlatform::PutOnClipboard(std::string_view format, std::string_view data) {
  clipboard_[std::string(format)] = data;
}

// ---- The event loop.

void HeadlessPlatform::Post(std::function<void()> task) { input_.push_back(std::move(task)); }

int HeadlessPlatform::Run() {
  Pump([] { return false; }, false);
  return 0;
}

// Runs queued input until `done`, the end of the program, or the last window's close. A modal
// wait that runs out of input could never return on a real desktop; here it ends the program.
void HeadlessPlatform::Pump(const std::function<bool()>& done, bool nested) {
  while (!ended_ && !windows_.empty() && !done()) {
    if (input_.empty()) {
      if (nested) {
        stalled_ = true;
        End();
      }
      return;
    }
    auto task = std::move(input_.front());
    input_.pop_front();
    task();
  }
}

// ---- The user's input.

void HeadlessPlatform::Deliver(Window& window, std::string_view control) {
  window.openMenu.clear();
  active_ = window.form;
  // The window may be unloaded by its own handler: nothing of it is touched after this.
  window.form->Click(control);
}

bool HeadlessPlatform::Click(std::string_view windowName, std::string_view name) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  if (FindMenu(window->form->Layout(), name) != nullptr) {
    Deliver(*window, name);
    return true;
  }
  Control& control = ControlOf(*window, name);
  if (!Usable(*window, control)) return false;
  if (TakesFocus(control.Kind())) window->focus = control.Name();
  if (control.Kind() == ControlKind::kOptionButton) SelectInGroup(*window, control);
  if (control.Kind() == ControlKind::kCheckBox) control.value = control.value == 1 ? 0 : 1;
  Deliver(*window, name);
  return true;
}

bool HeadlessPlatform::ClickTab(std::string_view windowName, std::string_view tabControl,
                                int page) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  Control& tabs = ControlOf(*window, tabControl);
  if (!Usable(*window, tabs) || page < 0 ||
      page >= static_cast<int>(tabs.layout->settings.tabs.size()))
    return false;
  window->openMenu.clear();
  active_ = window->form;
  tabs.value = page;
  window->focus = tabs.Name();
  RepairFocus(*window);
  return true;
}

// Typed line breaks become carriage return + line feed. A keystroke that no longer fits is
// refused; a paste is cut where the box is full.
void HeadlessPlatform::TypeInto(Control& box, std::string_view text, bool asOnePaste) {
  std::string arriving = WithCrLfBreaks(text);
  int limit = box.layout->settings.maxLength;
  if (limit == 0) {
    box.text += arriving;
    return;
  }
  auto room = [&] {
    std::size_t used = Utf16Length(box.text);
    return used >= static_cast<std::size_t>(limit) ? 0 : limit - used;
  };
  if (asOnePaste) {
    box.text += FittingStart(arriving, room());
    return;
  }
  for (std::string_view rest = arriving; !rest.empty();) {
    std::string_view stroke = FirstCharacter(rest);
    if (Utf16Length(stroke) <= room()) box.text += stroke;
    rest.remove_prefix(stroke.size());
  }
}

bool HeadlessPlatform::TypeOrPaste(std::string_view windowName, std::string_view textBox,
                                   std::string_view text, bool asOnePaste) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  Control& box = ControlOf(*window, textBox);
  if (box.Kind() != ControlKind::kTextBox || !Usable(*window, box)) return false;
  active_ = window->form;
  window->focus = box.Name();
  TypeInto(box, text, asOnePaste);
  return true;
}

bool HeadlessPlatform::Type(std::string_view window, std::string_view textBox,
                            std::string_view text) {
  return TypeOrPaste(window, textBox, text, false);
}

bool HeadlessPlatform::Paste(std::string_view window, std::string_view textBox,
                             std::string_view text) {
  return TypeOrPaste(window, textBox, text, true);
}

bool HeadlessPlatform::PressCloseBox(std::string_view windowName) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  Unload(*window->form);
  return true;
}

bool HeadlessPlatform::Move(std::string_view windowName, float left, float top) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  window->left = left;
  window->top = top;
  return true;
}

bool HeadlessPlatform::AnswerMessageBox(std::int32_t button) {
  if (!boxOpen_) return false;
  boxAnswer_ = button;
  boxOpen_ = false;
  return true;
}

// Alt with a letter: a tab page, then a menu of the menu bar, then a control's caption.
bool HeadlessPlatform::PressAccessKey(Window& window, char key) {
  for (Control& c : window.controls) {
    if (c.Kind() != ControlKind::kTabControl || !Usable(window, c)) continue;
    const auto& pages = c.layout->settings.tabs;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      if (AccessKey(pages[page]) != key) continue;
      c.value = static_cast<int>(page);
      window.focus = c.Name();
      RepairFocus(window);
      return true;
    }
  }
  for (const MenuLayout& menu : window.form->Layout().menus) {
    if (menu.parent.empty() && AccessKey(menu.caption) == key) {
      window.openMenu = menu.name;
      return true;
    }
  }
  for (Control& c : window.controls) {
    if (AccessKey(c.caption) == key && Usable(window, c)) {
      Click(window.form->Name(), c.Name());
      return true;
    }
  }
  return false;
}

// Arrow keys move the selection through an option group, and the page through the tabs.
bool HeadlessPlatform::PressArrow(Window& window, int step) {
  if (window.focus.empty()) return false;
  Control& focused = ControlOf(window, window.focus);
  if (focused.Kind() == ControlKind::kTabControl) {
    int page = focused.value + step;
    if (page < 0 || page >= static_cast<int>(focused.layout->settings.tabs.size())) return false;
    focused.value = page;
    RepairFocus(window);
    return true;
  }
  if (focused.Kind() != ControlKind::kOptionButton) return false;
  std::vector<Control*> group;
  for (std::size_t i : OptionGroup(window.form->Layout(), IndexOf(window, focused))) {
    if (Usable(window, window.controls[i])) group.push_back(&window.controls[i]);
  }
  auto at = std::ranges::find(group, &focused) - group.begin();
  auto count = static_cast<std::ptrdiff_t>(group.size());
  Control& next = *group[((at + step) % count + count) % count];
  window.focus = next.Name();
  SelectInGroup(window, next);
  Deliver(window, next.Name());
  return true;
}

bool HeadlessPlatform::Press(std::string_view key) {
  Window* window = Active();
  if (window == nullptr) return false;
  if (key == "Tab" || key == "Shift+Tab") {
    window->openMenu.clear();
    MoveFocus(*window, key == "Tab");
    return true;
  }
  if (key.starts_with("Alt+") && key.size() == 5) {
    window->openMenu.clear();
    return PressAccessKey(*window, key[4]);
  }
  if (key == "Escape") {
    bool wasOpen = !window->openMenu.empty();
    window->openMenu.clear();
    return wasOpen;
  }
  if (key == "Enter") {
    if (!window->openMenu.empty() || window->focus.empty()) return false;
    Control& focused = ControlOf(*window, window->focus);
    if (focused.Kind() != ControlKind::kTextBox || !focused.layout->settings.multiLine)
      return false;
    TypeInto(focused, "\n", false);
    return true;
  }
  if (key == "Left" || key == "Up") return window->openMenu.empty() && PressArrow(*window, -1);
  if (key == "Right" || key == "Down") return window->openMenu.empty() && PressArrow(*window, 1);
  if (key.size() == 1 && !window->openMenu.empty()) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    for (const MenuLayout& item : window->form->Layout().menus) {
      if (item.parent == window->openMenu && AccessKey(item.caption) == letter) {
        Deliver(*window, item.name);
        return true;
      }
    }
    return false;
  }
  if (key.size() == 1) return false;
  NoSuch("no such key", key);
}

// ---- What a user sees.

std::optional<HeadlessPlatform::ControlView> HeadlessPlatform::View(std::string_view windowName,
                                                                    std::string_view name) const {
  const Window* window = Find(windowName);
  if (window == nullptr) return std::nullopt;
  const Control& c = ControlOf(*window, name);
  return ControlView{c.caption, c.text, c.value, c.enabled, OnScreen(*window, c)};
}

std::vector<std::string> HeadlessPlatform::OpenWindows() const {
  std::vector<std::string> names;
  for (const auto& w : windows_) {
    if (w->shown) names.emplace_back(w->form->Name());
  }
  return names;
}

std::optional<HeadlessPlatform::Geometry> HeadlessPlatform::WindowGeometry(
    std::string_view windowName) const {
  const Window* window = Find(windowName);
  if (window == nullptr) return std::nullopt;
  return Geometry{window->left, window->top, Width(*window->form), Height(*window->form)};
}

std::string HeadlessPlatform::Focus() const {
  const Window* window = Active();
  if (window == nullptr || window->focus.empty()) return "";
  return std::string(window->form->Name()) + "." + window->focus;
}

std::string HeadlessPlatform::OpenMenu() const {
  const Window* window = Active();
  return window ? window->openMenu : "";
}

}  // namespace promptcraft::platform
