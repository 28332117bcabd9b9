// Builds a window's elements from its layout table: the frame and title bar, the menu bar, and
// one element per control with the role and accessible name a screen reader needs. The window is
// written as one piece of markup and read back once, so that the page starts with few calls from
// the module into the browser.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text.h"
#include "platform/web/web_pictures.h"
#include "platform/web/web_platform.h"

namespace promptcraft::platform::web {
namespace {

std::string Str(std::string_view text) { return std::string(text); }

// Escapes what could end a text or a double-quoted attribute value. Attr writes double quotes
// only, so the single quotes around font names in CssFont can pass as they are.
void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
  }
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendEscaped(out, c);
  return out;
}

// Starts with a space, so that attributes can be joined one after the other behind a tag name. The
// value is escaped here and must not be escaped before.
std::string Attr(const char* name, std::string_view value) {
  std::string out;
  out.reserve(value.size() + 16);
  out += ' ';
  out += name;
  out += "=\"";
  for (char c : value) AppendEscaped(out, c);
  out += '"';
  return out;
}

std::string Px(int twips) { return std::to_string(Pixels(static_cast<float>(twips))) + "px"; }

std::string CssColour(Bgr colour) {
  return "rgb(" + std::to_string(Red(colour)) + "," + std::to_string(Green(colour)) + "," +
         std::to_string(Blue(colour)) + ")";
}

// The caption's markup: "&" marks the access key, drawn underlined; "&&" is "&" itself.
std::string CaptionMarkup(std::string_view caption) {
  std::string out;
  for (std::size_t at = 0; at < caption.size(); ++at) {
    // An "&" with nothing after it marks no key and is shown as it is.
    if (caption[at] != '&' || at + 1 >= caption.size()) {
      AppendEscaped(out, caption[at]);
    } else if (caption[at + 1] == '&') {
      out += "&amp;";
      ++at;
    } else {
      // Takes the whole UTF-8 sequence, so that a letter of several bytes is not split by the
      // underline's tags.
      std::string_view letter = FirstCharacter(caption.substr(at + 1));
      out += "<u>" + Escape(letter) + "</u>";
      // Lands on the letter's last byte, and the loop's own step moves past it: in "&File" the
      // position goes from 0 to 1 here, then to 2, the "i".
      at += letter.size();
    }
  }
  return out;
}

// Empty when the caption has no access key, so it can be joined into any tag without a check.
std::string ShortcutAttr(std::string_view caption) {
  auto key = AccessKey(caption);
  return key ? Attr("aria-keyshortcuts", std::string("Alt+") + *key) : "";
}

// The box's row of the table, place, font and colour. A control without a font of its own
// takes the window's, never its frame's.
std::string BoxAttrs(const ControlLayout& c) {
  std::string style = "left:" + Px(c.place.left) + ";top:" + Px(c.place.top) +
                      ";width:" + Px(c.place.width) + ";height:" + Px(c.place.height) +
                      ";font:" + CssFont(c.settings.font.value_or(kDialogFont));
  // Without a colour of its own, the element is left to take the one it inherits.
  if (c.settings.foreColour) style += ";color:" + CssColour(*c.settings.foreColour);
  // The name in data-control is how Collect finds the row again. The hidden attribute works by
  // being present, so it is left out altogether for a visible control.
  return Attr("data-control", c.name) +
         Attr("data-kind", std::to_string(static_cast<int>(c.kind))) + Attr("style", style) +
         (c.settings.visible ? "" : " hidden");
}

std::string IndexAttr(int index) { return Attr("data-index", std::to_string(index)); }

// Turns the flat table into nested markup: Within picks the rows of one container, and Control
// calls Within again for frames and tab pages. It keeps a reference to the layout, which must
// outlive it.
class Markup {
 public:
  explicit Markup(const WindowLayout& layout) : layout_(layout) {}

  // The controls that stand in a container (the window's client area when empty), in order.
  std::string Within(std::string_view container, int page) const {
    std::string out;
    for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
      const Container& in = layout_.controls[i].container;
      // Both parts must match: the window and frames are asked for with page -1, tab pages with
      // their number from 0 up.
      if (in.control == container && in.page == page) out += Control(static_cast<int>(i));
    }
    return out;
  }

  std::string Menus() const {
    std::string out;
    for (std::size_t i = 0; i < layout_.menus.size(); ++i) {
      const MenuLayout& m = layout_.menus[i];
      // Only menus without a parent start an entry here. The inner loop gathers their items by the
      // parent's name, so the markup is two levels deep.
      if (!m.parent.empty()) continue;
      out +=
          "<div class=\"pc-menu\" role=\"menuitem\" aria-haspopup=\"menu\" "
          "aria-expanded=\"false\"" +
          Attr("id", m.name) + Attr("data-menu", std::to_string(i)) + ShortcutAttr(m.caption) +
          ">" + CaptionMarkup(m.caption) + "<div class=\"pc-popup\" role=\"menu\" hidden" +
          Attr("aria-labelledby", m.name) + ">";
      for (std::size_t j = 0; j < layout_.menus.size(); ++j) {
        const MenuLayout& item = layout_.menus[j];
        if (item.parent != m.name) continue;
        // The table row is written down because the order of the elements differs from it. With
        // the rows File, Edit and Open, where Open belongs to File, the elements come as 0, 2, 1.
        out += "<div class=\"pc-menuitem\" role=\"menuitem\"" + Attr("id", item.name) +
               Attr("data-menu", std::to_string(j)) + ShortcutAttr(item.caption) + ">" +
               CaptionMarkup(item.caption) + "</div>";
      }
      out += "</div></div>";
    }
    return out;
  }

 private:
  std::string Control(int index) const {
    const ControlLayout& c = layout_.controls[static_cast<std::size_t>(index)];
    const std::string box = BoxAttrs(c);
    const std::string id = Attr("id", c.name);
    const std::string off = c.settings.enabled ? "" : " disabled";
    switch (c.kind) {
      case ControlKind::kTabControl:
        return TabControl(c, index);
      case ControlKind::kOptionButton:
      case ControlKind::kCheckBox: {
        bool option = c.kind == ControlKind::kOptionButton;
        // The tag is left open here, so that the group name and the label can still be added; the
        // return below closes it. The id and row number go on the input, the place and size on the
        // div around it.
        std::string input = std::string("<input tabindex=\"-1\"") +
                            (option ? " type=\"radio\"" : " type=\"checkbox\"") + id +
                            IndexAttr(index) + off + (c.settings.value == 1 ? " checked" : "");
        // The browser's group is the options of one frame or page, as the tables' groups are.
        if (option)
          input += Attr("name", Str(layout_.name) + "." + Str(c.container.control) + "." +
                                    std::to_string(c.container.page));
        // With a caption, the label element names the input through its "for" attribute, and no
        // aria-label is needed.
        if (c.caption.empty() && !c.settings.accessibleName.empty())
          input += Attr("aria-label", c.settings.accessibleName);
        std::string label = c.caption.empty() ? ""
                                              : "<label class=\"pc-caption\"" +
                                                    Attr("for", c.name) + ShortcutAttr(c.caption) +
                                                    ">" + CaptionMarkup(c.caption) + "</label>";
        return "<div class=\"pc-choice\"" + box + ">" + input + ">" + label + "</div>";
      }
      case ControlKind::kFrame: {
        // Only options standing directly in this frame make it a radio group; those in a frame
        // inside it belong to that one.
        bool hasOptions = std::any_of(
            layout_.controls.begin(), layout_.controls.end(), [&](const ControlLayout& o) {
              return o.kind == ControlKind::kOptionButton && o.container.control == c.name;
            });
        std::string captionId = Str(layout_.name) + "." + Str(c.name) + "-caption";
        // The children are written inside the frame's element.
        return "<div class=\"pc-frame\"" + id + box +
               Attr("role", hasOptions ? "radiogroup" : "group") +
               Attr("aria-labelledby", captionId) + "><span class=\"pc-frame-caption\"" +
               Attr("id", captionId) + ">" + CaptionMarkup(c.caption) + "</span>" +
               Within(c.name, -1) + "</div>";
      }
      case ControlKind::kTextBox: {
        const std::string_view label = c.settings.labelledBy;
        // The labelling control's name serves as the element id here, since controls are written
        // with their names as ids.
        std::string attrs = id + box + IndexAttr(index) + off +
                            " tabindex=\"-1\" spellcheck=\"false\"" +
                            (label.empty() ? "" : Attr("aria-labelledby", label));
        // A textarea needs its end tag even when empty; an input has none.
        return c.settings.multiLine ? "<textarea class=\"pc-textbox\"" + attrs + "></textarea>"
                                    : "<input type=\"text\" class=\"pc-textbox\"" + attrs + ">";
      }
      case ControlKind::kCommandButton:
        return "<button" +
               (c.caption.empty() && !c.settings.accessibleName.empty()
                    ? Attr("aria-label", c.settings.accessibleName)
                    : std::string()) +
               " type=\"button\" class=\"pc-button\" tabindex=\"-1\"" + id + box +
               IndexAttr(index) + off + ShortcutAttr(c.caption) + ">" + CaptionMarkup(c.caption) +
               "</button>";
      case ControlKind::kLabel:
        return "<div class=\"pc-label\"" + id + box + IndexAttr(index) + ">" +
               CaptionMarkup(c.caption) + "</div>";
      case ControlKind::kPicture: {
        // A picture without an accessible name gets neither role nor label. The canvas starts
        // empty and is filled later by DrawDuePictures.
        std::string named =
            c.settings.accessibleName.empty()
                ? ""
                : Attr("role", "img") + Attr("aria-label", c.settings.accessibleName);
        return "<canvas class=\"pc-picture\"" + id + box + IndexAttr(index) + named + "></canvas>";
      }
    }
    return "";
  }

  // A tab list whose id is the control's name, and one panel per page that holds the page's
  // controls, placed from the tab control's corner as the table gives them.
  std::string TabControl(const ControlLayout& c, int index) const {
    const auto& pages = c.settings.tabs;
    // All tabs stand in one row, whatever the table asks: three pages with two tabs per row give
    // 3, while three pages with five per row give 5 and leave room for two at the end.
    int perRow = std::max(c.settings.tabsPerRow, static_cast<int>(pages.size()));
    // Whole pixels, rounded down: 400 pixels over 3 tabs make 133 each, and the one left over
    // stays free.
    std::string tabWidth =
        std::to_string(Pixels(static_cast<float>(c.place.width)) / perRow) + "px";
    std::string height = Px(c.settings.tabHeight);
    // The control's id and row number go on the tab list, not on the outer div, which carries only
    // the box.
    std::string list = "<div class=\"pc-tablist\" role=\"tablist\" tabindex=\"-1\"" +
                       Attr("id", c.name) + IndexAttr(index) + Attr("style", "height:" + height) +
                       ">";
    std::string panels;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      std::string tabId = Str(c.name) + "-tab" + std::to_string(page);
      std::string pageId = Str(c.name) + "-page" + std::to_string(page);
      list += "<div class=\"pc-tab\" role=\"tab\"" + Attr("id", tabId) +
              Attr("aria-controls", pageId) + Attr("data-tab", std::to_string(page)) +
              Attr("style", "width:" + tabWidth) + ShortcutAttr(pages[page]) + ">" +
              CaptionMarkup(pages[page]) + "</div>";
      panels += "<div class=\"pc-tabpanel\" role=\"tabpanel\"" + Attr("id", pageId) +
                Attr("aria-labelledby", tabId) + ">" + Within(c.name, static_cast<int>(page)) +
                "</div>";
    }
    // The tab list must come first and the panels must be direct children: Collect takes the first
    // child as the control and finds the panels one level down.
    return "<div class=\"pc-tabcontrol\"" + BoxAttrs(c) + ">" + list +
           "</div><div class=\"pc-tabframe\"" + Attr("style", "top:" + height) + "></div>" +
           panels + "</div>";
  }

  const WindowLayout& layout_;
};

std::string WindowMarkup(const WindowLayout& layout) {
  Markup markup(layout);
  std::string out = "<div class=\"pc-titlebar\">";
  // The icon's canvas has to be the title bar's first child, because BuildWindow draws the icon
  // there.
  if (layout.icon != nullptr) out += "<canvas class=\"pc-picture\" aria-hidden=\"true\"></canvas>";
  out +=
      "<span class=\"pc-titletext\"" + Attr("id", Str(layout.name) + "-caption") + ">" +
      Escape(layout.caption) +
      "</span><button type=\"button\" class=\"pc-closebox\" tabindex=\"-1\" aria-label=\"Close\" "
      "data-close></button></div>";
  if (!layout.menus.empty())
    out += "<div class=\"pc-menubar\" role=\"menubar\">" + markup.Menus() + "</div>";
  out += "<div class=\"pc-client\"" +
         Attr("style", "width:" + Px(layout.clientWidth) + ";height:" + Px(layout.clientHeight)) +
         ">" + markup.Within("", -1) + "</div>";
  return out;
}

// A picture is drawn once its page is first shown: what stays hidden costs nothing.
void DrawPictureOnce(WebWindow& w, std::size_t index) {
  const ControlLayout& c = w.form->Layout().controls[index];
  // The drawn mark is set when the picture is queued, not when it is painted, so a second request
  // before DrawDuePictures runs does not queue it twice.
  if (c.kind != ControlKind::kPicture || c.settings.picture == nullptr || w.drawn[index]) return;
  w.drawn[index] = true;
  w.due.push_back(index);
}

// Whether the control stands on a tab page, itself or through its frames.
bool OnAPage(const WindowLayout& layout, const ControlLayout& c) {
  // Climbs from the control to its container and on to the window, whose name is empty. Each
  // container named must be a control of the same layout.
  for (const ControlLayout* in = &c; !in->container.control.empty();) {
    if (in->container.page >= 0) return true;
    in = FindControl(layout, in->container.control);
  }
  return false;
}

// The elements of the markup, kept per row of the table.
void Collect(WebWindow& w) {
  const WindowLayout& layout = w.form->Layout();
  const std::size_t count = layout.controls.size();
  // The lists run parallel to the table's rows, and an entry stays undefined where no element is
  // found. For page, -1 stands for a control that is not a tab control.
  w.controls.assign(count, val::undefined());
  w.boxes.assign(count, val::undefined());
  w.tabs.assign(count, {});
  w.pages.assign(count, {});
  w.page.assign(count, -1);
  w.drawn.assign(count, false);
  val boxes = w.element.call<val>("querySelectorAll", std::string("[data-control]"));
  const int found = boxes["length"].as<int>();
  for (int n = 0; n < found; ++n) {
    val box = boxes[n];
    // Rows are found by name because the elements come in nesting order, not in table order.
    const ControlLayout& c =
        *FindControl(layout, box.call<std::string>("getAttribute", std::string("data-control")));
    // FindControl gives an element of the layout's own table, so its distance from the start is
    // the row number.
    const auto i = static_cast<std::size_t>(&c - layout.controls.data());
    w.boxes[i] = box;
    bool inner = c.kind == ControlKind::kOptionButton || c.kind == ControlKind::kCheckBox ||
                 c.kind == ControlKind::kTabControl;
    // For a choice or a tab control the box is only a wrapper; what is checked or holds the tabs
    // is its first child, the input or the tab list.
    w.controls[i] = inner ? box["firstElementChild"] : box;
    if (c.kind == ControlKind::kTabControl) {
      val tabs = w.controls[i]["children"];
      // Direct children only, so that the panels of a tab control standing on one of these pages
      // are not mixed in. Tabs and panels pair up by number, as TabControl writes one of each per
      // page.
      val pages = box.call<val>("querySelectorAll", std::string(":scope > .pc-tabpanel"));
      for (int p = 0; p < tabs["length"].as<int>(); ++p) {
        w.tabs[i].push_back(tabs[p]);
        w.pages[i].push_back(pages[p]);
      }
      w.page[i] = c.settings.value;
    }
    // Pictures on tab pages wait for DrawPicturesOn; the others are queued at once.
    if (!OnAPage(layout, c)) DrawPictureOnce(w, i);
  }
  w.menus.assign(layout.menus.size(), val::undefined());
  w.popups.assign(layout.menus.size(), val::undefined());
  val menus = w.element.call<val>("querySelectorAll", std::string("[data-menu]"));
  for (int n = 0; n < menus["length"].as<int>(); ++n) {
    val item = menus[n];
    auto i = static_cast<std::size_t>(
        std::stoi(item.call<std::string>("getAttribute", std::string("data-menu"))));
    // Stored by table row again. Only a top-level menu gets a popup, so an item's entry in popups
    // stays undefined.
    w.menus[i] = item;
    if (layout.menus[i].parent.empty())
      w.popups[i] = item.call<val>("querySelector", std::string(".pc-popup"));
  }
}

}  // namespace

// Right after the window is first drawn, as the desktop editions draw their icons: the window
// does not wait for its pictures to appear.
void DrawDuePictures(WebWindow& w) {
  for (std::size_t index : w.due) {
    const ControlLayout& c = w.form->Layout().controls[index];
    // The picture is asked for only now, so one that is never queued is never made.
    DrawPicture(w.boxes[index], c.settings.picture(), c.settings.font.value_or(kDialogFont));
  }
  w.due.clear();
}

// Queues the pictures standing on one page, directly or deeper down in its frames, and leaves the
// painting to DrawDuePictures. Showing the page again queues nothing new, thanks to the drawn
// marks.
void DrawPicturesOn(WebWindow& w, int tabControl, int page) {
  const WindowLayout& layout = w.form->Layout();
  const std::string_view name = layout.controls[static_cast<std::size_t>(tabControl)].name;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    for (const ControlLayout* in = &layout.controls[i]; !in->container.control.empty();) {
      // The page number counts only together with the tab control's name, as another tab control
      // numbers its pages from 0 too.
      if (in->container.control == name && in->container.page == page) {
        DrawPictureOnce(w, i);
        break;
      }
      in = FindControl(layout, in->container.control);
    }
  }
}

// Rounds to the nearest pixel, with halves going away from zero: 2.5 gives 3 and -2.5 gives -3.
int Pixels(float twips) {
  return static_cast<int>(std::lround(twips / static_cast<float>(kTwipsPerPixel)));
}

// Looked up in the browser once and kept for later calls.
val Document() {
  static const val document = val::global("document");
  return document;
}

// An empty class name leaves the class unset; null is not allowed, as the first character is read.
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
  // The order weight, size, family is the one the CSS font shorthand demands, as in "400 8.25pt"
  // followed by the faces.
  return std::to_string(font.weight) + " " + points + " " + family;
}

void WriteCaption(val element, std::string_view caption) {
  // Setting markup is right here because CaptionMarkup has escaped the caption's own characters.
  element.set("innerHTML", CaptionMarkup(caption));
  if (auto key = AccessKey(caption)) {
    element.call<void>("setAttribute", std::string("aria-keyshortcuts"),
                       std::string("Alt+") + *key);
  } else {
    // A key left from the caption before would otherwise still be announced.
    element.call<void>("removeAttribute", std::string("aria-keyshortcuts"));
  }
}

void NameFor(val element, const WindowLayout& layout, const ControlLayout& control,
             std::string_view caption) {
  // An aria-label takes the place of the visible text for a screen reader, so it is set only while
  // the caption is empty and the table gives a name.
  if (!caption.empty() || control.settings.accessibleName.empty()) {
    element.call<void>("removeAttribute", std::string("aria-label"));
  } else {
    element.call<void>("setAttribute", std::string("aria-label"),
                       AccessibleName(layout, control, caption));
  }
}

// The module's pcForward is called at once with the three numbers, and what it returns becomes the
// listener. Event, window serial and target are thus fixed when listening starts.
void Listen(val element, const char* type, int event, int serial, int target) {
  element.call<void>("addEventListener", std::string(type),
                     val::module_property("pcForward")(event, serial, target));
}

std::unique_ptr<WebWindow> BuildWindow(Form& form, int serial, val screen) {
  const WindowLayout& layout = form.Layout();
  auto w = std::make_unique<WebWindow>();
  // Set before Collect, which reads the layout through the form.
  w->form = &form;
  w->serial = serial;
  w->element = MakeElement("div", "pc-window");
  w->element.set("id", Str(layout.name));
  w->element.call<void>("setAttribute", std::string("role"), std::string("dialog"));
  w->element.call<void>("setAttribute", std::string("aria-labelledby"),
                        Str(layout.name) + "-caption");
  w->element["style"].set("font", CssFont(kDialogFont));
  // Replaces everything inside the element, so the title bar, close box and controls can be looked
  // up only after this.
  w->element.set("innerHTML", WindowMarkup(layout));
  w->titleBar = w->element["firstElementChild"];
  w->closeBox = w->titleBar.call<val>("querySelector", std::string(".pc-closebox"));
  if (layout.icon != nullptr) DrawSmallIcon(w->titleBar["firstElementChild"], layout.icon());
  Collect(*w);
  // The window's events reach the platform, which finds their control from the element.
  for (auto [type, event] : {std::pair{"click", Event::kClick},
                             {"change", Event::kChange},
                             {"beforeinput", Event::kBeforeInput},
                             {"mousedown", Event::kMouseDown},
                             {"focusin", Event::kFocusIn}}) {
    // One listener per type on the window is enough, since these events bubble up from the
    // controls; focusin is used because focus itself does not. Target -1 names no single control.
    Listen(w->element, type, static_cast<int>(event), serial, -1);
  }
  // The element joins the page last, with its markup and listeners complete.
  screen.call<void>("appendChild", w->element);
  return w;
}

}  // namespace promptcraft::platform::web
