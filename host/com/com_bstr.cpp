/*
 * Owns one BSTR and manages its lifetime: copies allocate, moves and Detach pass the pointer on
 * and leave null behind. Constructors report a failed allocation by throwing, while CopyTo answers
 * an HRESULT.
 */
#include "hostapi/com/com_bstr.h"

#include <memory>
#include <utility>

#include "hostapi/com/com_error.h"

namespace {

BSTR allocateOrThrow(const OLECHAR* text, size_t length) {
  BSTR copy = SysAllocStringLen(text, static_cast<UINT>(length));
  if (!copy) _com_issue_error(E_OUTOFMEMORY);
  return copy;
}

}  // namespace

CComBSTR::CComBSTR(const OLECHAR* text) {
  if (text) text_ = allocateOrThrow(text, std::wstring_view(text).size());
}

// An empty view still allocates, giving an empty string rather than null.
CComBSTR::CComBSTR(std::wstring_view text) : text_(allocateOrThrow(text.data(), text.size())) {}

CComBSTR::CComBSTR(const CComBSTR& other) {
  // Copied by stored length, so zeros inside the text survive.
  if (other.text_) text_ = allocateOrThrow(other.text_, other.Length());
}

CComBSTR::CComBSTR(CComBSTR&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}

CComBSTR::~CComBSTR() {
  Empty();
}

CComBSTR& CComBSTR::operator=(const CComBSTR& other) {
  // The copy is made before the old text is freed; if the allocation throws, this object is
  // unchanged.
  if (this != std::addressof(other)) *this = CComBSTR(other);
  return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& other) noexcept {
  if (this != std::addressof(other)) Attach(std::exchange(other.text_, nullptr));
  return *this;
}

BSTR* CComBSTR::operator&() noexcept {
  // The old text is freed first, because a callee writing through the pointer would otherwise leak
  // it.
  Empty();
  return &text_;
}

void CComBSTR::Empty() noexcept {
  SysFreeString(std::exchange(text_, nullptr));
}

void CComBSTR::Attach(BSTR text) noexcept {
  // Attaching the pointer already held must not free it.
  if (text != text_) {
    Empty();
    text_ = text;
  }
}

BSTR CComBSTR::Detach() noexcept {
  return std::exchange(text_, nullptr);
}

HRESULT CComBSTR::CopyTo(BSTR* out) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!text_) return S_OK;
  *out = SysAllocStringLen(text_, Length());
  return *out ? S_OK : E_OUTOFMEMORY;
}
