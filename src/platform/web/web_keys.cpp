// Focus, the tab order, pages, menus, the keyboard and the text-box rules of the desktops.
#include <algorithm>
#include <cctype>

#include "platform/text.h"
#include "platform/web/web_platform.h"

namespace promptcraft::platform::web {
namespace {

const ControlLayout& LayoutOf(const WebWindow& window, int index) {
  return window.form->Layout().controls[static_cast<std::size_t>(index)];
}

// The letter of a key from where it sits, so that Alt (Option on a Mac) works whatever
// character the key would type with it.
char LetterOf(const std::string& code) {
  if (code.size() == 4 && code.starts_with("Key")) return code[3];
  if (code.size() == 6 && code.starts_with("Digit")) return code[5];
  return '\0';
}

// The access key that a button's or a choice's caption shows.
std::string ShortcutOf(const WebWindow& window, std::size_t index) {
  val element = window.controls[index];
  switch (window.form->Layout().controls[index].kind) {
    case ControlKind::kCommandButton:
      break;
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox:
      element = window.boxes[index].call<val>("querySelector", std::string("label"));
      break;
    default:
      return "";
  }
  if (element.isNull()) return "";
  val shortcut = element.call<val>("getAttribute", std::string("aria-keyshortcuts"));
  return shortcut.isString() ? shortcut.as<std::string>() : "";
}

}  // namespace

// On the screen and enabled, up to its window, and on the page shown.
bool WebPlatform::Usable(const WebWindow& window, int index) const {
  val element = window.controls[static_cast<std::size_t>(index)];
  return window.shown && !element["disabled"].as<bool>() && element.call<bool>("checkVisibility");
}

// The window remembers the control; while the message box is open the keyboard stays with the
// box, and the window takes its control back when the box closes.
void WebPlatform::FocusControl(WebWindow& window, int index) {
  window.focus = index;
  if (box_ == nullptr) window.controls[static_cast<std::size_t>(index)].call<void>("focus");
}

// A control that leaves the screen or is disabled gives the focus to the tab control, or to the
// first tab stop when there is none.
void WebPlatform::RepairFocus(WebWindow& window) {
  if (window.focus < 0 || !window.shown || Usable(window, window.focus)) return;
  const auto& controls = window.form->Layout().controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind == ControlKind::kTabControl && Usable(window, static_cast<int>(i))) {
      return FocusControl(window, static_cast<int>(i));
    }
  }
  MoveFocus(window, true);
}

// Tab and Shift+Tab follow the table's tab order through the tab stops on the screen.
void WebPlatform::MoveFocus(WebWindow& window, bool forward) {
  const auto& controls = window.form->Layout().controls;
  std::vector<int> stops;
  int current = -1;  // the focus's place among the stops, or where it would stand
  for (std::size_t i : TabOrder(window.form->Layout())) {
    const int index = static_cast<int>(i);
    if (index == window.focus) current = static_cast<int>(stops.size());
    if (TakesFocus(controls[i].kind) && controls[i].tabStop && Usable(window, index))
      stops.push_back(index);
  }
  if (stops.empty()) return;
  const auto count = static_cast<int>(stops.size());
  bool onStop =
      current >= 0 && current < count && stops[static_cast<std::size_t>(current)] == window.focus;
  int next;
  if (forward) {
    next = current < 0 ? 0 : (onStop ? current + 1 : current) % count;
  } else {
    next = current < 0 ? count - 1 : ((current - 1) % count + count) % count;
  }
  FocusControl(window, stops[static_cast<std::size_t>(next)]);
}

void WebPlatform::ShowPage(WebWindow& window, int tabControl, int page) {
  auto at = static_cast<std::size_t>(tabControl);
  window.page[at] = page;
  DrawPicturesOn(window, tabControl, page);
  if (!window.due.empty())
    val::module_property("pcSoon")(static_cast<int>(Event::kDraw), window.serial);
  for (std::size_t p = 0; p < window.tabs[at].size(); ++p) {
    bool current = static_cast<int>(p) == page;
    window.tabs[at][p].call<void>("setAttribute", std::string("aria-selected"),
                                  std::string(current ? "true" : "false"));
    window.pages[at][p].set("hidden", !current);
    if (current) {
      window.controls[at].call<void>("setAttribute", std::string("aria-activedescendant"),
                                     window.tabs[at][p]["id"].as<std::string>());
    }
  }
  RepairFocus(window);
}

void WebPlatform::OpenMenu(WebWindow& window, int menu) {
  CloseMenu(window);
  window.openMenu = menu;
  window.popups[static_cast<std::size_t>(menu)].set("hidden", false);
  window.menus[static_cast<std::size_t>(menu)].call<void>(
      "setAttribute", std::string("aria-expanded"), std::string("true"));
}

void WebPlatform::CloseMenu(WebWindow& window) {
  if (window.openMenu < 0) return;
  auto at = static_cast<std::size_t>(window.openMenu);
  window.popups[at].set("hidden", true);
  window.menus[at].call<void>("setAttribute", std::string("aria-expanded"), std::string("false"));
  window.openMenu = -1;
}

// A click from the keyboard: what the mouse would do to the control, then its handler.
void WebPlatform::PressControl(WebWindow& window, int index) {
  const ControlLayout& c = LayoutOf(window, index);
  val element = window.controls[static_cast<std::size_t>(index)];
  if (TakesFocus(c.kind)) FocusControl(window, index);
  if (c.kind == ControlKind::kOptionButton) element.set("checked", true);
  if (c.kind == ControlKind::kCheckBox) element.set("checked", !element["checked"].as<bool>());
  Deliver(window, c.name);
}

// Alt with a letter: a tab page, then a menu of the menu bar, then a control's caption.
bool WebPlatform::PressAccessKey(WebWindow& window, char letter) {
  const WindowLayout& layout = window.form->Layout();
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlLayout& c = layout.controls[i];
    if (c.kind != ControlKind::kTabControl || !Usable(window, static_cast<int>(i))) continue;
    for (std::size_t page = 0; page < c.settings.tabs.size(); ++page) {
      if (AccessKey(c.settings.tabs[page]) != letter) continue;
      ShowPage(window, static_cast<int>(i), static_cast<int>(page));
      FocusControl(window, static_cast<int>(i));
      return true;
    }
  }
  for (std::size_t i = 0; i < layout.menus.size(); ++i) {
    if (layout.menus[i].parent.empty() && AccessKey(layout.menus[i].caption) == letter) {
      OpenMenu(window, static_cast<int>(i));
      return true;
    }
  }
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    if (ShortcutOf(window, i) == std::string("Alt+") + letter &&
        Usable(window, static_cast<int>(i))) {
      PressControl(window, static_cast<int>(i));
      return true;
    }
  }
  return false;
}

void WebPlatform::OnKeyDown(val e) {
  WebWindow* window = Active();
  if (window == nullptr) return;
  const std::string key = e["key"].as<std::string>();
  const bool alt = e["altKey"].as<bool>(), ctrl = e["ctrlKey"].as<bool>();
  const char letter = LetterOf(e["code"].as<std::string>());
  const int focus = window->focus;
  const ControlLayout* focused = focus >= 0 ? &LayoutOf(*window, focus) : nullptr;
  if (key == "Tab") {
    e.call<void>("preventDefault");
    CloseMenu(*window);
    return MoveFocus(*window, !e["shiftKey"].as<bool>());
  }
  if (alt && !ctrl && letter != '\0') {
    e.call<void>("preventDefault");
    CloseMenu(*window);
    PressAccessKey(*window, letter);
    return;
  }
  if (window->openMenu >= 0) {
    e.call<void>("preventDefault");
    if (key == "Escape") return CloseMenu(*window);
    const auto& menus = window->form->Layout().menus;
    const std::string_view open = menus[static_cast<std::size_t>(window->openMenu)].name;
    for (const MenuLayout& item : menus) {
      if (letter != '\0' && item.parent == open && AccessKey(item.caption) == letter) {
        CloseMenu(*window);
        return Deliver(*window, item.name);
      }
    }
    return;
  }
  // Enter presses no button and Escape no Cancel: the windows have neither default nor cancel.
  if (key == "Enter" && (focused == nullptr || focused->kind != ControlKind::kTextBox)) {
    e.call<void>("preventDefault");
    return;
  }
  const bool back = key == "ArrowLeft" || key == "ArrowUp";
  const bool on = key == "ArrowRight" || key == "ArrowDown";
  if ((back || on) && focused != nullptr && focused->kind == ControlKind::kTabControl) {
    e.call<void>("preventDefault");
    int page = window->page[static_cast<std::size_t>(focus)] + (on ? 1 : -1);
    if (page >= 0 && page < static_cast<int>(focused->settings.tabs.size()))
      ShowPage(*window, focus, page);
  }
}

// A click on an option reports it, and so does a new selection by the keyboard, which the
// browser tells by a change alone.
void WebPlatform::OnOptionEvent(WebWindow& window, int index, bool isChange) {
  if (isChange && reportedOption_ == index) {
    reportedOption_ = -1;
    return;
  }
  reportedOption_ = isChange ? -1 : index;
  Deliver(window, LayoutOf(window, index).name);
}

// Text boxes hold what the desktops' do: a keystroke that does not fit is refused, a paste is
// cut where the box is full, and a line break counts as two characters.
void WebPlatform::OnBeforeInput(WebWindow& window, int index, val e) {
  const int limit = LayoutOf(window, index).settings.maxLength;
  const std::string type = e["inputType"].as<std::string>();
  if (limit == 0 || !type.starts_with("insert")) return;
  std::string arriving;
  if (type == "insertLineBreak" || type == "insertParagraph") {
    arriving = "\n";
  } else if (!e["data"].isNull() && !e["data"].isUndefined()) {
    arriving = e["data"].as<std::string>();
  } else if (!e["dataTransfer"].isNull() && !e["dataTransfer"].isUndefined()) {
    arriving = e["dataTransfer"].call<std::string>("getData", std::string("text/plain"));
  }
  arriving = WithCrLfBreaks(arriving);
  val box = window.controls[static_cast<std::size_t>(index)];
  const std::string value = WithCrLfBreaks(box["value"].as<std::string>());
  const int start = box["selectionStart"].as<int>(), end = box["selectionEnd"].as<int>();
  const std::string selected =
      WithCrLfBreaks(box["value"].call<std::string>("substring", start, end));
  const std::size_t used = Utf16Length(value) - Utf16Length(selected);
  const std::size_t room = used >= static_cast<std::size_t>(limit) ? 0 : limit - used;
  const bool typed = type == "insertText" || type == "insertLineBreak" || type == "insertParagraph";
  std::string_view fitting = FittingStart(arriving, room);
  if (fitting.size() == arriving.size()) return;
  e.call<void>("preventDefault");
  if (typed || fitting.empty()) return;
  box.call<void>("setRangeText", std::string(fitting), start, end, std::string("end"));
}

}  // namespace promptcraft::platform::web
