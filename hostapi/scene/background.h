#pragma once
// Backgrounds of views (scene object enabler): a solid colour, a gradient of three colours from the
// top of the frame through its middle to its bottom, or the sky of a sun. A viewport or view record names its
// background by id. The renderer reads them through NyGsBackgroundSource.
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

  NyGsBackgroundDescription backgroundDescription() const override;
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyCmEntityColor top_{64, 96, 160};
  NyCmEntityColor middle_{160, 176, 208};
  NyCmEntityColor bottom_{224, 224, 216};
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
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId sun_;
};
