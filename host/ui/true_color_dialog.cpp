// The host's colour dialog: one field that takes "red,green,blue" or a palette index.
#include "hostapi/ui/true_color_dialog.h"

#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "host/mfc/dialog_template.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/message_box.h"

namespace Korb {
namespace {

constexpr UINT kLabelId = 0xFFFF;

DialogTemplate trueColorTemplate() {
  DialogTemplate dialog;
  dialog.id = kNyTrueColorDialogId;
  dialog.caption = L"Select Color";
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  dialog.rect = RECT{0, 0, 200, 60};
  const auto item = [](UINT id, const wchar_t* className, const wchar_t* text, DWORD style, RECT rect) {
    return DialogItemTemplate{id, className, text, WS_CHILD | WS_VISIBLE | style, rect};
  };
  // In a Windows dialog the label's Alt+C moves to the next control that takes the focus, so the
  // label has to come right before the field.
  dialog.items.push_back(item(kLabelId, WC_STATIC, L"&Color:", SS_LEFT, RECT{7, 9, 40, 19}));
  dialog.items.push_back(
      item(kNyTrueColorFieldId, WC_EDIT, L"", WS_TABSTOP | ES_AUTOHSCROLL, RECT{42, 7, 193, 19}));
  dialog.items.push_back(item(IDOK, WC_BUTTON, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, RECT{89, 39, 139, 53}));
  dialog.items.push_back(
      item(IDCANCEL, WC_BUTTON, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, RECT{143, 39, 193, 53}));
  return dialog;
}

// Drops the spaces around the number and then takes digits only: " 42 " gives 42, while "", "4 2"
// and "-1" give none.
std::optional<int> readPart(const std::wstring& text, int maximum) {
  std::size_t first = text.find_first_not_of(L' ');
  std::size_t last = text.find_last_not_of(L' ');
  if (first == std::wstring::npos) return std::nullopt;
  int value = 0;
  for (std::size_t i = first; i <= last; ++i) {
    if (!std::iswdigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - L'0');
    // Testing after each digit also keeps a long number from overflowing: with a maximum of 255,
    // "9999999999" ends at 999.
    if (value > maximum) return std::nullopt;
  }
  return value;
}

// Empty parts are kept, so "1,,3" has three parts and is refused later for its empty middle one;
// empty text gives one empty part.
std::vector<std::wstring> splitAtCommas(const std::wstring& text) {
  std::vector<std::wstring> parts(1);
  for (const wchar_t c : text) {
    if (c == L',') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// What the colour field holds, as a colour; none for text that names no colour.
std::optional<NyCmColor> colorOfFieldText(const std::wstring& text) {
  const std::vector<std::wstring> parts = splitAtCommas(text);
  // The number of parts decides the kind of colour: three make a true colour, one a palette index,
  // and any other number names none.
  if (parts.size() == 3) {
    const auto red = readPart(parts[0], 255), green = readPart(parts[1], 255), blue = readPart(parts[2], 255);
    if (!red || !green || !blue) return std::nullopt;
    return NyCmColor::fromRGB(static_cast<std::uint8_t>(*red), static_cast<std::uint8_t>(*green),
                              static_cast<std::uint8_t>(*blue));
  }
  const auto index = parts.size() == 1 ? readPart(parts[0], 255) : std::nullopt;
  // readPart lets 0 through, but the field's palette indices start at 1.
  if (!index || *index < 1) return std::nullopt;
  return NyCmColor::fromIndex(*index);
}

// Writes what colorOfFieldText reads back: "5" for palette index 5, "255,0,0" for a true colour. A
// colour of another kind leaves the field empty, and OK then asks for one.
std::wstring fieldTextOfColor(const NyCmColor& color) {
  if (color.isByACI()) return std::to_wstring(color.colorIndex());
  if (!color.isByColor()) return {};
  return std::to_wstring(color.red()) + L"," + std::to_wstring(color.green()) + L"," +
         std::to_wstring(color.blue());
}

// Carries the colour through the dialog: color_ fills the field on opening and is replaced only by
// a valid text on OK. The callback hears of colours in between without color_ changing, so after
// Cancel color() is still the one passed in.
class TrueColorDialog final : public CDialog {
 public:
  TrueColorDialog(NyCmColor color, HWND owner, NyColorDialogCallback callback = nullptr,
                  void* context = nullptr)
      : CDialog(kNyTrueColorDialogId, CWnd::FromHandle(owner)),
        color_(std::move(color)),
        callback_(callback),
        context_(context) {}
  INT_PTR DoModal() override { return RunModal(trueColorTemplate()); }
  const NyCmColor& color() const { return color_; }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(kNyTrueColorFieldId, fieldTextOfColor(color_).c_str());
    return TRUE;
  }
  // Each colour the field comes to name is shown at once to the caller's callback.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (callback_ != nullptr && LOWORD(wParam) == kNyTrueColorFieldId && HIWORD(wParam) == EN_CHANGE) {
      CString text;
      GetDlgItemText(kNyTrueColorFieldId, text);
      // Half-typed text is passed over: on the way to "12,5,0" the callback gets palette index 1,
      // then 12, nothing for "12," or "12,5", and at last the true colour.
      if (const auto named = colorOfFieldText(std::wstring(text.GetString()))) callback_(context_, *named);
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    CString text;
    GetDlgItemText(kNyTrueColorFieldId, text);
    const auto chosen = colorOfFieldText(std::wstring(text.GetString()));
    if (!chosen) {
      MessageBoxW(m_hWnd,
                  L"Enter a colour as red,green,blue (each 0 to 255) or a palette index from 1 to 255.",
                  L"Select Color", MB_OK | MB_ICONWARNING);
      // The dialog stays open with the text as typed, so that the user can correct it.
      GetDlgItem(kNyTrueColorFieldId)->SetFocus();
      return;
    }
    // A book colour keeps its names only while its parts stay as they were.
    const bool sameParts = color_.isByColor() && chosen->isByColor() && chosen->red() == color_.red() &&
                           chosen->green() == color_.green() && chosen->blue() == color_.blue();
    // The chosen colour is made from bare numbers and has no book names, so assigning it for equal
    // parts would lose them.
    if (!sameParts) color_ = *chosen;
    EndDialog(IDOK);
  }

 private:
  NyCmColor color_;
  NyColorDialogCallback callback_;
  void* context_;
};

}  // namespace
}  // namespace Korb

// The colour passed in is the one the dialog opens on; it is overwritten only on OK and stays
// untouched when the answer is false.
bool nyedSetColorDialogTrueColor(NyCmColor& color, HWND owner) {
  Korb::TrueColorDialog dialog(color, owner);
  if (dialog.DoModal() != IDOK) return false;
  color = dialog.color();
  return true;
}

// The callback runs while the dialog is open, so its context must live until this returns. Cancel
// sends no last call with the first colour: a caller that applied the colours it was shown has to
// put its own back when the answer is false.
bool nyedSetColorDialogTrueColorEx(NyCmColor& color, bool /*allowMetaColor*/, const NyCmColor& /*layerColor*/,
                                   int /*tabs*/, NyColorDialogCallback callback, void* context, HWND owner) {
  // The one field offers neither meta colours nor tabs, and shows no layer colour: what the caller
  // asks of them changes nothing of what can be chosen.
  Korb::TrueColorDialog dialog(color, owner, callback, context);
  if (dialog.DoModal() != IDOK) return false;
  color = dialog.color();
  return true;
}
