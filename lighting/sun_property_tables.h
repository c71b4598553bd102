#pragma once
// The nineteen sun and sky properties, their five categories and the sky category's command button.
#include <array>

#include "hostapi/com/variant.h"
#include "hostapi/ui/opm_categories.h"

struct SunPropertyRow {
  int category;
  int propertyId;
  VARTYPE valueType;
  UINT nameId;
  UINT descriptionId;
};

// VT_USERDEFINED: a value the property names itself (an index of its own list, a colour object).
inline constexpr VARTYPE kSunValueUserDefined = 29;

// Property ids.
enum SunPropertyId : int {
  kSunStatus = 0,
  kSunIntensity = 1,
  kSunColor = 2,
  kSunDate = 3,
  kSunTime = 4,
  kSunDaylightSaving = 5,
  kSunAzimuth = 6,
  kSunAltitude = 7,
  kSunSourceVector = 8,
  kSkyStatus = 9,
  kSkyIntensity = 10,
  kSkyHaze = 11,
  kSkyHorizonHeight = 12,
  kSkyHorizonBlur = 13,
  kSkyGroundColor = 14,
  kSkyNightColor = 15,
  kSunDiskScale = 16,
  kSkyGlowIntensity = 17,
  kSunDiskIntensity = 18,
};

inline constexpr int kSunPropertyCount = 19;
extern const std::array<SunPropertyRow, kSunPropertyCount> SunPropertyTable;
// Ended by the row {-1, 0, 0, -1, -1}.
extern const CATEGORY_ENTRY SunCategoryTable[];
// Ended by a row of category -1.
extern const CATCMDBTN_ENTRY SunCommandButtonTable[];

// The sky category, whose title row carries the command button.
inline constexpr int kSkyCategory = 2;
