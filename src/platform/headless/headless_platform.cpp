/*
 * Keeps each loaded window in memory as a Window holding the changeable state of its controls, and
 * answers the program's calls by reading and changing that state. Post queues the user's actions
 * and Pump runs them one at a time: from Run for the whole program, and nested inside Show for a
 * modal window or ShowMessageBox for the box. The flags ended_ and boxOpen_ and the stack modal_
 * decide which window hears input. A form must be loaded before its controls are used, because
 * Loaded throws otherwise, and End empties the window list.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/headless/headless_windows.h"
#include "platform/text.h"

namespace promptcraft::platform {

HeadlessPlatform::HeadlessPlatform(float screenWidth, float screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

HeadlessPlatform::~HeadlessPlatform() = default;

// ---- Lookups.

HeadlessPlatform::Window* HeadlessPlatform::Find(std::string_view window) const {
  // The list owns its windows through pointers, so a result stays valid while others are loaded,
  // but not after this window's Unload or End.
  for (const auto& w : windows_) {
    if (w->form->Name() == window) return w.get();
  }
  return nullptr;
}

HeadlessPlatform::Window& HeadlessPlatform::Loaded(const Form& form) const {
  // Matches the form's address, not its name. NoSuch throws, so a caller never has to test the
  // result.
  for (const auto& w : windows_) {
    if (w->form == &form) return *w;
  }
  NoSuch("window not loaded", form.Name());
}

HeadlessPlatform::Control& HeadlessPlatform::ControlOf(const Window& window,
                                                       std::string_view name) const {
  // Lets const queries and changing calls share one lookup. The cast is legal because Load creates
  // each Window as a non-const object.
  auto& controls = const_cast<std::vector<Control>&>(window.controls);
  // The layout's row number fits this vector because Load adds one control per row, in the same
  // order.
  return controls[ControlIndex(window.form->Layout(), name)];
}

std::size_t HeadlessPlatform::IndexOf(const Window& window, const Control& control) {
  // Only meaningful for a reference into this window's own vector, where the third control gives
  // 2; a copy of a control would give nonsense.
  return static_cast<std::size_t>(&control - window.controls.data());
}

// Seen only when it, every container up to the window, and the page it stands on are shown.
bool HeadlessPlatform::OnScreen(const Window& window, const Control& control) const {
  if (!window.shown || !control.visible) return false;
  const Container& container = control.layout->container;
  if (container.control.empty()) return true;
  const Control& parent = ControlOf(window, container.control);
  // A control on page 1 is hidden while its tab control's value is 0. In a frame the page is -1,
  // so the frame's value is not compared.
  if (container.page >= 0 && parent.value != container.page) return false;
  // Ends at a control that stands on the window itself, so a layout's containers must not form a
  // loop.
  return OnScreen(window, parent);
}

bool HeadlessPlatform::Usable(const Window& window, const Control& control) const {
  if (!TakesInput(window) || !OnScreen(window, control)) return false;
  // Climbs from the control to the window, so a disabled frame or tab control disables everything
  // inside it.
  for (const Control* c = &control;;) {
    if (!c->enabled) return false;
    std::string_view container = c->layout->container.control;
    if (container.empty()) return true;
    c = &ControlOf(window, container);
  }
}

bool HeadlessPlatform::TakesInput(const Window& window) const {
  if (ended_ || boxOpen_ || !window.shown) return false;
  // With modal windows A and then B open, only B takes input; A has to wait until B is unloaded.
  return modal_.empty() || modal_.back() == window.form;
}

HeadlessPlatform::Window* HeadlessPlatform::Active() const {
  if (ended_ || boxOpen_) return nullptr;
  // Unload takes a form out of modal_ and windows_ together; were it left in modal_, this lookup
  // would throw.
  if (!modal_.empty()) return &Loaded(*modal_.back());
  for (const auto& w : windows_) {
    // active_ is only compared, never followed, so a form that has since been unloaded simply
    // matches nothing here.
    if (w->form == active_ && w->shown) return w.get();
  }
  // Without a usable active_, the shown window that was loaded last takes over.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->shown) return it->get();
  }
  return nullptr;
}

// ---- Windows.

void HeadlessPlatform::Load(Form& form) {
  // The name is the key: loading a form whose name is already present does nothing, and its load
  // handler does not run again.
  if (ended_ || Find(form.Name()) != nullptr) return;
  auto window = std::make_unique<Window>();
  window->form = &form;
  for (const ControlLayout& layout : form.Layout().controls) {
    const Settings& s = layout.settings;
    // Caption and settings are copied as starting values, while the row itself is kept by address
    // and must outlive the window.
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
  // A second Show of a visible window also skips the modal wait, so one window never waits in two
  // loops.
  if (window->shown) return;  // brought to the front, nothing more
  window->shown = true;
  if (modality == Modality::kModeless) return;
  modal_.push_back(&form);
  // Returns once the form is unloaded. The test looks the name up afresh each time, since a kept
  // Window pointer would dangle after Unload.
  Pump([&] { return Find(form.Name()) == nullptr; }, true);
}

void HeadlessPlatform::Unload(Form& form) {
  // Leaving modal_ hands input back to the window beneath. If an outer modal window goes first,
  // its Show still returns only after the inner wait ends, being deeper in the call stack.
  std::erase(modal_, &form);
  std::erase_if(windows_, [&](const auto& w) { return w->form == &form; });
}

void HeadlessPlatform::End() {
  // Every running Pump, nested or not, sees this flag and stops. The clipboard and the last
  // message box stay readable.
  ended_ = true;
  boxOpen_ = false;
  modal_.clear();
  windows_.clear();
}

float HeadlessPlatform::Width(const Form& form) const {
  // Called only for its throw when the form is not loaded.
  Loaded(form);
  return static_cast<float>(form.Layout().clientWidth) + 2 * kBorder;
}

float HeadlessPlatform::Height(const Form& form) const {
  Loaded(form);
  float menuBar = form.Layout().menus.empty() ? 0 : kMenuBar;
  // A client height of 3000 with menus gives 3000 + 180 + 285 + 240 = 3705 twips.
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
  // Runs after the change, because it judges the focused control by its new state.
  RepairFocus(window);
}

void HeadlessPlatform::MarkDefault(Form& form, std::string_view button, bool isDefault) {
  ControlOf(Loaded(form), button).markedDefault = isDefault;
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
  // Changes the state only; unlike a user's click, it does not call the form's Click.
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
  // The group includes the option itself, so clearing has to come before the 1 is set.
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
  // Usable also asks TakesInput, so a window blocked by a modal one has no stops and keeps its
  // focus.
  if (stops.empty()) return;
  // Below every real tab index: with no focus, forward finds the first stop, and backward finds
  // none and falls back to the last.
  int current = -1;
  if (const Control* focused = window.focus.empty() ? nullptr : &ControlOf(window, window.focus))
    current = focused->layout->tabIndex;
  const Control* next = forward ? stops.front() : stops.back();
  if (forward) {
    // Compares tab indexes, not positions, so focus on a control that is no tab stop still moves
    // on correctly. With stops 2, 5 and 9, focus at 6 goes forward to 9 and back to 5; from 9,
    // forward wraps to 2.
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
  // Nothing is on screen before the window is shown, so without this a load handler that changes a
  // control would wipe the opening focus.
  if (!window.shown) return;
  window.focus.clear();
  for (const Control& c : window.controls) {
    if (c.Kind() == ControlKind::kTabControl && OnScreen(window, c)) window.focus = c.Name();
  }
  // Reached when no tab control is on screen; the focus stays empty if no stop is usable either.
  if (window.focus.empty()) MoveFocus(window, true);
}

// ---- The message box and the clipboard.

std::int32_t HeadlessPlatform::ShowMessageBox(std::string_view prompt, std::int32_t style,
                                              std::string_view title) {
  if (ended_) return 0;
  lastBox_ = MessageBoxSeen{std::string(prompt), style, std::string(title)};
  boxOpen_ = true;
  // Remains the result when the program ends while the box is waiting.
  boxAnswer_ = 0;
  Pump([&] { return !boxOpen_; }, true);
  // Pump also returns when no window is loaded, with the box still marked open; left set, the flag
  // would block all input.
  boxOpen_ = false;
  return boxAnswer_;
}

void HeadlessPlatform::ClearClipboard() { clipboard_.clear(); }

void HeadlessPlatform::SetClipboardText(std::string_view text) {
  // Drops every other format too, whereas PutOnClipboard replaces only its own.
  clipboard_.clear();
  clipboard_[std::string(kTextFormat)] = text;
}

void HeadlessPlatform::PutOnClipboard(std::string_view format, std::string_view data) {
  clipboard_[std::string(format)] = data;
}

// ---- The event loop.

void HeadlessPlatform::Post(std::function<void()> task) { input_.push_back(std::move(task)); }

int HeadlessPlatform::Run() {
  // An empty queue merely returns here without ending the program, so more input can be posted and
  // Run called again.
  Pump([] { return false; }, false);
  return 0;
}

// Runs queued input until `done`, the end of the program, or the last window's close. A modal
// wait that runs out of input could never return on a real desktop; here it ends the program.
void HeadlessPlatform::Pump(const std::function<bool()>& done, bool nested) {
  while (!ended_ && !windows_.empty() && !done()) {
    if (input_.empty()) {
      // Ending the program also stops the outer loops, and stalled_ tells this apart from an
      // ordinary End.
      if (nested) {
        stalled_ = true;
        End();
      }
      return;
    }
    // Taken off the queue before it runs, because the task may open a modal window whose nested
    // Pump reads the same queue and would otherwise run it again.
    auto task = std::move(input_.front());
    input_.pop_front();
    task();
  }
}

}  // namespace promptcraft::platform
