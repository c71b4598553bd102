#pragma once
// The sun & sky page of the background dialog: the sun properties of the sky preview service's
// preview sun, driving the sky preview. The background dialog makes these calls; the page's
// inspector and its reactor are the sun & sky background's.
#include "hostapi/db/object_id.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "lighting/background/page_ok_key.h"

class NyBackgroundPreviewByGs;

class NySunSkyPropertyPanel : public CNyUiDialog {
 public:
  static constexpr UINT kTemplateId = 5187;
  NySunSkyPropertyPanel() : CNyUiDialog(kTemplateId) {}

  void setPreview(NyBackgroundPreviewByGs* preview) { preview_ = preview; }
  NyBackgroundPreviewByGs* preview() const { return preview_; }
  // Set by the background dialog when it runs for the sun and sky only.
  void setSunAndSkyOnlyMode(int on) { sunAndSkyOnly_ = on; }
  int sunAndSkyOnlyMode() const { return sunAndSkyOnly_; }
  // The preview sun the page edits.
  NyDbObjectId sunId() const;
  // The preview sun's properties changed from outside the page: enable Apply, re-render.
  void propertiesChanged();
  // Shows the preview sun's values again.
  void refreshInspector();

 protected:
  // The OK key is the background dialog's.
  void OnOK() override { passOkKeyToDialog(*this); }

 private:
  NyBackgroundPreviewByGs* preview_ = nullptr;
  int sunAndSkyOnly_ = 0;
};
