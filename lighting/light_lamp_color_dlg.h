#pragma once
// The lamp colour dialog: a preset lamp (or the custom colour carried over from the light) or a colour
// temperature, a filter colour multiplied onto it, and the resulting colour shown as two swatches
// and as red, green and blue numbers.
#include "hostapi/db/cm_color.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/message_map.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "hostapi/ui/true_color_combo.h"

struct INyCmColorObject;

// Red, green and blue as fractions 0 to 1.
struct LampRgb {
  double red = 1, green = 1, blue = 1;
};

// The preset combo's rows: the text's string id and the preset kept as the row's data.
struct LampColorPresetRow {
  unsigned stringId;
  int preset;
};
inline constexpr LampColorPresetRow LampColorPresetTable[] = {
    {2527, 0}, {2530, 1}, {2525, 2}, {2554, 3},  {2529, 4},  {2533, 5},  {2555, 6},
    {2531, 7}, {2553, 8}, {2550, 9}, {2549, 10}, {2552, 11}, {2532, 12}, {2548, 13},
};
inline constexpr LampColorPresetRow kCustomPresetRow{2526, 14};

class CLightLampColorEditDlg : public CNyUiDialog {
 public:
  static constexpr UINT kTemplate = 2237;
  enum Mode : int { kModePreset = 0, kModeKelvin = 1 };

  CLightLampColorEditDlg();

  int mode_ = kModeKelvin;
  int preset_ = 0;
  unsigned long custom_ = 0;  // red in the low byte, then green, then blue
  double kelvin_ = 3600.0;
  NyCmColor filter_ = NyCmColor::fromRGB(0, 0, 0);

  // The lamp colour alone (white for a mode other than preset and Kelvin).
  LampRgb lampColor() const;
  // The lamp colour times the filter, as red in the low byte, then green, then blue.
  unsigned long GetResultColor() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  afx_msg void OnPresetChosen();
  afx_msg void OnFilterChosen();
  afx_msg void OnKelvinSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnUpdateControls();
  afx_msg void OnHelpButton();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void FillPresetCombo();
  void UpdateControls();
  void PaintSwatches();

  CComboBox presets_;
  CNyTrueColorComboBox filterCombo_;
  CSpinButtonCtrl kelvinSpin_;
};

// 1 when confirmed (mode 0 Kelvin, 1 preset; the filter written into the colour object), 2 when
// cancelled or the colour object is null.
KORB_EXPORT int PopupLampColorDlg(INyCmColorObject* filter, int* mode, double* kelvin, int* preset,
                                  unsigned long customColour);
