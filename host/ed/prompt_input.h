#pragma once
// The host's own way to ask at the command line: the prompt is printed, the answer taken from the
// input queue and echoed as if typed. An empty queue cancels the prompt.
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

// True with the answer (possibly empty: Enter); false when cancelled ("*Cancel*" is printed).
KORB_API bool readAnswer(const std::wstring& prompt, std::wstring& answer);

}  // namespace Korb
