#pragma once
// String resources of the lighting subsystem.

// A format with the number of converted legacy lights.
inline constexpr unsigned kStrOldLightsConverted = 2945;
