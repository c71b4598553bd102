/*
 * Shows a modal dialog with one text field for each row of kFields. The table drives the layout,
 * the filling of the fields on opening and the reading of them on OK, so a colour is added by
 * adding a row. The context a caller passes decides only which field has the focus. The colours
 * are loaded once on opening and stored together once every field has been read.
 */
#include "host/vdraids/drawing_window_colors_dialog.h"

#include <cwchar>
#include <optional>
#include <string>

#include "host/mfc/dialog_template.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/message_box.h"

namespace Korb {
namespace {

constexpr UINT kLabelId = 0xFFFF;
constexpr const wchar_t* kTitle = L"Drawing Window Colors";

// Which colour each field shows: a place of the main or the extended settings.
struct ColorField {
  int id;
  const wchar_t* label;
  bool extended;
  // An index into the colors array of the settings that extended selects, so the two must be
  // changed together.
  int place;
};
// The order of the rows is also the tab order and the order in which OK checks the fields.
constexpr ColorField kFields[] = {
    {kNyModelBackgroundColorField, L"&Model background:", false, kNyModelBackgroundColor},
    {kNyLayoutBackgroundColorField, L"&Layout paper:", false, kNyLayoutBackgroundColor},
    {kNyLightGlyphColorField, L"Light &glyphs:", false, kNyLightGlyphColor},
    {kNyWebLightGlyphColorField, L"&Web light glyphs:", true, kNyWebLightGlyphColor},
};

// The host keeps one set of colours for every context; a context of light glyphs opens on its field.
int fieldOfContext(int context) {
  constexpr int kLightGlyphContext = 23;
  constexpr int kWebLightGlyphContext = 31;
  if (context == kLightGlyphContext) return kNyLightGlyphColorField;
  if (context == kWebLightGlyphContext) return kNyWebLightGlyphColorField;
  return kNyModelBackgroundColorField;
}

DialogTemplate colorsTemplate() {
  DialogTemplate dialog;
  dialog.id = kNyDrawingWindowColorsDialogId;
  dialog.caption = kTitle;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  dialog.rect = RECT{0, 0, 200, 96};
  const auto item = [](UINT id, const wchar_t* className, const wchar_t* text, DWORD style, RECT rect) {
    return DialogItemTemplate{id, className, text, WS_CHILD | WS_VISIBLE | style, rect};
  };
  // Four rows start at 7, 23, 39 and 55, and the last field ends at 67. A fifth would reach from
  // 71 to 83, into the buttons at 75, so a new row also needs the buttons moved and the dialog
  // made taller.
  int top = 7;
  for (const ColorField& field : kFields) {
    dialog.items.push_back(item(kLabelId, WC_STATIC, field.label, SS_LEFT, RECT{7, top + 2, 80, top + 12}));
    dialog.items.push_back(item(static_cast<UINT>(field.id), WC_EDIT, L"", WS_TABSTOP | ES_AUTOHSCROLL,
                                RECT{82, top, 193, top + 12}));
    top += 16;
  }
  dialog.items.push_back(item(IDOK, WC_BUTTON, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, RECT{89, 75, 139, 89}));
  dialog.items.push_back(
      item(IDCANCEL, WC_BUTTON, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, RECT{143, 75, 193, 89}));
  return dialog;
}

// Red is the lowest byte of the colour: 0x000000FF gives "255,0,0".
std::wstring textOfColor(DWORD color) {
  return std::to_wstring(GetRValue(color)) + L"," + std::to_wstring(GetGValue(color)) + L"," +
         std::to_wstring(GetBValue(color));
}

// "red,green,blue", each 0 to 255; none for anything else.
std::optional<DWORD> colorOfText(const std::wstring& text) {
  int red = -1, green = -1, blue = -1;
  wchar_t extra = 0;
  // The last conversion catches anything after the third number: "1,2,3" fills three values and
  // "1,2,3x" four, which is refused, as is "1,2" with two. Spaces at the end are skipped and do no
  // harm.
  if (std::swscanf(text.c_str(), L" %d , %d , %d %lc", &red, &green, &blue, &extra) != 3) return std::nullopt;
  for (const int part : {red, green, blue}) {
    // The scan accepts any whole number, so -1 and 256 are turned away here.
    if (part < 0 || part > 255) return std::nullopt;
  }
  return RGB(red, green, blue);
}

class DrawingWindowColorsDialog final : public CDialog {
 public:
  explicit DrawingWindowColorsDialog(int context)
      : CDialog(kNyDrawingWindowColorsDialogId), focused_(fieldOfContext(context)) {}
  INT_PTR DoModal() override { return RunModal(colorsTemplate()); }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Both settings are loaded whole, so places without a field go back on OK with the values they
    // had.
    nyedGetCurrentColorsEx(&main_, &extended_);
    for (const ColorField& field : kFields) SetDlgItemText(field.id, textOfColor(place(field)).c_str());
    GetDlgItem(focused_)->SetFocus();
    // FALSE keeps the focus set above; TRUE would let Windows give it to the first control with a
    // tab stop.
    return FALSE;
  }
  // Nothing changes until every field names a colour.
  void OnOK() override {
    // The fields are read into copies, so a bad third field leaves no trace of the first two. The
    // first bad one gets the message and the focus.
    NyColorSettings main = main_;
    NyColorSettingsEx extended = extended_;
    for (const ColorField& field : kFields) {
      CString text;
      GetDlgItemText(field.id, text);
      const auto color = colorOfText(std::wstring(text.GetString()));
      if (!color) {
        MessageBoxW(m_hWnd, L"Enter each colour as red,green,blue (each 0 to 255).", kTitle,
                    MB_OK | MB_ICONWARNING);
        GetDlgItem(field.id)->SetFocus();
        return;
      }
      (field.extended ? extended.colors : main.colors)[field.place] = *color;
    }
    nyedSetCurrentColorsEx(&main, &extended);
    EndDialog(IDOK);
  }

 private:
  DWORD place(const ColorField& field) const {
    return field.extended ? extended_.colors[field.place] : main_.colors[field.place];
  }

  int focused_;
  NyColorSettings main_;
  NyColorSettingsEx extended_;
};

}  // namespace

int runDrawingWindowColorsDialog(int context) {
  DrawingWindowColorsDialog dialog(context);
  return dialog.DoModal() == IDOK ? 1 : 0;
}

}  // namespace Korb
