#pragma once
// Where the host's named dialogs were last left, by dialog name, kept in the user profile folder so
// that a dialog opens where the user moved it.
#include <optional>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"

namespace Korb {

// The top-left corner, in screen pixels, the dialog of that name was last left at; none when it was
// never kept.
KORB_API std::optional<POINT> recallDialogPosition(const std::wstring& dialogName);
KORB_API void rememberDialogPosition(const std::wstring& dialogName, POINT topLeft);
// The size, in screen pixels, the dialog of that name was last left at; none when only its position
// (or nothing) was kept.
KORB_API std::optional<SIZE> recallDialogSize(const std::wstring& dialogName);
// Keeps the position and the size of the window rectangle.
KORB_API void rememberDialogPlacement(const std::wstring& dialogName, const RECT& window);
KORB_API void forgetDialogPositions();

}  // namespace Korb
