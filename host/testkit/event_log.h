#pragma once
// What modules asked of the host, in order: registrations, reactors added and removed, modules
// loaded and unloaded. Tests read it to check the order of a load or an unload.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb::Testkit {

KORB_API void recordEvent(const std::wstring& event);
KORB_API std::vector<std::wstring> events();
KORB_API void clearEvents();

}  // namespace Korb::Testkit
