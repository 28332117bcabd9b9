// What a screen reader on Windows is told of a control, asked as MSAA readers ask: the control's
// accessible object from its window, and that object's name, role and state.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace promptcraft::platform::win32 {

struct AccessibleRead {
  std::wstring name;
  long role = 0;
  long state = 0;
};

inline AccessibleRead ReadAccessible(HWND control) {
  AccessibleRead read;
  IAccessible* accessible = nullptr;
  if (control == nullptr || FAILED(AccessibleObjectFromWindow(
                                control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                reinterpret_cast<void**>(&accessible))))
    return {L"(no accessible object)"};
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
    read.name = name;
    SysFreeString(name);
  }
  VARIANT value;
  VariantInit(&value);
  if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4) read.role = value.lVal;
  VariantInit(&value);
  if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4)
    read.state = value.lVal;
  accessible->Release();
  return read;
}

}  // namespace promptcraft::platform::win32
