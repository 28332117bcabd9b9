// Builds a window's elements from its layout table: the frame and title bar, the menu bar, and
// one element per control with the role and accessible name a screen reader needs.
#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "platform/web/web_pictures.h"
#include "platform/web/web_platform.h"

namespace promptcraft::platform::web {
namespace {

std::string Str(std::string_view text) { return std::string(text); }

void Place(val element, const Place& place) {
  val style = element["style"];
  style.set("left", std::to_string(Pixels(static_cast<float>(place.left))) + "px");
  style.set("top", std::to_string(Pixels(static_cast<float>(place.top))) + "px");
  style.set("width", std::to_string(Pixels(static_cast<float>(place.width))) + "px");
  style.set("height", std::to_string(Pixels(static_cast<float>(place.height))) + "px");
}

std::string CssColour(Bgr colour) {
  return "rgb(" + std::to_string(Red(colour)) + "," + std::to_string(Green(colour)) + "," +
         std::to_string(Blue(colour)) + ")";
}

// The label that stands right above a text box in its container names it.
const ControlLayout* LabelAbove(const WindowLayout& window, const ControlLayout& box) {
  const ControlLayout* best = nullptr;
  for (const ControlLayout& c : window.controls) {
    if (c.kind != ControlKind::kLabel || c.container.control != box.container.control ||
        c.container.page != box.container.page)
      continue;
    bool above = c.place.top < box.place.top;
    bool overlaps = c.place.left < box.place.left + box.place.width &&
                    box.place.left < c.place.left + c.place.width;
    if (above && overlaps && (best == nullptr || c.place.top > best->place.top)) best = &c;
  }
  return best;
}

// An option or the check box: the input, whose id is the control's name, and its caption.
val MakeChoice(WebWindow& w, const ControlLayout& c, const char* type, int index) {
  val box = MakeElement("div", "pc-choice");
  val input = MakeElement("input", "");
  input.set("type", type);
  input.set("id", Str(c.name));
  input.set("tabIndex", -1);
  if (c.kind == ControlKind::kOptionButton) {
    input.set("name", Str(w.form->Name()) + "." + Str(c.container.control));
    input.set("checked", c.settings.value == 1);
  } else {
    input.set("checked", c.settings.value == 1);
  }
  box.call<void>("appendChild", input);
  if (!c.caption.empty()) {
    val label = MakeElement("label", "pc-caption");
    label.set("htmlFor", Str(c.name));
    WriteCaption(label, c.caption);
    box.call<void>("appendChild", label);
  } else if (!c.settings.accessibleName.empty()) {
    input.call<void>("setAttribute", std::string("aria-label"), Str(c.settings.accessibleName));
  }
  Listen(input, "click", static_cast<int>(Event::kClick), w.serial, index);
  Listen(input, "change", static_cast<int>(Event::kChange), w.serial, index);
  w.controls[index] = input;
  return box;
}

// The tab control: a tab list whose id is the control's name, and one panel per page that
// holds the page's controls, placed from the tab control's corner as the table gives them.
val MakeTabControl(WebWindow& w, const ControlLayout& c, int index) {
  val box = MakeElement("div", "pc-tabcontrol");
  val list = MakeElement("div", "pc-tablist");
  list.set("id", Str(c.name));
  list.call<void>("setAttribute", std::string("role"), std::string("tablist"));
  list.set("tabIndex", -1);
  list["style"].set("height",
                    std::to_string(Pixels(static_cast<float>(c.settings.tabHeight))) + "px");
  box.call<void>("appendChild", list);
  val frame = MakeElement("div", "pc-tabframe");
  frame["style"].set("top",
                     std::to_string(Pixels(static_cast<float>(c.settings.tabHeight))) + "px");
  box.call<void>("appendChild", frame);
  int perRow = std::max(c.settings.tabsPerRow, static_cast<int>(c.settings.tabs.size()));
  int tabWidth = Pixels(static_cast<float>(c.place.width)) / perRow;
  for (std::size_t page = 0; page < c.settings.tabs.size(); ++page) {
    std::string tabId = Str(c.name) + "-tab" + std::to_string(page);
    std::string pageId = Str(c.name) + "-page" + std::to_string(page);
    val tab = MakeElement("div", "pc-tab");
    tab.set("id", tabId);
    tab.call<void>("setAttribute", std::string("role"), std::string("tab"));
    tab.call<void>("setAttribute", std::string("aria-controls"), pageId);
    tab["style"].set("width", std::to_string(tabWidth) + "px");
    WriteCaption(tab, c.settings.tabs[page]);
    Listen(tab, "click", static_cast<int>(Event::kTab), w.serial, index, static_cast<int>(page));
    list.call<void>("appendChild", tab);
    val panel = MakeElement("div", "pc-tabpanel");
    panel.set("id", pageId);
    panel.call<void>("setAttribute", std::string("role"), std::string("tabpanel"));
    panel.call<void>("setAttribute", std::string("aria-labelledby"), tabId);
    box.call<void>("appendChild", panel);
    w.tabs[index].push_back(tab);
    w.pages[index].push_back(panel);
  }
  w.page[index] = c.settings.value;
  w.controls[index] = list;
  return box;
}

val MakeControl(WebWindow& w, const ControlLayout& c, int index) {
  const Settings& s = c.settings;
  val element = val::undefined();
  switch (c.kind) {
    case ControlKind::kTabControl:
      return MakeTabControl(w, c, index);
    case ControlKind::kOptionButton:
      return MakeChoice(w, c, "radio", index);
    case ControlKind::kCheckBox:
      return MakeChoice(w, c, "checkbox", index);
    case ControlKind::kFrame: {
      element = MakeElement("div", "pc-frame");
      val caption = MakeElement("span", "pc-frame-caption");
      std::string captionId = Str(w.form->Name()) + "." + Str(c.name) + "-caption";
      caption.set("id", captionId);
      WriteCaption(caption, c.caption);
      element.call<void>("appendChild", caption);
      bool hasOptions = std::any_of(w.form->Layout().controls.begin(),
                                    w.form->Layout().controls.end(), [&](const ControlLayout& o) {
                                      return o.kind == ControlKind::kOptionButton &&
                                             o.container.control == c.name;
                                    });
      element.call<void>("setAttribute", std::string("role"),
                         std::string(hasOptions ? "radiogroup" : "group"));
      element.call<void>("setAttribute", std::string("aria-labelledby"), captionId);
      break;
    }
    case ControlKind::kTextBox: {
      element = MakeElement(s.multiLine ? "textarea" : "input", "pc-textbox");
      element.set("spellcheck", false);
      if (const ControlLayout* label = LabelAbove(w.form->Layout(), c)) {
        element.call<void>("setAttribute", std::string("aria-labelledby"), Str(label->name));
      }
      Listen(element, "beforeinput", static_cast<int>(Event::kBeforeInput), w.serial, index);
      break;
    }
    case ControlKind::kCommandButton:
      element = MakeElement("button", "pc-button");
      element.set("type", std::string("button"));
      WriteCaption(element, c.caption);
      Listen(element, "click", static_cast<int>(Event::kClick), w.serial, index);
      break;
    case ControlKind::kLabel:
      element = MakeElement("div", "pc-label");
      WriteCaption(element, c.caption);
      Listen(element, "click", static_cast<int>(Event::kClick), w.serial, index);
      break;
    case ControlKind::kPicture:
      element = PictureElement(s.picture, s.font.value_or(kDialogFont));
      if (!s.accessibleName.empty()) {
        element.call<void>("setAttribute", std::string("role"), std::string("img"));
        element.call<void>("setAttribute", std::string("aria-label"), Str(s.accessibleName));
      }
      Listen(element, "click", static_cast<int>(Event::kClick), w.serial, index);
      break;
  }
  if (TakesFocus(c.kind)) element.set("tabIndex", -1);
  element.set("id", Str(c.name));
  w.controls[index] = element;
  return element;
}

void BuildMenus(WebWindow& w, val bar) {
  const auto& menus = w.form->Layout().menus;
  w.menus.assign(menus.size(), val::undefined());
  w.popups.assign(menus.size(), val::undefined());
  for (std::size_t i = 0; i < menus.size(); ++i) {
    const MenuLayout& m = menus[i];
    val item = MakeElement("div", m.parent.empty() ? "pc-menu" : "pc-menuitem");
    item.set("id", Str(m.name));
    item.call<void>("setAttribute", std::string("role"), std::string("menuitem"));
    WriteCaption(item, m.caption);
    Listen(item, "click", static_cast<int>(Event::kMenu), w.serial, static_cast<int>(i));
    w.menus[i] = item;
    if (m.parent.empty()) {
      item.call<void>("setAttribute", std::string("aria-haspopup"), std::string("menu"));
      item.call<void>("setAttribute", std::string("aria-expanded"), std::string("false"));
      val popup = MakeElement("div", "pc-popup");
      popup.call<void>("setAttribute", std::string("role"), std::string("menu"));
      popup.call<void>("setAttribute", std::string("aria-labelledby"), Str(m.name));
      popup.set("hidden", true);
      item.call<void>("appendChild", popup);
      w.popups[i] = popup;
      bar.call<void>("appendChild", item);
    } else {
      const MenuLayout* parent = FindMenu(w.form->Layout(), m.parent);
      w.popups[static_cast<std::size_t>(parent - menus.data())].call<void>("appendChild", item);
    }
  }
}

val MakeTitleBar(WebWindow& w) {
  const WindowLayout& layout = w.form->Layout();
  val bar = MakeElement("div", "pc-titlebar");
  if (layout.icon != PictureId::kNone) {
    val icon = SmallIconElement(layout.icon);
    icon.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    bar.call<void>("appendChild", icon);
  }
  val caption = MakeElement("span", "pc-titletext");
  std::string captionId = Str(layout.name) + "-caption";
  caption.set("id", captionId);
  caption.set("textContent", Str(layout.caption));
  bar.call<void>("appendChild", caption);
  val close = MakeElement("button", "pc-closebox");
  close.set("type", std::string("button"));
  close.set("tabIndex", -1);
  close.call<void>("setAttribute", std::string("aria-label"), std::string("Close"));
  bar.call<void>("appendChild", close);
  Listen(close, "click", static_cast<int>(Event::kCloseBox), w.serial, -1);
  w.element.call<void>("setAttribute", std::string("aria-labelledby"), captionId);
  w.closeBox = close;
  w.titleBar = bar;
  return bar;
}

}  // namespace

int Pixels(float twips) {
  return static_cast<int>(std::lround(twips / static_cast<float>(kTwipsPerPixel)));
}

val Document() { return val::global("document"); }

val MakeElement(const char* tag, const char* className) {
  val element = Document().call<val>("createElement", std::string(tag));
  if (className[0] != '\0') element.set("className", std::string(className));
  return element;
}

// The dialog font is the platform's sans-serif, in faces whose metrics fit the tables; a face
// the machine lacks gives way to a monospaced one, as the tables' other face is.
std::string CssFont(const Font& font) {
  std::string family = font.face == kDialogFont.face
                           ? "Arial, 'Liberation Sans', Helvetica, sans-serif"
                           : "'" + Str(font.face) + "', 'Liberation Mono', monospace";
  char points[16];
  std::snprintf(points, sizeof points, "%.2fpt", static_cast<double>(font.points));
  return std::to_string(font.weight) + " " + points + " " + family;
}

void WriteCaption(val element, std::string_view caption) {
  element.set("textContent", std::string());
  std::string plain;
  auto flush = [&] {
    if (plain.empty()) return;
    element.call<void>("appendChild", Document().call<val>("createTextNode", plain));
    plain.clear();
  };
  for (std::size_t at = 0; at < caption.size(); ++at) {
    if (caption[at] != '&' || at + 1 >= caption.size()) {
      plain += caption[at];
    } else if (caption[at + 1] == '&') {
      plain += '&';
      ++at;
    } else {
      flush();
      std::string_view letter = FirstCharacter(caption.substr(at + 1));
      val underlined = MakeElement("u", "");
      underlined.set("textContent", Str(letter));
      element.call<void>("appendChild", underlined);
      at += letter.size();
    }
  }
  flush();
  if (auto key = AccessKey(caption)) {
    element.call<void>("setAttribute", std::string("aria-keyshortcuts"),
                       std::string("Alt+") + *key);
  } else {
    element.call<void>("removeAttribute", std::string("aria-keyshortcuts"));
  }
}

void Listen(val element, const char* type, int event, int serial, int target, int extra) {
  element.call<void>("addEventListener", std::string(type),
                     val::module_property("pcForward")(event, serial, target, extra));
}

std::unique_ptr<WebWindow> BuildWindow(Form& form, int serial, val screen) {
  const WindowLayout& layout = form.Layout();
  auto w = std::make_unique<WebWindow>();
  w->form = &form;
  w->serial = serial;
  w->element = MakeElement("div", "pc-window");
  w->element.set("id", Str(layout.name));
  w->element.call<void>("setAttribute", std::string("role"), std::string("dialog"));
  w->element["style"].set("font", CssFont(kDialogFont));
  w->element.call<void>("appendChild", MakeTitleBar(*w));
  if (!layout.menus.empty()) {
    val bar = MakeElement("div", "pc-menubar");
    bar.call<void>("setAttribute", std::string("role"), std::string("menubar"));
    BuildMenus(*w, bar);
    w->element.call<void>("appendChild", bar);
  }
  val client = MakeElement("div", "pc-client");
  client["style"].set("width",
                      std::to_string(Pixels(static_cast<float>(layout.clientWidth))) + "px");
  client["style"].set("height",
                      std::to_string(Pixels(static_cast<float>(layout.clientHeight))) + "px");
  w->element.call<void>("appendChild", client);

  const std::size_t count = layout.controls.size();
  w->controls.assign(count, val::undefined());
  w->boxes.assign(count, val::undefined());
  w->tabs.assign(count, {});
  w->pages.assign(count, {});
  w->page.assign(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const ControlLayout& c = layout.controls[i];
    val box = MakeControl(*w, c, static_cast<int>(i));
    // Which row of the table the box is, for whoever reads the page.
    box.call<void>("setAttribute", std::string("data-control"), Str(c.name));
    box.call<void>("setAttribute", std::string("data-kind"),
                   std::to_string(static_cast<int>(c.kind)));
    Place(box, c.place);
    // A control without a font of its own takes the window's, never its frame's.
    box["style"].set("font", CssFont(c.settings.font.value_or(kDialogFont)));
    if (c.settings.foreColour) box["style"].set("color", CssColour(*c.settings.foreColour));
    if (c.settings.background == Background::kButtonFace)
      box.call<void>("setAttribute", std::string("data-face"), std::string("1"));
    if (!c.settings.visible) box.set("hidden", true);
    if (!c.settings.enabled) w->controls[i].set("disabled", true);
    w->boxes[i] = box;
  }
  // Each control goes into its container once all are made, whatever the order of the table.
  for (std::size_t i = 0; i < count; ++i) {
    const Container& in = layout.controls[i].container;
    val parent = client;
    if (!in.control.empty()) {
      auto at = static_cast<std::size_t>(FindControl(layout, in.control) - layout.controls.data());
      parent = in.page >= 0 ? w->pages[at][static_cast<std::size_t>(in.page)] : w->boxes[at];
    }
    parent.call<void>("appendChild", w->boxes[i]);
  }
  Listen(w->element, "mousedown", static_cast<int>(Event::kMouseDown), serial, -1);
  Listen(w->element, "focusin", static_cast<int>(Event::kFocusIn), serial, -1);
  screen.call<void>("appendChild", w->element);
  return w;
}

}  // namespace promptcraft::platform::web
