/*
 * Lays out the sun and sky properties as constant rows tied together by category number. A
 * property row names its category, and the command button row hangs on the sky category in the
 * same way. Row position is not the property id: kSkyNightColor has id 15 but sits at index 12, so
 * a lookup by id must compare the propertyId column.
 */
#include "lighting/sun_property_tables.h"

#include "lighting/sky_properties_button.h"

// Created in this order: the night colour comes between haze and horizon height.
const std::array<SunPropertyRow, kSunPropertyCount> SunPropertyTable = {{
    {0, kSunStatus, kSunValueUserDefined, 2919, 2920},
    {0, kSunIntensity, VT_R8, 2881, 2882},
    {0, kSunColor, kSunValueUserDefined, 2861, 2862},
    {1, kSunDate, VT_BSTR, 2863, 2864},
    {1, kSunTime, kSunValueUserDefined, 2921, 2922},
    {1, kSunDaylightSaving, VT_BOOL, 2866, 2867},
    {1, kSunAzimuth, VT_BSTR, 2858, 2859},
    {1, kSunAltitude, VT_BSTR, 2855, 2856},
    {1, kSunSourceVector, VT_BSTR, 2917, 2918},
    {2, kSkyStatus, kSunValueUserDefined, 2911, 2912},
    {2, kSkyIntensity, VT_R8, 2907, 2908},
    {2, kSkyHaze, VT_R8, 2899, 2900},
    {2, kSkyNightColor, kSunValueUserDefined, 2909, 2910},
    {3, kSkyHorizonHeight, VT_R8, 2905, 2906},
    {3, kSkyHorizonBlur, VT_R8, 2901, 2902},
    {3, kSkyGroundColor, kSunValueUserDefined, 2903, 2904},
    {4, kSunDiskScale, VT_R8, 2872, 2873},
    {4, kSkyGlowIntensity, VT_R8, 2868, 2869},
    {4, kSunDiskIntensity, VT_R8, 2870, 2871},
}};

const CATEGORY_ENTRY SunCategoryTable[] = {
    {0, 2846, 0, 0, 1},  // general
    {1, 2851, 0, 0, 8},  // sun angle calculator
    {2, 2850, 0, 0, 2},  // sky properties
    {3, 2849, 0, 2, 3},  // horizon
    {4, 2852, 0, 2, 5},  // sun disk appearance
    {-1, 0, 0, -1, -1},
};

// The button row uses the same id 2850 as the sky category's row above, so the two change
// together.
const CATCMDBTN_ENTRY SunCommandButtonTable[] = {
    {kSkyCategory, 2850, L"IDB_LGT_CMDBNT1", 1, 0, -1, &OnSkyPropertiesCommandButton},
    {-1, 0, nullptr, 0, 0, 0, nullptr},
};
