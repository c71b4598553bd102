// The host's colour COM object: one colour, by method, parts, index or colour book names.
#include "hostapi/ui/color_object.h"

#include <string>

#include "host/com/class_registry.h"
#include "host/com/com_call.h"
#include "host/com/ref_counted.h"
#include "hostapi/com/com_bstr.h"

namespace Korb {
namespace {

// Accepts 0 to 255 for one colour part, the check behind a COM object that keeps a method, an
// index, three parts and two book names side by side. Its setters test their arguments before they
// store, so a refused value leaves the colour as it was. Setting a method, an index or plain parts
// clears the book names; only SetColorBookColor fills them.
bool isColorPart(long value) {
  return value >= 0 && value <= 255;
}

class ColorObject : public RefCounted<INyCmColorObject> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IID_IUnknown, IID_IDispatch, INyCmColorObject::iid});
  }

  HRESULT get_ColorMethod(long* method) override { return answer(method, method_); }
  HRESULT put_ColorMethod(long method) override {
    return guardedComCall(L"INyCmColorObject::put_ColorMethod", [&] {
      if (method != kNyCmColorMethodByRGB && method != kNyCmColorMethodByIndex &&
          method != kNyCmColorMethodNone) {
        return E_INVALIDARG;
      }
      // Index and parts stay as they were: after SetRGB(10, 20, 30) and then index 5, choosing the
      // RGB method again brings back 10, 20, 30.
      method_ = method;
      forgetBook();
      return S_OK;
    });
  }
  HRESULT get_ColorIndex(long* index) override { return answer(index, index_); }
  HRESULT put_ColorIndex(long index) override {
    return guardedComCall(L"INyCmColorObject::put_ColorIndex", [&] {
      // Both ends are valid, so 256 is taken and 257 refused. The parts are not recalculated from
      // the index.
      if (index < 0 || index > 256) return E_INVALIDARG;
      method_ = kNyCmColorMethodByIndex;
      index_ = index;
      forgetBook();
      return S_OK;
    });
  }
  HRESULT get_Red(long* red) override { return answer(red, red_); }
  HRESULT get_Green(long* green) override { return answer(green, green_); }
  HRESULT get_Blue(long* blue) override { return answer(blue, blue_); }
  HRESULT SetRGB(long red, long green, long blue) override {
    return guardedComCall(L"INyCmColorObject::SetRGB", [&] {
      if (!setParts(red, green, blue)) return E_INVALIDARG;
      forgetBook();
      return S_OK;
    });
  }
  HRESULT get_BookName(BSTR* name) override { return answerText(name, bookName_); }
  HRESULT get_ColorName(BSTR* name) override { return answerText(name, colorName_); }
  HRESULT SetColorBookColor(BSTR bookName, BSTR colorName, long red, long green, long blue) override {
    return guardedComCall(L"INyCmColorObject::SetColorBookColor", [&] {
      // SysStringLen gives 0 for a null BSTR too, so null and empty names are refused alike.
      if (SysStringLen(bookName) == 0 || SysStringLen(colorName) == 0) return E_INVALIDARG;
      if (!setParts(red, green, blue)) return E_INVALIDARG;
      // setParts has made the method RGB, so the stored names are all that tells a book colour
      // from a plain one.
      bookName_.assign(bookName, SysStringLen(bookName));
      colorName_.assign(colorName, SysStringLen(colorName));
      return S_OK;
    });
  }

 private:
  static HRESULT answer(long* out, long value) {
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
  }
  static HRESULT answerText(BSTR* out, const std::wstring& text) {
    if (out == nullptr) return E_POINTER;
    return guardedComCall(L"INyCmColorObject::name", [&] { return CComBSTR(text).CopyTo(out); });
  }
  bool setParts(long red, long green, long blue) {
    // All three are checked before the first is stored: (10, 300, 5) changes nothing. The book
    // names are left to the caller, since one caller clears them and the other sets them.
    if (!isColorPart(red) || !isColorPart(green) || !isColorPart(blue)) return false;
    method_ = kNyCmColorMethodByRGB;
    red_ = red, green_ = green, blue_ = blue;
    return true;
  }
  void forgetBook() {
    bookName_.clear();
    colorName_.clear();
  }

  long method_ = kNyCmColorMethodNone;
  long index_ = 256;
  long red_ = 0, green_ = 0, blue_ = 0;
  std::wstring bookName_;
  std::wstring colorName_;
};

HRESULT createColorObject(REFIID iid, void** object) {
  auto* made = new ColorObject();
  // This reference holds the object during the query and is given back afterwards, so the function
  // itself keeps none, whether or not the interface was found.
  made->AddRef();
  const HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

// Registered when the host library loads.
[[maybe_unused]] const bool registered = (registerComClass(CLSID_NyCmColorObject, createColorObject), true);

}  // namespace
}  // namespace Korb
