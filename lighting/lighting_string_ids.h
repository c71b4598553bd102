#pragma once
// String resources of the lighting subsystem.

// A format with the number of converted legacy lights.
inline constexpr unsigned kStrOldLightsConverted = 2945;
inline constexpr unsigned kStrOldLightsConvertedCommand = 2641;

// The light list's column headers.
inline constexpr unsigned kStrLightListTypeColumn = 2942;
inline constexpr unsigned kStrLightListNameColumn = 2565;
