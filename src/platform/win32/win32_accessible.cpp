/*
 * Changes what MSAA clients such as screen readers hear about a control by answering its
 * WM_GETOBJECT in a window subclass. The setters at the end of the chain store facts in a window
 * property, and the first of them to touch a control also installs the subclass. When a client
 * asks, the system's standard accessible object is created and wrapped in one that consults the
 * facts at the time of each question and forwards the rest. The facts die with the window, while a
 * client may hold the wrapper longer. Message boxes get the same treatment through a thread hook
 * that lives as long as its guard object.
 */
#include "platform/win32/win32_accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text.h"
#include "platform/win32/utf16.h"

namespace promptcraft::platform::win32 {
namespace {

template <typename Function>
Function* Find(HMODULE dll, const char* name) {
  // A library that failed to load gives null here, just as a missing export does, so callers have
  // one thing to test: the pointer.
  if (dll == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// Oleacc is loaded when a screen reader first asks, so that start-up does not pay for it.
struct Oleacc {
  // decltype takes the signatures from the headers without calling the functions, so naming them
  // here creates no import of either library.
  decltype(CreateStdAccessibleObject)* createStandard = nullptr;
  decltype(LresultFromObject)* resultFromObject = nullptr;
  decltype(SysAllocString)* allocString = nullptr;

  // The static is filled once, on the first call, and a failed load is not tried again. The
  // libraries are never freed, which keeps the pointers valid until the process ends. Any of them
  // may be null; AnswerGetObject tests all three before it makes an object that relies on them.
  static const Oleacc& Get() {
    static const Oleacc loaded = [] {
      Oleacc o;
      HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
      o.createStandard =
          Find<decltype(CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
      o.resultFromObject = Find<decltype(LresultFromObject)>(oleacc, "LresultFromObject");
      o.allocString =
          Find<decltype(SysAllocString)>(LoadLibraryW(L"oleaut32.dll"), "SysAllocString");
      return o;
    }();
    return loaded;
  }
};

// What a control tells beyond its window text.
struct Facts {
  std::wstring name;  // while the window text is empty
  // Takes precedence over `role` when both are set.
  std::optional<ControlKind> kind;
  long role = 0;  // without a kind: a role of its own, or 0 for the system's
  bool isDefault = false;
};

// The roles a screen reader announces, as Windows' own accessible objects of these controls
// give them; Wine's call every one but the edit control a client area.
long RoleOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTabControl:
      return ROLE_SYSTEM_PAGETABLIST;
    case ControlKind::kFrame:
      return ROLE_SYSTEM_GROUPING;
    case ControlKind::kOptionButton:
      return ROLE_SYSTEM_RADIOBUTTON;
    case ControlKind::kCheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
    case ControlKind::kTextBox:
      return ROLE_SYSTEM_TEXT;
    case ControlKind::kCommandButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::kLabel:
      return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::kPicture:
      return ROLE_SYSTEM_GRAPHIC;
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return ROLE_SYSTEM_CLIENT;
}

// Out of sight or out of reach through any of its containers, as on a hidden page.
long ReachState(HWND control) {
  // IsWindowVisible already takes the parents into account, but IsWindowEnabled speaks for one
  // window alone, hence the walk below. An enabled button on a disabled page passes the first
  // round and is reported unavailable on the second. The walk stops at the first window without
  // WS_CHILD, so a disabled top-level window does not count.
  long state = IsWindowVisible(control) ? 0 : STATE_SYSTEM_INVISIBLE;
  for (HWND h = control; h != nullptr && (GetWindowLongW(h, GWL_STYLE) & WS_CHILD);
       h = GetParent(h)) {
    if (!IsWindowEnabled(h)) return state | STATE_SYSTEM_UNAVAILABLE;
  }
  return state;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// A tab of a tab control, counted from 1 as MSAA numbers children; 0 for none.
int TabOf(HWND tabs, const VARIANT& child) {
  // With three tabs, 3 gives 3, while 4 and CHILDID_SELF, which is 0, both give 0. The count is
  // read anew on each call, so a number kept by a client from before a tab was removed is caught.
  if (child.vt != VT_I4 || child.lVal < 1) return 0;
  return child.lVal <= TabCtrl_GetItemCount(tabs) ? static_cast<int>(child.lVal) : 0;
}

std::wstring TabText(HWND tabs, int tab) {
  wchar_t text[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  // MSAA's numbers start at 1 and the control's indexes at 0, so tab 1 is item 0. If the call
  // fails, the zeroed buffer yields an empty name. A caption is cut to 127 characters plus the
  // terminator.
  TabCtrl_GetItem(tabs, tab - 1, &item);
  return Widen(WithoutAccessKeys(Narrow(text)));
}

// Kept as a window property, which the control's subclass removes with the control.
constexpr wchar_t kFacts[] = L"PromptcraftAccessibleFacts";

// Null once the control is destroyed.
Facts* FactsOf(HWND control) { return static_cast<Facts*>(GetPropW(control, kFacts)); }

// The system's accessible object of the control, with its own name in place of an empty
// window text's, and its default state.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to `standard` without adding one; the destructor gives it
  // back.
  NamedAccessible(IAccessible* standard, HWND control) : standard_(standard), control_(control) {}

  // IUnknown. The other interfaces of the standard object (IEnumVARIANT, IOleWindow) are its own.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return standard_->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // Copied before the delete, because the member is gone afterwards.
    const long left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
  }

  // IAccessible: the name of a control without window text, every control's role and state,
  // and a tab control's tabs are ours.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    const Facts* facts = FactsOf(control_);
    // A client can still hold this object after WM_NCDESTROY has deleted the facts, so each method
    // that reads them must cope with null.
    if (facts == nullptr) return standard_->get_accName(child, name);
    if (const int tab = IsTabList(facts) ? TabOf(control_, child) : 0) {
      return Answer(TabText(control_, tab), name);
    }
    // The window text is looked at on each question: a caption set later takes over from the
    // stored name, and clearing it brings the name back.
    if (!IsSelf(child) || facts->name.empty() || GetWindowTextLengthW(control_) > 0)
      return standard_->get_accName(child, name);
    return Answer(facts->name, name);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    // Must agree with TabOf: clients ask for children 1 up to this count, and TabOf accepts
    // exactly those numbers.
    if (!IsTabList(FactsOf(control_))) return standard_->get_accChildCount(count);
    *count = TabCtrl_GetItemCount(control_);
    return S_OK;
  }
  // The tabs are simple elements of the tab list, with no object of their own.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    if (!IsTabList(FactsOf(control_)) || TabOf(control_, child) == 0)
      return standard_->get_accChild(child, out);
    *out = nullptr;
    // S_FALSE with a null object tells the client to keep asking this object about the tab,
    // passing the tab's number as the child.
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    const Facts* facts = FactsOf(control_);
    // Facts that hold just a name or a default mark leave the role to the system.
    if (facts == nullptr || (!facts->kind && facts->role == 0))
      return standard_->get_accRole(child, role);
    if (IsTabList(facts) && TabOf(control_, child) != 0) return AnswerI4(ROLE_SYSTEM_PAGETAB, role);
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    return AnswerI4(facts->kind ? RoleOf(*facts->kind) : facts->role, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    const Facts* facts = FactsOf(control_);
    if (facts == nullptr) return standard_->get_accState(child, state);
    // For a tab the state is built here from nothing, without the standard object, so a disabled
    // container must be added by hand as well.
    const long reach = ReachState(control_);
    if (const int tab = IsTabList(facts) ? TabOf(control_, child) : 0) {
      long s = reach | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
      // With the second tab selected, only child 2 matches, as 2 - 1 is index 1. The focus belongs
      // to the whole control, so it is reported on the selected tab.
      if (tab - 1 == TabCtrl_GetCurSel(control_)) {
        s |= STATE_SYSTEM_SELECTED;
        if (GetFocus() == control_) s |= STATE_SYSTEM_FOCUSED;
      }
      return AnswerI4(s, state);
    }
    const HRESULT result = standard_->get_accState(child, state);
    // lVal means something only under VT_I4. From here on bits are added to the system's answer
    // and none are taken away.
    if (FAILED(result) || state->vt != VT_I4 || !IsSelf(child)) return result;
    state->lVal |= reach;
    if (facts->isDefault) state->lVal |= STATE_SYSTEM_DEFAULT;
    // An empty `kind` equals neither, so a window without one is never sent the button message.
    const bool checkable =
        facts->kind == ControlKind::kOptionButton || facts->kind == ControlKind::kCheckBox;
    if (checkable && SendMessageW(control_, BM_GETCHECK, 0, 0) == BST_CHECKED)
      state->lVal |= STATE_SYSTEM_CHECKED;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    if (children == nullptr) return E_POINTER;
    if (!IsTabList(FactsOf(control_))) return standard_->get_accSelection(children);
    return AnswerI4(TabCtrl_GetCurSel(control_) + 1, children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can be neither deleted directly nor put on the stack: Release is
  // the one way to end it.
  ~NamedAccessible() { standard_->Release(); }

  static bool IsTabList(const Facts* facts) {
    return facts != nullptr && facts->kind == ControlKind::kTabControl;
  }
  static HRESULT Answer(const std::wstring& text, BSTR* out) {
    *out = Oleacc::Get().allocString(text.c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  static HRESULT AnswerI4(long value, VARIANT* out) {
    // Filled in by hand: VariantInit would make every start load oleaut32.
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
  }

  // Starts at 1 for the creator, which must call Release once it has handed the object out.
  long references_ = 1;
  IAccessible* standard_;
  HWND control_;
};

LRESULT AnswerGetObject(HWND control, WPARAM wParam) {
  const Oleacc& oleacc = Oleacc::Get();
  // Zero makes NamedProc pass the message on, so the client gets the system's plain object instead
  // of nothing.
  if (!oleacc.createStandard || !oleacc.resultFromObject || !oleacc.allocString) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(oleacc.createStandard(control, OBJID_CLIENT, __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&standard))))
    return 0;
  auto* named = new NamedAccessible(standard, control);
  const LRESULT result = oleacc.resultFromObject(__uuidof(IAccessible), wParam, named);
  // LresultFromObject holds a reference of its own for the client; this drops the creator's. If it
  // failed, the object is destroyed here, together with the standard one.
  named->Release();
  return result;
}

LRESULT CALLBACK NamedProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  switch (message) {
    case WM_GETOBJECT:
      // OBJID_CLIENT is negative, and a 64-bit lParam may arrive with or without its sign
      // extended; cutting it to 32 bits makes both compare equal.
      if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (LRESULT result = AnswerGetObject(control, wParam)) return result;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(control, NamedProc, 0);
      // The property is removed before the window is gone, so FactsOf never returns the deleted
      // pointer.
      delete static_cast<Facts*>(RemovePropW(control, kFacts));
      break;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

// The control's facts, made with its subclass when first needed.
Facts* KeptFacts(HWND control) {
  if (Facts* facts = FactsOf(control)) return facts;
  auto* kept = new Facts;
  // Both must succeed: without the subclass nobody would answer with the facts or delete them. On
  // failure the callers do nothing and the control keeps the system's answers.
  if (SetPropW(control, kFacts, kept) && SetWindowSubclass(control, NamedProc, 0, 0)) return kept;
  RemovePropW(control, kFacts);
  delete kept;
  return nullptr;
}

}  // namespace

void GiveAccessibleName(HWND control, std::wstring name) {
  if (Facts* facts = KeptFacts(control)) facts->name = std::move(name);
}

void GiveAccessibleRole(HWND control, ControlKind kind) {
  if (Facts* facts = KeptFacts(control)) facts->kind = kind;
}

void MarkAccessibleDefault(HWND button, bool isDefault) {
  Facts* facts = KeptFacts(button);
  // Clients hear of real changes only. New facts start as not default, so clearing the mark on an
  // untouched control raises no event.
  if (facts == nullptr || facts->isDefault == isDefault) return;
  facts->isDefault = isDefault;
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, button, OBJID_CLIENT, CHILDID_SELF);
}

// ---- The message box, made and run inside MessageBoxW: a hook on the thread finds it as it is
// first activated.

namespace {

HHOOK boxHook = nullptr;
std::wstring boxIconName;

void ExposeMessageBox(HWND box) {
  Facts* facts = KeptFacts(box);
  // A box is activated again whenever the user returns to it; the role, set just below, marks the
  // work as done.
  if (facts == nullptr || facts->role != 0) return;  // already told
  facts->role = ROLE_SYSTEM_ALERT;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    // The class must be tested before the style, since the low style bits mean different things
    // for each class: BS_AUTOCHECKBOX has the same value as SS_ICON.
    if (CompareStringOrdinal(name, -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
      GiveAccessibleRole(child, ControlKind::kCommandButton);
    } else if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      GiveAccessibleRole(child, ControlKind::kPicture);
      GiveAccessibleName(child, boxIconName);
    } else {
      GiveAccessibleRole(child, ControlKind::kLabel);
    }
  }
}

LRESULT CALLBACK BoxHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    auto* window = reinterpret_cast<HWND>(wParam);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // The class Windows gives its dialogs, so another dialog activated on this thread while the
    // hook is set would be treated the same way.
    if (std::wstring_view(name) == L"#32770") ExposeMessageBox(window);
  }
  return CallNextHookEx(boxHook, code, wParam, lParam);
}

}  // namespace

// To be created before MessageBoxW and kept until it returns. The name is stored before the hook
// is set, so the hook finds it ready. What was there before is saved, which lets boxes nest as
// long as the guards end in reverse order.
AccessibleMessageBox::AccessibleMessageBox(std::wstring iconName) {
  previousIconName_ = std::exchange(boxIconName, std::move(iconName));
  previousHook_ =
      std::exchange(boxHook, SetWindowsHookExW(WH_CBT, BoxHookProc, nullptr, GetCurrentThreadId()));
}

AccessibleMessageBox::~AccessibleMessageBox() {
  // Null when the hook could not be set; the box then appeared with the system's own answers.
  if (boxHook != nullptr) UnhookWindowsHookEx(boxHook);
  boxHook = previousHook_;
  boxIconName = std::move(previousIconName_);
}

}  // namespace promptcraft::platform::win32
