#pragma once
// Windows written out as a user sees them, for korb's command line: the title, the text, the
// controls and buttons, and which button was pressed (and whether it was the default).
#include <string>
#include <vector>

#include "host/testkit/ui_driver.h"
#include "hostapi/korb_api.h"

namespace Korb::Testkit {

// The text without its mnemonic marks, as a control or menu shows it: "&OK" as "OK", "&&" as "&".
KORB_API std::wstring withoutMnemonics(const std::wstring& text);
// "OK", "Cancel", "Yes", ...; the number for any other id.
KORB_API std::wstring messageBoxButtonName(int id);
// The id of a button name (ignoring case) or number; 0 when it is neither.
KORB_API int messageBoxButtonFromName(const std::wstring& name);

KORB_API std::wstring reportMessageBox(const ShownMessageBox& box);
KORB_API std::wstring reportTaskDialog(const ShownTaskDialog& dialog);
// The dialog as it opened: its title and one line per visible control.
KORB_API std::wstring reportDialogOpen(const ShownDialog& dialog);
// How it closed; after OK also the controls that show another value than at the opening.
KORB_API std::wstring reportDialogClose(const ShownDialog& dialog);
// The lines of `after` that `before` has not (the button row aside).
KORB_API std::vector<std::wstring> changedControls(const std::vector<std::wstring>& before,
                                                   const std::vector<std::wstring>& after);
KORB_API std::wstring reportFileDialogOpen(const ShownFileDialog& dialog);
KORB_API std::wstring reportFileDialogClose(const ShownFileDialog& dialog);
// One line per control of the dialog that a user sees, in the dialog's order.
KORB_API std::vector<std::wstring> describeControls(HWND dialog);

}  // namespace Korb::Testkit
