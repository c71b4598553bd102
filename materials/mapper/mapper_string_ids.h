#pragma once
// String resources of the material mapper.

inline constexpr unsigned kStrPlanarFactoryFailed = 1221;
inline constexpr unsigned kStrBoxFactoryFailed = 1222;
inline constexpr unsigned kStrSphericalFactoryFailed = 1223;
inline constexpr unsigned kStrCylindricalFactoryFailed = 1224;
