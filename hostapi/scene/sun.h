#pragma once
// The sun of a view (scene object enabler), owned by its viewport or view record (see
// NyDbAbstractViewTableRecord::setSun). The renderer reads it through NyGsSunSource.
#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/date.h"
#include "hostapi/db/geometry.h"
#include "hostapi/db/object.h"
#include "hostapi/gs/scene_sources.h"

// The sky the sun lights: the values of the sun and sky properties.
struct NySkyParameters {
  int skyStatus = 1;  // 0 off, 1 background, 2 background and illumination
  double skyIntensity = 1.0;
  double haze = 0.0;
  NyCmEntityColor nightColor{0, 0, 0};
  double horizonHeight = 0.0;
  double horizonBlur = 0.1;
  NyCmEntityColor groundColor{51, 51, 51};
  double sunDiskScale = 4.0;
  double glowIntensity = 1.0;
  double diskIntensity = 1.0;

  bool operator==(const NySkyParameters&) const = default;
  // eInvalidInput for a status other than 0, 1 or 2, a colour that is not a true colour, or a value
  // out of its range (intensities, scale and glow 0 to 25, haze 0 to 15, horizon height -10 to 10,
  // blur 0 to 10).
  Korb::ErrorStatus check() const;
};

// A colour of light with parts from 0 to 1.
struct NyGiColorRGB {
  double red = 0;
  double green = 0;
  double blue = 0;
};

class KORB_API NyDbSun : public NyDbObject, public NyGsSunSource {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSun);
  NyDbSun();
  ~NyDbSun() override;

  bool isOn() const { return on_; }
  Korb::ErrorStatus setOn(bool on);
  // 0 or more (eInvalidInput below 0 or not finite).
  double intensity() const { return intensity_; }
  Korb::ErrorStatus setIntensity(double intensity);
  // A true colour (eInvalidInput for any other).
  NyCmEntityColor sunColor() const { return colour_; }
  Korb::ErrorStatus setSunColor(const NyCmEntityColor& colour);
  // Local date and time at the drawing's place; a new sun stands at 21 June 2026, 15:00.
  NyDbDate dateTime() const { return dateTime_; }
  Korb::ErrorStatus setDateTime(const NyDbDate& dateTime);
  bool isDayLightSavingsOn() const { return daylightSaving_; }
  Korb::ErrorStatus setDayLightSavingsOn(bool on);
  // eNotOpenForRead when the sun is in a drawing and not open.
  Korb::ErrorStatus skyParameters(NySkyParameters& parameters) const;
  Korb::ErrorStatus setSkyParameters(const NySkyParameters& parameters);
  // From the scene towards the sun (the sunlight travels the other way), for the sun's date and time
  // at the current drawing's place.
  NyGeVector3d sunDirection() const;
  // Sunlight's colour in photometric lighting: the colour of a black body at the colour temperature of
  // sunlight at the sun's altitude (2000 K at the horizon and below, rising evenly to 5800 K at 45
  // degrees and above), its brightest part 1, all parts times `scale` and kept within 0 to 1. So the
  // light is warmer the nearer the sun stands to the horizon.
  NyGiColorRGB sunColorPhotometric(double scale) const;
  bool castShadows() const { return shadows_; }
  Korb::ErrorStatus setCastShadows(bool cast);

  NyGsSunDescription sunDescription() const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  bool on_ = false;
  double intensity_ = 1.0;
  NyCmEntityColor colour_{255, 250, 235};
  NyDbDate dateTime_;
  bool daylightSaving_ = false;
  NySkyParameters sky_;
  bool shadows_ = true;
};

// Copies the source sun's settings (on, intensity, colour, date and time, daylight saving, sky,
// shadows) onto the target. By ids: the source is opened for read and the target for write, their
// open statuses answered; eNullObjectId for a null id. By objects: the target must be write enabled;
// eNullPtr for a null one.
KORB_API Korb::ErrorStatus nyedCopyNyDbSun(const NyDbObjectId& sourceId, const NyDbObjectId& targetId);
KORB_API Korb::ErrorStatus nyedCopyNyDbSun(const NyDbSun* source, NyDbSun* target);
