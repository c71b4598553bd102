#pragma once
// The render settings of the Glarion renderer: the lighting model, how long the renderer works
// (a number of levels or a number of minutes) and the pixel filter.
//
// A new object starts as the host's render variables start: lighting model 1, level 1, one minute,
// rendering by level, filter 2 of 3 x 3 pixels.
//
// The graphics system reads the quality a render asks for through NyGsRenderSettingsSource.
#include "hostapi/gs/render_settings_source.h"
#include "hostapi/korb_api.h"
#include "hostapi/scene/render_settings.h"

class KORB_API NyDbGlarionRenderSettings : public NyDbRenderSettings, public NyGsRenderSettingsSource {
 public:
  NYRX_DECLARE_MEMBERS(NyDbGlarionRenderSettings);
  NyDbGlarionRenderSettings();
  ~NyDbGlarionRenderSettings() override;

  // What the renderer stops at.
  enum RenderTarget : int { kRenderByLevel = 0, kRenderByTime = 1 };

  int lightingModel() const { return lightingModel_; }
  Korb::ErrorStatus setLightingModel(int model);
  // Levels when rendering by level.
  int renderLevel() const { return renderLevel_; }
  Korb::ErrorStatus setRenderLevel(int level);
  // Minutes when rendering by time.
  int renderTime() const { return renderTime_; }
  Korb::ErrorStatus setRenderTime(int minutes);
  int renderTarget() const { return renderTarget_; }
  Korb::ErrorStatus setRenderTarget(int target);
  int filterType() const { return filterType_; }
  Korb::ErrorStatus setFilterType(int type);
  float filterWidth() const { return filterWidth_; }
  float filterHeight() const { return filterHeight_; }
  Korb::ErrorStatus setFilterSize(float width, float height);

  // The target with its level or minutes.
  NyGsRenderQuality renderQuality() const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  int lightingModel_ = 1;
  int renderLevel_ = 1;
  int renderTime_ = 1;
  int renderTarget_ = kRenderByLevel;
  int filterType_ = 2;
  float filterWidth_ = 3.0f;
  float filterHeight_ = 3.0f;
};
