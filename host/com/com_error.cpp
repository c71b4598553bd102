/*
 * Turns HRESULT codes into message texts and throws them as _com_error. The messages are a fixed
 * English list, so they do not depend on the system's language.
 */
#include "hostapi/com/com_error.h"

#include "hostapi/win/text.h"

namespace {

const wchar_t* knownMessage(HRESULT hr) {
  switch (hr) {
    case S_OK:
      return L"The operation completed successfully.";
    case E_NOTIMPL:
      return L"Not implemented";
    case E_NOINTERFACE:
      return L"No such interface supported";
    case E_POINTER:
      return L"Invalid pointer";
    case E_FAIL:
      return L"Unspecified error";
    case E_UNEXPECTED:
      return L"Catastrophic failure";
    case E_ACCESSDENIED:
      return L"Access is denied.";
    case E_OUTOFMEMORY:
      return L"Not enough memory resources are available to complete this operation.";
    case E_INVALIDARG:
      return L"The parameter is incorrect.";
    case DISP_E_TYPEMISMATCH:
      return L"Type mismatch.";
    case DISP_E_OVERFLOW:
      return L"Out of present range.";
    case REGDB_E_CLASSNOTREG:
      return L"Class not registered";
    default:
      return nullptr;
  }
}

}  // namespace

std::wstring _com_error::ErrorMessage() const {
  if (const wchar_t* message = knownMessage(hr_)) return message;
  // Codes outside the list show as eight hex digits padded with zeros: 1 gives "Unknown error
  // 0x00000001".
  return Korb::formatText(L"Unknown error 0x%08X", static_cast<unsigned>(hr_));
}

void _com_issue_error(HRESULT hr) {
  throw _com_error(hr);
}

// The object is not asked for further error details; the exception carries just the code and the
// interface id.
void _com_issue_errorex(HRESULT hr, IUnknown* /*object*/, REFIID iid) {
  throw _com_error(hr, iid);
}
