#pragma once
// A light of the drawing (scene object enabler): a point light, a spot light or a distant light,
// kept in a block as an entity. The renderer reads it through NyGsLightSource.
#include <string>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/geometry.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/gs/scene_sources.h"
#include "hostapi/scene/light_parameters.h"

class KORB_API NyDbLight : public NyDbEntity, public NyGsLightSource {
 public:
  NYRX_DECLARE_MEMBERS(NyDbLight);
  NyDbLight();
  ~NyDbLight() override;

  // The drawable kinds of the three light types: kGiPointLight (2), kGiSpotLight (3) and
  // kGiDistantLight (1). A photometric web light (10) lights like a point light whose spread a
  // web file describes.
  enum LightType : int {
    kPointLight = kGiPointLight,
    kSpotLight = kGiSpotLight,
    kDistantLight = kGiDistantLight,
    kWebLight = 10
  };

  int drawableType() const { return lightType_; }
  LightType lightType() const { return lightType_; }
  // eInvalidInput for a value that is not one of the three.
  Korb::ErrorStatus setLightType(int type);
  bool isOn() const { return on_; }
  Korb::ErrorStatus setOn(bool on);
  // Point and spot lights: where the light is.
  NyGePoint3d position() const { return position_; }
  Korb::ErrorStatus setPosition(const NyGePoint3d& position);
  // Spot lights: the point the light is aimed at. eInvalidInput for one at the position.
  NyGePoint3d targetLocation() const { return target_; }
  Korb::ErrorStatus setTargetLocation(const NyGePoint3d& target);
  // Distant lights: the way the light travels. eInvalidInput for a zero or non-finite vector.
  NyGeVector3d lightDirection() const { return direction_; }
  Korb::ErrorStatus setLightDirection(const NyGeVector3d& direction);
  // A true colour (eInvalidInput for any other).
  NyCmEntityColor lightColor() const { return colour_; }
  Korb::ErrorStatus setLightColor(const NyCmEntityColor& colour);
  // 0 or more (eInvalidInput below 0 or not finite).
  double intensity() const { return intensity_; }
  Korb::ErrorStatus setIntensity(double intensity);
  // Spot lights: the full cone angles in radians, 0 < hotspot <= falloff < pi; eInvalidInput
  // otherwise (both are set together, so a pair is never in between).
  double hotspotAngle() const { return hotspot_; }
  double falloffAngle() const { return falloff_; }
  Korb::ErrorStatus setHotspotAndFalloff(double hotspot, double falloff);
  // Web lights: the photometric web file as the user named it; may be empty.
  const std::wstring& webFile() const { return webFile_; }
  // eInvalidInput for a null name.
  Korb::ErrorStatus setWebFile(const wchar_t* fileName);
  bool castShadows() const { return shadows_; }
  Korb::ErrorStatus setCastShadows(bool cast);

  // The name the user gave the light (unique among the drawing's lights, which the host does not
  // enforce); eInvalidInput for a null one.
  const std::wstring& name() const { return name_; }
  Korb::ErrorStatus setName(const wchar_t* name);
  // The photometric intensity, in the unit the method names (0 or more; eInvalidInput otherwise).
  enum PhysicalIntensityMethod : int { kPeakIntensity = 0, kFlux = 1, kIlluminance = 2 };
  double physicalIntensity() const { return physicalIntensity_; }
  Korb::ErrorStatus setPhysicalIntensity(double intensity);
  PhysicalIntensityMethod physicalIntensityMethod() const { return intensityMethod_; }
  // eInvalidInput for a value other than 0, 1 or 2.
  Korb::ErrorStatus setPhysicalIntensityMethod(int method);
  // Whether the light's glyph shows: 0 as LIGHTGLYPHDISPLAY says, 1 on, 2 off (eInvalidInput else).
  enum GlyphDisplay : int { kGlyphDisplayAuto = 0, kGlyphDisplayOn = 1, kGlyphDisplayOff = 2 };
  GlyphDisplay glyphDisplay() const { return glyphDisplay_; }
  Korb::ErrorStatus setGlyphDisplay(int display);

  // Photometric lights: the lamp's colour, either a colour temperature or a preset lamp (or the
  // custom colour), and a filter colour multiplied onto it.
  enum LampColorType : int { kKelvin = 0, kPreset = 1 };
  enum LampColorPreset : int {
    kD65White = 0,
    kFluorescent,
    kCoolWhite,
    kWhiteFluorescent,
    kDaylightFluorescent,
    kIncandescent,
    kXenon,
    kHalogen,
    kQuartz,
    kMetalHalide,
    kMercury,
    kPhosphorMercury,
    kHighPressureSodium,
    kLowPressureSodium,
    kCustom
  };
  LampColorType lampColorType() const { return lampColorType_; }
  // eInvalidInput for a value other than 0 or 1.
  Korb::ErrorStatus setLampColorType(int type);
  LampColorPreset lampColorPreset() const { return lampColorPreset_; }
  // eInvalidInput outside 0..14.
  Korb::ErrorStatus setLampColorPreset(int preset);
  // Kelvin, 1000 to 20000 (eInvalidInput otherwise).
  double lampColorTemp() const { return lampColorTemp_; }
  Korb::ErrorStatus setLampColorTemp(double kelvin);
  // The preset kCustom's colour; a true colour (eInvalidInput for any other).
  NyCmEntityColor lampCustomColor() const { return lampCustomColor_; }
  Korb::ErrorStatus setLampCustomColor(const NyCmEntityColor& colour);
  // A true colour (eInvalidInput for any other); white lets the lamp's colour through unchanged.
  NyCmEntityColor filterColor() const { return filterColor_; }
  Korb::ErrorStatus setFilterColor(const NyCmEntityColor& colour);
  // The lamp's colour alone, and times the filter colour: fractions 0 to 1.
  NyGsColour lampColorRGB() const;
  NyGsColour resultingColor() const;
  // Illuminance is given at this distance, in metres (above 0; eInvalidInput otherwise).
  double illuminanceDistance() const { return illuminanceDistance_; }
  Korb::ErrorStatus setIlluminanceDistance(double metres);
  // Shadows and attenuation. The shadow parameters' switch is castShadows(); eInvalidInput for a
  // map size outside 0 to 4096, a softness below 0 or an unknown type.
  NyGiShadowParameters shadowParameters() const;
  Korb::ErrorStatus setShadowParameters(const NyGiShadowParameters& parameters);
  // eInvalidInput for an unknown type or limits that are not 0 <= start <= end.
  const NyGiLightAttenuation& lightAttenuation() const { return attenuation_; }
  Korb::ErrorStatus setLightAttenuation(const NyGiLightAttenuation& attenuation);

  NyGsLightDescription lightDescription() const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 protected:
  // The light service tells its reactors of every change.
  void subClose(bool modified, bool erased) override;

 private:
  LightType lightType_ = kPointLight;
  bool on_ = true;
  NyGePoint3d position_;
  NyGePoint3d target_{0, 0, -1};
  NyGeVector3d direction_{0, 0, -1};
  NyCmEntityColor colour_{255, 255, 255};
  double intensity_ = 1.0;
  double hotspot_ = 0.7;
  double falloff_ = 0.8;
  bool shadows_ = true;
  std::wstring webFile_;
  std::wstring name_;
  double physicalIntensity_ = 1500.0;  // candela, a bright lamp
  PhysicalIntensityMethod intensityMethod_ = kPeakIntensity;
  GlyphDisplay glyphDisplay_ = kGlyphDisplayAuto;
  // Photometric lamp colour and web file use.
  LampColorType lampColorType_ = kPreset;
  LampColorPreset lampColorPreset_ = kD65White;
  double lampColorTemp_ = 3600.0;
  NyCmEntityColor lampCustomColor_{255, 255, 255};
  NyCmEntityColor filterColor_{255, 255, 255};
  double illuminanceDistance_ = 1.0;
  void describeWeb(NyGsLightDescription& description) const;
  Korb::ErrorStatus readPhotometricFields(NyDbDwgFiler* filer);
  void writePhotometricFields(NyDbDwgFiler* filer) const;
  // Shadow map and attenuation; shadows_ stays the switch of the shadows.
  NyGiShadowParameters shadowParameters_;
  NyGiLightAttenuation attenuation_;
};

// The host's side of the lights.
class KORB_API NyDbImpLight {
 public:
  // Asks the host to draw every light's glyph again (after the glyph size changed); the host
  // regenerates once, when it is next idle.
  static void queueForRegen();
};
