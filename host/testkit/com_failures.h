#pragma once
// Steering of COM failures: a test makes the next calls of a named operation of the stand-in answer a
// failure instead of running. Operation names are "Interface::method" as declared in hostapi
// ("IXMLDOMNode::removeChild", "IXMLDOMElement::setAttribute", "IXMLDOMNode::QueryInterface" for the
// DOM objects' interface queries), "CoCreateInstance", and "SysAllocString" for every BSTR allocation
// (which then answers null). This adds a chosen HRESULT and a number of calls to let through to the
// host's named failures (failures.h); an operation made to fail there answers E_FAIL.
#include <optional>
#include <string_view>

#include "hostapi/com/hresult.h"
#include "hostapi/korb_api.h"

namespace Korb::Testkit {

// After `skip` calls that run normally, `count` calls (every later call when negative) answer `result`.
// Arming an operation again replaces what was armed for it.
KORB_API void failComOperation(std::wstring_view operation, HRESULT result, int count = 1, int skip = 0);
KORB_API void clearComFailures();
// Whether any failure is armed at all: lets a hot path build an operation's name only then.
KORB_API bool comFailuresArmed();
// Asked by the stand-in at the start of an operation: the failure to answer, if one is due.
KORB_API std::optional<HRESULT> takeComFailure(std::wstring_view operation);

// Clears every armed failure when the test's scope ends.
class ComFailureScope {
 public:
  ComFailureScope() = default;
  ComFailureScope(const ComFailureScope&) = delete;
  ComFailureScope& operator=(const ComFailureScope&) = delete;
  ~ComFailureScope() { clearComFailures(); }
};

}  // namespace Korb::Testkit
