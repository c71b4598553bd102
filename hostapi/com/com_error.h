#pragma once
// The COM error exception: a failed HRESULT, with the id of the interface whose call failed when the
// raiser names one.
#include <string>

#include "hostapi/com/unknown.h"

class KORB_API _com_error {
 public:
  explicit _com_error(HRESULT hr, const IID& interfaceId = GUID_NULL) noexcept
      : hr_(hr), interfaceId_(interfaceId) {}

  HRESULT Error() const noexcept { return hr_; }
  // GUID_NULL when the raiser named no interface.
  const IID& InterfaceId() const noexcept { return interfaceId_; }
  // The system's text for the code, or "Unknown error 0x...".
  std::wstring ErrorMessage() const;

 private:
  HRESULT hr_;
  IID interfaceId_;
};

[[noreturn]] KORB_API void _com_issue_error(HRESULT hr);
// The object is the one whose call failed; the stand-in keeps no error information of its own for it.
[[noreturn]] KORB_API void _com_issue_errorex(HRESULT hr, IUnknown* object, REFIID iid);

namespace Korb {

// Raises the COM error exception for a failed HRESULT and hands back a successful one.
inline HRESULT checkHResult(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
  return hr;
}

inline HRESULT checkHResult(HRESULT hr, IUnknown* object, REFIID iid) {
  if (FAILED(hr)) _com_issue_errorex(hr, object, iid);
  return hr;
}

}  // namespace Korb
