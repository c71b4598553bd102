#pragma once
// Owner of one BSTR. Making one from text that cannot be allocated raises the COM error exception
// with E_OUTOFMEMORY.
#include <string>
#include <string_view>

#include "hostapi/com/bstr.h"
#include "hostapi/com/hresult.h"
#include "hostapi/korb_api.h"

class KORB_API CComBSTR {
 public:
  CComBSTR() noexcept = default;
  // A null text gives the null (empty) BSTR.
  CComBSTR(const OLECHAR* text);
  CComBSTR(std::wstring_view text);
  CComBSTR(const CComBSTR& other);
  CComBSTR(CComBSTR&& other) noexcept;
  ~CComBSTR();

  CComBSTR& operator=(const CComBSTR& other);
  CComBSTR& operator=(CComBSTR&& other) noexcept;

  operator BSTR() const noexcept { return text_; }
  // The address to receive an out string: a string still held is freed first.
  BSTR* operator&() noexcept;

  UINT Length() const noexcept { return SysStringLen(text_); }
  bool empty() const noexcept { return Length() == 0; }
  std::wstring str() const { return std::wstring(text_ ? text_ : L"", Length()); }

  void Empty() noexcept;
  void Attach(BSTR text) noexcept;
  BSTR Detach() noexcept;
  HRESULT CopyTo(BSTR* out) const;

 private:
  BSTR text_ = nullptr;
};
