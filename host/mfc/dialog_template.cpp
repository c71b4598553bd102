/*
 * Turns a JSON description into a dialog window with its controls. loadDialogTemplate fetches the
 * bytes from a resource library, parseDialogTemplate checks them and fills a DialogTemplate, and
 * createDialogWindow builds the window from it. Rectangles stay in dialog units until the window
 * is built. The readers return false with a message, to which the control's id is added on the way
 * up, and loadDialogTemplate records it. One bad control makes the whole template fail.
 */
#include "host/mfc/dialog_template.h"

#include <map>
#include <nlohmann/json.hpp>

#include "host/mfc/host_dpi.h"
#include "host/mfc/window.h"
#include "host/testkit/event_log.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/font.h"
#include "hostapi/win/resource_library.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Json = nlohmann::json;

// Base units of the dialog font at 96 DPI.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// The table is built on the first call. Names are matched exactly, including case, and an unknown
// one fails the template, so a style must be listed here before a template can name it.
const std::map<std::string, DWORD>& styleNames() {
  static const std::map<std::string, DWORD> names = {{"WS_POPUP", WS_POPUP},
                                                     {"WS_CHILD", WS_CHILD},
                                                     {"WS_VISIBLE", WS_VISIBLE},
                                                     {"WS_DISABLED", WS_DISABLED},
                                                     {"WS_CAPTION", WS_CAPTION},
                                                     {"WS_BORDER", WS_BORDER},
                                                     {"WS_DLGFRAME", WS_DLGFRAME},
                                                     {"WS_VSCROLL", WS_VSCROLL},
                                                     {"WS_HSCROLL", WS_HSCROLL},
                                                     {"WS_SYSMENU", WS_SYSMENU},
                                                     {"WS_THICKFRAME", WS_THICKFRAME},
                                                     {"WS_GROUP", WS_GROUP},
                                                     {"WS_TABSTOP", WS_TABSTOP},
                                                     {"LVS_REPORT", 0x0001},
                                                     {"LVS_SHOWSELALWAYS", 0x0008},
                                                     {"BS_PUSHBUTTON", BS_PUSHBUTTON},
                                                     {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
                                                     {"BS_CHECKBOX", BS_CHECKBOX},
                                                     {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
                                                     {"BS_RADIOBUTTON", BS_RADIOBUTTON},
                                                     {"BS_3STATE", BS_3STATE},
                                                     {"BS_AUTO3STATE", BS_AUTO3STATE},
                                                     {"BS_GROUPBOX", BS_GROUPBOX},
                                                     {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
                                                     {"BS_OWNERDRAW", BS_OWNERDRAW},
                                                     {"BS_NOTIFY", BS_NOTIFY},
                                                     {"ES_LEFT", ES_LEFT},
                                                     {"ES_MULTILINE", ES_MULTILINE},
                                                     {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
                                                     {"ES_READONLY", ES_READONLY},
                                                     {"ES_WANTRETURN", ES_WANTRETURN},
                                                     {"ES_NUMBER", ES_NUMBER},
                                                     {"SS_LEFT", SS_LEFT},
                                                     {"SS_CENTER", SS_CENTER},
                                                     {"SS_RIGHT", SS_RIGHT},
                                                     {"SS_BITMAP", SS_BITMAP},
                                                     {"SS_OWNERDRAW", SS_OWNERDRAW},
                                                     {"SS_NOTIFY", SS_NOTIFY},
                                                     {"LBS_NOTIFY", LBS_NOTIFY},
                                                     {"LBS_SORT", LBS_SORT},
                                                     {"CBS_SIMPLE", CBS_SIMPLE},
                                                     {"CBS_DROPDOWN", CBS_DROPDOWN},
                                                     {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
                                                     {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
                                                     {"CBS_SORT", CBS_SORT},
                                                     {"UDS_WRAP", UDS_WRAP},
                                                     {"UDS_SETBUDDYINT", UDS_SETBUDDYINT},
                                                     {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
                                                     {"UDS_AUTOBUDDY", UDS_AUTOBUDDY},
                                                     {"UDS_ARROWKEYS", UDS_ARROWKEYS},
                                                     {"UDS_NOTHOUSANDS", UDS_NOTHOUSANDS},
                                                     {"TBS_HORZ", TBS_HORZ},
                                                     {"TBS_VERT", TBS_VERT},
                                                     {"LVS_REPORT", LVS_REPORT},
                                                     {"LVS_SINGLESEL", LVS_SINGLESEL},
                                                     {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
                                                     {"LVS_NOSORTHEADER", LVS_NOSORTHEADER}};
  return names;
}

// Bits to add and bits to remove are gathered apart and the removal is applied last. The order of
// the names therefore does not matter, and a default bit that the list never set can still be
// taken away.
struct StyleBits {
  DWORD set = 0;
  DWORD cleared = 0;
};

bool readStyle(const Json& value, StyleBits& bits, std::wstring& error) {
  if (value.is_number_unsigned() || value.is_number_integer()) {
    // A number replaces what the caller put in set, while a list adds to it. A dialog with
    // "style": 0 thus loses its default caption, and one with just "WS_THICKFRAME" in a list keeps
    // it.
    bits.set = value.get<DWORD>();
    return true;
  }
  if (!value.is_array()) {
    error = L"\"style\" is neither a number nor a list of style names";
    return false;
  }
  for (const Json& item : value) {
    if (!item.is_string()) {
      error = L"a style name is not a text";
      return false;
    }
    std::string name = item.get<std::string>();
    // Tests the start of the name only. The prefix is four characters with its space, so "NOT
    // WS_VISIBLE" is looked up as "WS_VISIBLE".
    const bool taken = name.rfind("NOT ", 0) == 0;
    if (taken) {
      name = name.substr(4);
    }
    const auto found = styleNames().find(name);
    if (found == styleNames().end()) {
      error = L"unknown style \"" + fromUtf8(name) + L"\"";
      return false;
    }
    (taken ? bits.cleared : bits.set) |= found->second;
  }
  return true;
}

bool readRect(const Json& owner, RECT& rect, std::wstring& error) {
  const auto found = owner.find("rect");
  // The array test and the size test come before the elements are looked at. A number with a
  // fraction part, even 7.0, is refused.
  if (found == owner.end() || !found->is_array() || found->size() != 4 ||
      !std::all_of(found->begin(), found->end(), [](const Json& v) { return v.is_number_integer(); })) {
    error = L"\"rect\" must be four whole numbers: x, y, width, height";
    return false;
  }
  const int x = (*found)[0].get<int>();
  const int y = (*found)[1].get<int>();
  const int width = (*found)[2].get<int>();
  const int height = (*found)[3].get<int>();
  if (width < 0 || height < 0) {
    error = L"\"rect\" has a negative width or height";
    return false;
  }
  // Width and height become edges: [7, 20, 266, 110] is stored as left 7, top 20, right 273,
  // bottom 130.
  rect = RECT{x, y, x + width, y + height};
  return true;
}

// A missing key and a value that is not a text both give an empty string. A caption of the wrong
// type is therefore no error, and a class of the wrong type is reported as missing.
std::wstring readText(const Json& owner, const char* key) {
  const auto found = owner.find(key);
  return found != owner.end() && found->is_string() ? fromUtf8(found->get<std::string>()) : std::wstring();
}

bool readControl(const Json& value, DialogItemTemplate& item, std::wstring& error) {
  if (!value.is_object()) {
    error = L"a control is not an object";
    return false;
  }
  const auto id = value.find("id");
  // The range is tested on the 64-bit value, before any narrowing, so 70000 is refused and does
  // not wrap to 4464.
  if (id == value.end() || !id->is_number_integer() || id->get<long long>() < -1 ||
      id->get<long long>() > 0xFFFF) {
    error = L"a control has no \"id\" from -1 to 65535";
    return false;
  }
  // The id is cut to 16 bits, so -1, the usual id of a static text, is stored as 65535 and appears
  // like that in messages.
  item.id = static_cast<UINT>(static_cast<WORD>(id->get<int>()));
  item.className = readText(value, "class");
  if (item.className.empty()) {
    error = L"control " + std::to_wstring(item.id) + L" has no \"class\"";
    return false;
  }
  item.text = readText(value, "text");
  StyleBits bits;
  if (value.contains("style") && !readStyle(value["style"], bits, error)) {
    error = L"control " + std::to_wstring(item.id) + L": " + error;
    return false;
  }
  // Child and visible are added after the style is read, so a numeric style cannot drop them. A
  // "NOT WS_VISIBLE" in a list can, because the cleared bits are applied last.
  item.style = ((WS_CHILD | WS_VISIBLE) | bits.set) & ~bits.cleared;
  if (!readRect(value, item.rect, error)) {
    error = L"control " + std::to_wstring(item.id) + L": " + error;
    return false;
  }
  return true;
}

}  // namespace

bool parseDialogTemplate(const std::string& json, DialogTemplate& dialogTemplate, std::wstring& error) {
  Json value;
  try {
    value = Json::parse(json);
  } catch (const Json::exception& e) {
    error = L"not JSON: " + fromUtf8(e.what());
    return false;
  }
  if (!value.is_object()) {
    error = L"a dialog template is an object";
    return false;
  }
  // Filled on the side and moved out at the very end, so the caller's template is unchanged after
  // a failure.
  DialogTemplate parsed;
  parsed.caption = readText(value, "caption");
  // The defaults go into the bits before reading, so a list of names adds to them.
  StyleBits bits{WS_POPUP | WS_CAPTION | WS_SYSMENU, 0};
  if (value.contains("style") && !readStyle(value["style"], bits, error)) {
    return false;
  }
  parsed.style = bits.set & ~bits.cleared;
  // A child dialog (a page, a palette's content) has no frame of its own.
  if ((parsed.style & WS_CHILD) != 0) {
    // Needed because of those defaults: a list with just "WS_CHILD" would otherwise still carry
    // the popup, caption and system menu bits.
    parsed.style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  }
  if (!readRect(value, parsed.rect, error)) {
    return false;
  }
  // A template without "controls" is valid and gives an empty dialog. The order of the list is
  // kept and is the order in which the controls are created.
  if (const auto controls = value.find("controls"); controls != value.end()) {
    if (!controls->is_array()) {
      error = L"\"controls\" is not a list";
      return false;
    }
    for (const Json& control : *controls) {
      DialogItemTemplate item;
      if (!readControl(control, item, error)) {
        return false;
      }
      parsed.items.push_back(std::move(item));
    }
  }
  dialogTemplate = std::move(parsed);
  return true;
}

bool loadDialogTemplate(HINSTANCE instance, UINT id, DialogTemplate& dialogTemplate) {
  std::string bytes;
  // A missing template returns false without a record; a template that is there but cannot be read
  // is recorded below.
  if (instance == nullptr || !NyRxResourceInstance(instance).loadData(L"DIALOG", id, bytes)) {
    return false;
  }
  std::wstring error;
  if (!parseDialogTemplate(bytes, dialogTemplate, error)) {
    Testkit::recordEvent(L"dialogTemplate:" + std::to_wstring(id) + L":" + error);
    return false;
  }
  // Set after parsing, because a successful parse replaces the whole structure and would put the
  // id back to 0.
  dialogTemplate.id = id;
  return true;
}

// Horizontally a dialog unit is a quarter of the base width, vertically an eighth of the base
// height. At 96 DPI the edges 115, 150, 165, 164 become 173, 244, 248, 267, as MulDiv rounds
// halves up. Edges are converted and not sizes, so controls that touch in dialog units also touch
// in pixels. The base units are rounded first: at 144 DPI they are 9 and 20.
RECT dialogUnitsToPixels(const RECT& rect) {
  const int dpi = static_cast<int>(hostDpi());
  const int baseX = MulDiv(kBaseUnitX, dpi, 96);
  const int baseY = MulDiv(kBaseUnitY, dpi, 96);
  return RECT{MulDiv(rect.left, baseX, 4), MulDiv(rect.top, baseY, 8), MulDiv(rect.right, baseX, 4),
              MulDiv(rect.bottom, baseY, 8)};
}

HWND createDialogWindow(const DialogTemplate& dialogTemplate, CWnd& dialog, HWND owner) {
  const WindowClass* dialogClass = findWindowClass(WC_DIALOG);
  RECT rect = dialogUnitsToPixels(dialogTemplate.rect);
  // Keeps the size and drops the position of the template. The subtraction must come before left
  // and top are set to 0.
  rect.right -= rect.left;
  rect.bottom -= rect.top;
  rect.left = rect.top = 0;
  // A child dialog without a live parent to live in becomes a top-level one.
  const bool child = (dialogTemplate.style & WS_CHILD) != 0 && isLiveWindow(owner);
  const DWORD style = child ? dialogTemplate.style : dialogTemplate.style & ~WS_CHILD;
  // WS_VISIBLE is held back so that the window does not show while it is being built; CDialog
  // shows it later.
  HWND window =
      makeWindow(*dialogClass, 0, dialogTemplate.caption.c_str(), style & ~WS_VISIBLE, rect, owner, 0);
  // Attached before the controls are made, so the dialog object is already in place for messages
  // that arrive meanwhile.
  window->attached = &dialog;
  window->font = nyuiDialogFont();
  dialog.m_hWnd = window;
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    // Control rectangles are relative to the dialog window, which is passed as the parent.
    if (createWindow(0, item.className.c_str(), item.text.c_str(), item.style, dialogUnitsToPixels(item.rect),
                     window, item.id, nullptr, nullptr) == nullptr) {
      Testkit::recordEvent(L"dialogTemplate:" + std::to_wstring(dialogTemplate.id) + L":control " +
                           std::to_wstring(item.id) + L" has an unknown class \"" + item.className + L"\"");
      // The dialog never had a window: it is not told of the destruction.
      window->attached = nullptr;
      // With the handle cleared the dialog can be created again, and a modal run has no window
      // left to destroy.
      dialog.m_hWnd = nullptr;
      destroyWindowTree(window);
      return nullptr;
    }
  }
  // A top-level dialog is centred, while a child dialog stays at the corner of its parent until
  // its owner moves it.
  if (!child) {
    dialog.CenterWindow();
  }
  return window;
}

}  // namespace Korb
