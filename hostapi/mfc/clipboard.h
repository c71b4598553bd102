#pragma once
// The clipboard: registered formats by name, and data as bytes per format.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

KORB_API UINT RegisterClipboardFormatW(const wchar_t* formatName);
KORB_API BOOL IsClipboardFormatAvailable(UINT format);
// Only one owner at a time, as on Windows.
KORB_API BOOL OpenClipboard(HWND owner);
KORB_API BOOL CloseClipboard();
KORB_API BOOL EmptyClipboard();
// Sets the data of a format; the clipboard must be open.
KORB_API BOOL SetClipboardBytes(UINT format, const std::string& bytes);
// The data of a format; false when the format is not on the clipboard.
KORB_API bool GetClipboardBytes(UINT format, std::string& bytes);
