#pragma once
// Backgrounds of views (scene object enabler): a solid colour, a gradient of two or three colours
// (rotated, its middle colour at the horizon), an image file, or the sky of a sun. A viewport or view record
// names its background by id. The renderer reads them through NyGsBackgroundSource.
#include <string>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/object.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/gs/scene_sources.h"

class KORB_API NyDbBackground : public NyDbObject, public NyGsBackgroundSource {
 public:
  NYRX_DECLARE_MEMBERS(NyDbBackground);
  NyDbBackground();
  ~NyDbBackground() override;
  virtual int drawableType() const = 0;

 protected:
  // Sets a colour field of the background: eInvalidInput for a colour that is not a true colour,
  // eNotOpenForWrite when the background is not open for write.
  Korb::ErrorStatus setTrueColour(NyCmEntityColor& field, const NyCmEntityColor& colour);
};

class KORB_API NyDbSolidBackground : public NyDbBackground {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSolidBackground);
  NyDbSolidBackground();
  ~NyDbSolidBackground() override;

  int drawableType() const override { return kGiSolidBackground; }
  // A true colour (eInvalidInput for any other).
  NyCmEntityColor colorSolid() const { return colour_; }
  Korb::ErrorStatus setColorSolid(const NyCmEntityColor& colour);

  NyGsBackgroundDescription backgroundDescription() const override;
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyCmEntityColor colour_{0, 0, 0};
};

class KORB_API NyDbGradientBackground : public NyDbBackground {
 public:
  NYRX_DECLARE_MEMBERS(NyDbGradientBackground);
  NyDbGradientBackground();
  ~NyDbGradientBackground() override;

  int drawableType() const override { return kGiGradientBackground; }
  // True colours (eInvalidInput for any other).
  NyCmEntityColor colorTop() const { return top_; }
  NyCmEntityColor colorMiddle() const { return middle_; }
  NyCmEntityColor colorBottom() const { return bottom_; }
  Korb::ErrorStatus setColorTop(const NyCmEntityColor& colour);
  Korb::ErrorStatus setColorMiddle(const NyCmEntityColor& colour);
  Korb::ErrorStatus setColorBottom(const NyCmEntityColor& colour);
  // The middle band's share of the frame: 0 shows the top and bottom colours only (0 to 1).
  double height() const { return height_; }
  Korb::ErrorStatus setHeight(double height);
  // Where the middle colour lies, 0 at the bottom to 1 at the top.
  double horizon() const { return horizon_; }
  Korb::ErrorStatus setHorizon(double horizon);
  // Degrees, counter-clockwise, -90 to 90.
  double rotation() const { return rotation_; }
  Korb::ErrorStatus setRotation(double rotation);

  NyGsBackgroundDescription backgroundDescription() const override;
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyCmEntityColor top_{64, 96, 160};
  NyCmEntityColor middle_{160, 176, 208};
  NyCmEntityColor bottom_{224, 224, 216};
  double height_ = 0.33;
  double horizon_ = 0.5;
  double rotation_ = 0;
};

// An image file shown behind the view: centred at its scales and offsets, stretched over the
// screen, or tiled (tiling wins when both are asked).
class KORB_API NyDbImageBackground : public NyDbBackground {
 public:
  NYRX_DECLARE_MEMBERS(NyDbImageBackground);
  NyDbImageBackground();
  ~NyDbImageBackground() override;

  int drawableType() const override { return kGiImageBackground; }
  const std::wstring& imageFilename() const { return file_; }
  Korb::ErrorStatus setImageFilename(const std::wstring& fileName);
  bool fitToScreen() const { return fitToScreen_; }
  Korb::ErrorStatus setFitToScreen(bool fit);
  bool maintainAspectRatio() const { return keepAspect_; }
  Korb::ErrorStatus setMaintainAspectRatio(bool keep);
  bool useTiling() const { return tiling_; }
  Korb::ErrorStatus setUseTiling(bool tiling);
  // Scales are not 0 (eInvalidInput); a negative scale mirrors that axis.
  double xScale() const { return xScale_; }
  double yScale() const { return yScale_; }
  Korb::ErrorStatus setXScale(double scale);
  Korb::ErrorStatus setYScale(double scale);
  double xOffset() const { return xOffset_; }
  double yOffset() const { return yOffset_; }
  Korb::ErrorStatus setXOffset(double offset);
  Korb::ErrorStatus setYOffset(double offset);

  NyGsBackgroundDescription backgroundDescription() const override;
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  Korb::ErrorStatus setNumber(double& field, double value);

  std::wstring file_;
  bool fitToScreen_ = true;
  bool keepAspect_ = true;
  bool tiling_ = false;
  double xScale_ = 1;
  double yScale_ = 1;
  double xOffset_ = 0;
  double yOffset_ = 0;
};

// The sky a sun lights, as a background: it follows its sun's sky. The renderer shows it as a
// gradient from the sky's zenith to the ground colour.
class KORB_API NyDbSkyBackground : public NyDbBackground, public NyGsSkySource {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSkyBackground);
  NyDbSkyBackground();
  ~NyDbSkyBackground() override;

  int drawableType() const override { return kGiSkyBackground; }
  NyDbObjectId sunId() const { return sun_; }
  Korb::ErrorStatus setSunId(const NyDbObjectId& sunId);

  NyGsBackgroundDescription backgroundDescription() const override;
  // The sun's direction, colour and sky; false when the sun cannot be opened.
  bool skyDescription(NyGsSkyDescription& description) const override;
  NyDbObjectId skySunId() const override { return sun_; }
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId sun_;
};

// Image-based lighting: an environment picture that, while enabled, is seen behind the scene and
// lights it. Switched off it keeps its picture and the scene renders as without it.
class KORB_API NyDbIBLBackground : public NyDbBackground, public NyGsEnvironmentSource {
 public:
  NYRX_DECLARE_MEMBERS(NyDbIBLBackground);
  NyDbIBLBackground();
  ~NyDbIBLBackground() override;

  int drawableType() const override { return kGiIBLBackground; }
  bool enable() const { return enabled_; }
  Korb::ErrorStatus setEnable(bool enabled);
  // The environment picture's full file name; empty for none.
  const std::wstring& IBLImageName() const { return imageName_; }
  Korb::ErrorStatus setIBLImageName(const std::wstring& fileName);

  // What a view without the environment shows: black.
  NyGsBackgroundDescription backgroundDescription() const override;
  bool environmentDescription(NyGsEnvironmentDescription& description) const override;
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  bool enabled_ = false;
  std::wstring imageName_;
};
