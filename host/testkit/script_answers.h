#pragma once
// The window answers a korb script writes (see InputQueue), read from what follows the kind:
//   @msgbox <button>                 OK, Cancel, Yes, No, Abort, Retry, Ignore or the button's number
//   @taskdialog <button id> [check]  e.g. 1001; "check" ticks the dialog's check box
//   @file <file name>                typed into the file name box and confirmed
//   @file filter <n> [<file name>]   chooses line n of the "files of type" list first; without a
//                                    name, confirms what the file name box holds then
//   @file cancel
//   @dialog <action>                 see DialogAction::parse
#include <optional>
#include <string>

#include "host/testkit/ui_driver.h"
#include "hostapi/korb_api.h"

namespace Korb::Testkit {

KORB_API std::optional<int> parseMessageBoxAnswer(const std::wstring& text);
KORB_API std::optional<TaskDialogAnswer> parseTaskDialogAnswer(const std::wstring& text);
KORB_API std::optional<FileDialogAnswer> parseFileDialogAnswer(const std::wstring& text);

}  // namespace Korb::Testkit
