/*
 * Lets the user set a lamp colour by preset or by temperature, tints it with a filter colour and
 * shows the product. PopupLampColorDlg copies the caller's values into the dialog, runs it and
 * writes them back only after OK. In between, the handlers change a member and call
 * UpdateControls, which first reads the controls back into the members, then sets selections,
 * enabled states, result text and swatches from them. A handler that changes a value held in an
 * edit field must therefore write it to the field first.
 */
#include "lighting/light_lamp_color_dlg.h"

#include <cmath>
#include <cstdio>

#include "core/resource_handle_switch.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/ed/color_palette.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/scene/lamp_color_util.h"
#include "hostapi/ui/color_object.h"
#include "lighting/lighting_resources.h"

namespace {

constexpr UINT kPresetRadio = 2211;
constexpr UINT kKelvinRadio = 2069;
constexpr UINT kPresetCombo = 2032;
constexpr UINT kFilterCombo = 2027;
constexpr UINT kKelvinEdit = 2038;
constexpr UINT kKelvinSpin = 2074;
constexpr UINT kResultText = 2201;
constexpr UINT kLampSwatch = 2026;
constexpr UINT kResultSwatch = 2070;
constexpr UINT kHelp = 2016;
constexpr double kKelvinStep = 10;

unsigned long packed(int red, int green, int blue) {
  // Red goes into the lowest byte, as in a COLORREF: 255, 128, 0 gives 0x0080FF. The masks keep a
  // value from spilling into its neighbour.
  return unsigned(red & 0xFF) | (unsigned(green & 0xFF) << 8) | (unsigned(blue & 0xFF) << 16);
}

// The filter as red, green and blue bytes (a palette colour by its palette entry).
void filterBytes(const NyCmColor& filter, int& red, int& green, int& blue) {
  if (filter.isByACI()) {
    // An indexed colour is looked up in the palette for its bytes, which come back with red
    // lowest.
    const unsigned long rgb = nyedGetRGB(filter.colorIndex());
    red = int(rgb & 0xFF), green = int((rgb >> 8) & 0xFF), blue = int((rgb >> 16) & 0xFF);
    return;
  }
  red = filter.red(), green = filter.green(), blue = filter.blue();
}

// A framed swatch filling the control.
void paintSwatch(CWnd* control, unsigned long colour) {
  if (control == nullptr) return;
  CRect rect;
  control->GetClientRect(&rect);
  CClientDC dc(control);
  // The black fill shows as a frame one pixel wide once the smaller rectangle is painted over it.
  dc.FillSolidRect(&rect, 0x000000);
  rect.DeflateRect(1, 1);
  dc.FillSolidRect(&rect, colour);
}

}  // namespace

BEGIN_MESSAGE_MAP(CLightLampColorEditDlg, CNyUiDialog)
ON_CBN_SELCHANGE(kPresetCombo, &CLightLampColorEditDlg::OnPresetChosen)
ON_CBN_SELCHANGE(kFilterCombo, &CLightLampColorEditDlg::OnFilterChosen)
ON_NOTIFY(UDN_DELTAPOS, kKelvinSpin, &CLightLampColorEditDlg::OnKelvinSpin)
ON_BN_CLICKED(kPresetRadio, &CLightLampColorEditDlg::OnUpdateControls)
ON_BN_CLICKED(kKelvinRadio, &CLightLampColorEditDlg::OnUpdateControls)
ON_EN_KILLFOCUS(kKelvinEdit, &CLightLampColorEditDlg::OnUpdateControls)
ON_BN_CLICKED(kHelp, &CLightLampColorEditDlg::OnHelpButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

CLightLampColorEditDlg::CLightLampColorEditDlg() : CNyUiDialog(kTemplate) {}

LampRgb CLightLampColorEditDlg::lampColor() const {
  NyGiColorRGB colour{1, 1, 1};
  if (mode_ == kModeKelvin) {
    LampColorUtil::kelvinToRGB(kelvin_, colour);
  } else if (mode_ == kModePreset && preset_ == kCustomPresetRow.preset) {
    return {(custom_ & 0xFF) / 255.0, ((custom_ >> 8) & 0xFF) / 255.0, ((custom_ >> 16) & 0xFF) / 255.0};
  } else if (mode_ == kModePreset) {
    LampColorUtil::presetToRGB(preset_, colour);
  }
  return {colour.red, colour.green, colour.blue};
}

unsigned long CLightLampColorEditDlg::GetResultColor() const {
  // With neither mode chosen the result is white and the filter is not applied.
  if (mode_ != kModePreset && mode_ != kModeKelvin) return 0xFFFFFF;
  int red = 0, green = 0, blue = 0;
  filterBytes(filter_, red, green, blue);
  const LampRgb lamp = lampColor();
  // Multiplies channel by channel and cuts off the fraction: a lamp channel of 0.5 under a filter
  // byte of 255 gives 127.
  return packed(int(lamp.red * (red / 255.0) * 255), int(lamp.green * (green / 255.0) * 255),
                int(lamp.blue * (blue / 255.0) * 255));
}

BOOL CLightLampColorEditDlg::OnInitDialog() {
  SetDialogName(L"LampColorDialog");
  CNyUiDialog::OnInitDialog();
  SetContextHelpPrefix(L"LGHT");
  presets_.SubclassDlgItem(kPresetCombo, this);
  filterCombo_.SubclassDlgItem(kFilterCombo, this);
  kelvinSpin_.SubclassDlgItem(kKelvinSpin, this);
  filterCombo_.Initialize();
  FillPresetCombo();
  kelvinSpin_.SetBuddy(GetDlgItem(kKelvinEdit));
  kelvinSpin_.SetRange32(-32767, 32767);
  kelvinSpin_.SetPos(int(kelvin_ + 0.5));
  // The members must reach the controls before UpdateControls, which starts by reading the
  // controls and would otherwise overwrite the caller's values.
  UpdateData(FALSE);
  UpdateControls();
  return TRUE;
}

void CLightLampColorEditDlg::FillPresetCombo() {
  const ResourceHandleSwitch resources(lightingResources());
  for (const LampColorPresetRow& row : LampColorPresetTable) {
    // Each row carries its preset number as item data, so later lookups do not depend on the order
    // of the rows.
    presets_.SetItemData(presets_.AddString(lightingString(row.stringId).c_str()), DWORD_PTR(row.preset));
  }
  // The custom row is offered only if the dialog starts with that preset. It then stays in the
  // list, so the user can come back to it after trying another.
  if (preset_ == kCustomPresetRow.preset) {
    presets_.SetItemData(presets_.AddString(lightingString(kCustomPresetRow.stringId).c_str()),
                         DWORD_PTR(kCustomPresetRow.preset));
  }
}

void CLightLampColorEditDlg::DoDataExchange(CDataExchange* dx) {
  CNyUiDialog::DoDataExchange(dx);
  // Holds the zero-based index of the checked button in the group starting at kPresetRadio, or -1
  // for none, so the mode constants must follow the button order.
  DDX_Radio(dx, kPresetRadio, mode_);
  DDX_Text(dx, kKelvinEdit, kelvin_);
  // Checked in preset mode too, but only when reading from the controls. Written as a negated
  // range, the test also turns away a value that is not a number.
  if (dx->m_bSaveAndValidate &&
      !(kelvin_ >= LampColorUtil::kMinKelvin && kelvin_ <= LampColorUtil::kMaxKelvin)) {
    AfxMessageBox(L"Please enter a number between 1000 and 20000.");
    // Fail throws, which makes UpdateData return FALSE; nothing placed after it would run.
    dx->Fail();
  }
}

void CLightLampColorEditDlg::OnOK() {
  // Out of range input keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  CNyUiDialog::OnOK();
}

void CLightLampColorEditDlg::OnPresetChosen() {
  const int row = presets_.GetCurSel();
  // Without a selection the former preset is kept.
  if (row >= 0) {
    preset_ = int(presets_.GetItemData(row));
  }
  UpdateControls();
}

void CLightLampColorEditDlg::OnFilterChosen() {
  filterCombo_.OnChoiceEnded();
  filter_ = filterCombo_.GetCurrentColor();
  UpdateControls();
}

void CLightLampColorEditDlg::OnKelvinSpin(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMUPDOWN*>(header);
  if (change->iDelta != 0) {
    // Only the sign of the delta counts, so each notification moves by 10: 3600 becomes 3610 or
    // 3590.
    kelvin_ += change->iDelta > 0 ? kKelvinStep : -kKelvinStep;
    wchar_t text[32];
    std::swprintf(text, 32, L"%.15g", kelvin_);
    // UpdateControls reads kelvin_ back from this field, so without the new text the step would be
    // lost.
    SetDlgItemText(kKelvinEdit, text);
    UpdateControls();
  }
  *result = 0;
}

void CLightLampColorEditDlg::OnUpdateControls() {
  UpdateControls();
}

void CLightLampColorEditDlg::OnHelpButton() {
  OnDialogHelp();
}

void CLightLampColorEditDlg::UpdateControls() {
  if (!UpdateData(TRUE)) return;  // the range message is shown; the dialog stays as it was
  int row = -1;
  for (int i = 0; i < presets_.GetCount(); ++i) {
    if (int(presets_.GetItemData(i)) == preset_) row = i;
  }
  // If no row carries the preset, row is still -1, which clears the selection.
  presets_.SetCurSel(row);
  int entry = filterCombo_.SelectColor(filter_);
  // A filter colour missing from the list is added as a recent one. If that fails too, the entry
  // before the last is selected: index 8 of 10.
  if (entry < 0) entry = filterCombo_.AddRecentColor(filter_);
  if (entry < 0) entry = filterCombo_.GetCount() - 2;
  filterCombo_.SetCurSel(entry);
  filterCombo_.setLastSelection(entry);
  GetDlgItem(kKelvinEdit)->EnableWindow(mode_ == kModeKelvin);
  presets_.EnableWindow(mode_ == kModePreset);
  const unsigned long result = GetResultColor();
  wchar_t text[32];
  std::swprintf(text, 32, L"%d,%d,%d", int(result & 0xFF), int((result >> 8) & 0xFF),
                int((result >> 16) & 0xFF));
  SetDlgItemText(kResultText, text);
  Invalidate();
  // Paints the swatches at once; the invalidated dialog paints them again through OnPaint.
  PaintSwatches();
}

void CLightLampColorEditDlg::PaintSwatches() {
  const LampRgb lamp = (mode_ == kModePreset || mode_ == kModeKelvin) ? lampColor() : LampRgb{};
  paintSwatch(GetDlgItem(kResultSwatch), GetResultColor());
  paintSwatch(GetDlgItem(kLampSwatch),
              packed(int(lamp.red * 255), int(lamp.green * 255), int(lamp.blue * 255)));
}

void CLightLampColorEditDlg::OnPaint() {
  // The base class paints first, so the swatches end up on top.
  CNyUiDialog::OnPaint();
  PaintSwatches();
}

int PopupLampColorDlg(INyCmColorObject* filter, int* mode, double* kelvin, int* preset,
                      unsigned long customColour) {
  // 2 stands for both a null argument and a cancelled dialog, and in either case the caller's
  // values are untouched.
  if (filter == nullptr || mode == nullptr || kelvin == nullptr || preset == nullptr) return 2;
  CLightLampColorEditDlg dialog;
  // The export numbers its modes the other way round: 0 a temperature, 1 a preset.
  if (*mode == 0) {
    dialog.mode_ = CLightLampColorEditDlg::kModeKelvin;
    dialog.kelvin_ = *kelvin;
    dialog.preset_ = 0;
  } else if (*mode == 1) {
    dialog.mode_ = CLightLampColorEditDlg::kModePreset;
    dialog.preset_ = *preset;
    // The temperature is checked even in preset mode, so it needs a value within the range or OK
    // would be refused.
    dialog.kelvin_ = 3600.0;
  }
  if (*mode == 0 || *mode == 1) dialog.custom_ = customColour;
  long method = 0, red = 0, green = 0, blue = 0, index = 0;
  filter->get_ColorMethod(&method);
  CComBSTR bookName, colourName;
  filter->get_BookName(&bookName);
  filter->get_ColorName(&colourName);
  if (method == kNyCmColorMethodByIndex) {
    filter->get_ColorIndex(&index);
    dialog.filter_ = NyCmColor::fromIndex(int(index));
  } else {
    filter->get_Red(&red), filter->get_Green(&green), filter->get_Blue(&blue);
    const std::wstring book = bookName.str(), name = colourName.str();
    // A book colour takes its names along with its bytes; an empty book name means a plain RGB
    // colour.
    dialog.filter_ = book.empty()
                         ? NyCmColor::fromRGB(uint8_t(red), uint8_t(green), uint8_t(blue))
                         : NyCmColor::fromBook(book, name, uint8_t(red), uint8_t(green), uint8_t(blue));
  }
  INT_PTR answer = IDCANCEL;
  {
    const ResourceHandleSwitch resources(lightingResources());
    answer = dialog.DoModal();
  }
  // The results are written only below this line.
  if (answer != IDOK) return 2;
  *kelvin = dialog.kelvin_;
  *mode = dialog.mode_ == CLightLampColorEditDlg::kModePreset ? 1 : 0;
  *preset = dialog.preset_;
  int r = 0, g = 0, b = 0;
  // A palette colour goes back to the caller as its RGB bytes, without its index, while a book
  // colour keeps its names.
  filterBytes(dialog.filter_, r, g, b);
  if (dialog.filter_.hasColorBookName()) {
    CComBSTR book(dialog.filter_.bookName().c_str()), name(dialog.filter_.colorName().c_str());
    filter->SetColorBookColor(book, name, r, g, b);
  } else {
    filter->SetRGB(r, g, b);
  }
  return 1;
}
