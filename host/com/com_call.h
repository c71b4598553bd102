#pragma once
// The boundary of a COM method of the stand-in: a failure armed by a test is answered first, and no
// C++ exception leaves the method.
#include <new>

#include "host/testkit/com_failures.h"
#include "hostapi/com/com_error.h"

namespace Korb {

template <class Body>
HRESULT guardedComCall(const wchar_t* operation, Body&& body) noexcept {
  if (const auto failure = Testkit::takeComFailure(operation)) return *failure;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const _com_error& error) {
    return error.Error();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace Korb
