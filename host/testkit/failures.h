#pragma once
// Named operations of the host that a test (or a korb script) makes fail on purpose: a module that
// does not load, a lock refused, a dictionary key refused, a COM call that fails.
#include <string>

#include "hostapi/korb_api.h"

namespace Korb::Testkit {

// The operation fails the next `times` times it is tried (-1: until cleared). Names are compared
// without regard to ASCII case, e.g. "loadModule:NySceneOE.dbx", "lockDocument", "dictionarySetAt:KEY",
// "setSun" (a view refuses its new sun), "openForUndo:1F" (an open of the object with handle 1F answers
// that the undo holds it), "appendNyDbEntity" (a block refuses a new entity).
KORB_API void failOperation(const std::wstring& operation, int times = -1);
KORB_API void clearFailures();
// Asked by the host where such an operation runs; answers true (and uses up one failure) when the
// operation is to fail.
KORB_API bool shouldFail(const std::wstring& operation);
// Whether any operation is armed to fail, for hot paths that would build an operation's name.
KORB_API bool anyFailureArmed();

}  // namespace Korb::Testkit
