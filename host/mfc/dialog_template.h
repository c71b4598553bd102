#pragma once
// Dialog templates. In a resource library a dialog is an entry of the "dialogs" section, keyed by
// its numeric id, in this form (rectangles are x, y, width, height in dialog units):
//
//   "3137": {
//     "caption": "Missing Texture Maps",
//     "style": ["WS_POPUP", "WS_CAPTION", "WS_SYSMENU", "WS_THICKFRAME"],
//     "rect": [0, 0, 280, 170],
//     "controls": [
//       {"id": 3086, "class": "ListBox", "rect": [7, 20, 266, 110], "style": ["LBS_NOTIFY", "WS_TABSTOP"]},
//       {"id": 3085, "class": "Button", "text": "&Do not show this again",
//        "style": ["BS_AUTOCHECKBOX", "WS_TABSTOP"], "rect": [7, 136, 150, 10]},
//       {"id": 1, "class": "Button", "text": "OK", "style": ["BS_DEFPUSHBUTTON", "WS_TABSTOP"],
//        "rect": [115, 150, 50, 14]}
//     ]
//   }
//
// "style" is a number or a list of style names; a name written "NOT WS_VISIBLE" takes the style
// away. Controls are child windows and visible unless told otherwise; "caption", "style", "text"
// and "controls" may be left out. A dialog without "style" is a popup with a caption and a system
// menu. The class is one the host knows ("Button", "Edit", "Static", "ListBox", "ComboBox",
// "msctls_updown32", "msctls_progress32", "msctls_trackbar32", or one registered later).
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/types.h"

class CWnd;

namespace Korb {

struct DialogItemTemplate {
  UINT id = 0;
  std::wstring className;
  std::wstring text;
  DWORD style = 0;
  RECT rect{};  // dialog units: left, top, right, bottom
};

struct DialogTemplate {
  UINT id = 0;
  std::wstring caption;
  DWORD style = 0;
  RECT rect{};  // dialog units
  std::vector<DialogItemTemplate> items;
};

// False with a message when the text is not a dialog template of the form above.
KORB_API bool parseDialogTemplate(const std::string& json, DialogTemplate& dialogTemplate,
                                  std::wstring& error);
// The template of the id in the resource library; false when the library has none (or a bad one,
// which is recorded in the host's event log as "dialogTemplate:<id>:<message>").
KORB_API bool loadDialogTemplate(HINSTANCE instance, UINT id, DialogTemplate& dialogTemplate);
// Dialog units to device pixels, with the base units of the host's dialog font (6 x 13 pixels at
// 96 DPI) scaled by the host's DPI.
KORB_API RECT dialogUnitsToPixels(const RECT& rect);
// The dialog window and its controls, with `dialog` attached; placed over the middle of the owner.
// Null when a control's class is unknown.
KORB_API HWND createDialogWindow(const DialogTemplate& dialogTemplate, CWnd& dialog, HWND owner);

}  // namespace Korb
