#pragma once
// The lamp intensity dialog: a photometric light's intensity as luminous intensity, luminous flux or
// illuminance at a distance, converted when the way changes, times a scale factor; the distance in
// the drawing's linear units.
#include "hostapi/db/object_id.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/cstring.h"
#include "hostapi/mfc/message_map.h"
#include "hostapi/ui/ny_ui_dialog.h"

class CLightLampIntensityEditDlg;

// An edit bound to a double that remembers the value and text it last showed, so that leaving it
// untouched keeps the value's full precision.
class CNyIntensityDlgEdit : public CEdit {
 public:
  explicit CNyIntensityDlgEdit(double* bound) : bound_(bound) {}
  void SetText(const CString& text);
  bool IsTextChanged() const;
  double remembered() const { return remembered_; }

 protected:
  double* bound_;
  double remembered_ = 0;
  CString kept_;
};

// The distance edit: shows the stored distance in the drawing's linear units and reads it back.
class CNyUnitConvertDblEdit : public CNyIntensityDlgEdit {
 public:
  CNyUnitConvertDblEdit(double* bound, CLightLampIntensityEditDlg* dialog)
      : CNyIntensityDlgEdit(bound), dialog_(dialog) {}
  double displayed_ = 0;  // drawing units
  bool ShowValue(bool keep);
  bool ParseText();

 private:
  CLightLampIntensityEditDlg* dialog_;
};

class CLightLampIntensityEditDlg : public CNyUiDialog {
 public:
  static constexpr UINT kTemplate = 2238;
  CLightLampIntensityEditDlg();

  NyDbObjectId light_;
  double scale_ = 1.0;
  int method_ = 0;  // 0 candela, 1 lumen, 2 lux at the distance
  double intensity_ = 1.0;
  double distance_ = 1.0;  // metres

  // The unit of a method's values (resource strings 2513 to 2516 by LIGHTINGUNITS).
  static std::wstring GetIntensityUnitName(int method);
  void RestoreUnchangedIntensity();
  void ChangeMethod(int from, int to);
  void UpdateDisplay();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  afx_msg void OnIntensityMethod();
  afx_msg void OnFluxMethod();
  afx_msg void OnIlluminanceMethod();
  afx_msg void OnIntensitySpin(NMHDR* header, LRESULT* result);
  afx_msg void OnDistanceSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnScaleSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnEditLeft();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void chooseMethod(int method);
  void enableDistance();

  CSpinButtonCtrl intensitySpin_, distanceSpin_, scaleSpin_;
  CNyIntensityDlgEdit intensityEdit_;
  CNyUnitConvertDblEdit distanceEdit_;
  CEdit scaleEdit_;
};

// 1 when confirmed (and, for a web light, its copy written back), 2 otherwise. The distance is in
// drawing units.
KORB_EXPORT int PopupLampIntensityDlg(NyDbObjectId light, double* scale, int* method, double* intensity,
                                      double* distance);
