#pragma once
// The base of the background previews: a static control that binds a background, by id or by
// object, and draws it anew on request; and the helper a caller hands a preview to bind it.
#include "hostapi/db/object_id.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/status.h"

class NyDbBackground;
class NyBgPreviewSettingHelper;

class NyBackgroundPreviewBaseStatic : public CStatic {
 public:
  ~NyBackgroundPreviewBaseStatic() override = default;
  // The base binds nothing: 0.
  virtual int setBackgroundId(const NyDbObjectId& /*backgroundId*/) { return 0; }
  virtual int setBackground(NyDbBackground* /*background*/) { return 0; }
  // 506 for no helper, else what the helper's apply answers.
  virtual int applySettingHelper(NyBgPreviewSettingHelper* helper);
  // The base has nothing to draw: true.
  virtual bool rebuildPreview() { return true; }
};

class NyBgPreviewSettingHelper {
 public:
  virtual ~NyBgPreviewSettingHelper() = default;
  // Acts on the preview the helper holds; a status.
  virtual int apply() = 0;
};
