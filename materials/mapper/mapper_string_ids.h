/*
 * Gives the string resource numbers compile-time names, so that each number stands in one place;
 * it has to match the resource entry, which nothing here checks.
 */
#pragma once
// String resources of the material mapper.

inline constexpr unsigned kStrPlanarFactoryFailed = 1221;
inline constexpr unsigned kStrBoxFactoryFailed = 1222;
inline constexpr unsigned kStrSphericalFactoryFailed = 1223;
inline constexpr unsigned kStrCylindricalFactoryFailed = 1224;

inline constexpr unsigned kStrNotInPaperSpace = 2634;
inline constexpr unsigned kStrSelectObjects = 1143;
inline constexpr unsigned kStrNothingMappable = 1235;
inline constexpr unsigned kStrSelectOneObject = 1264;
inline constexpr unsigned kStrCopyTargets = 1254;
inline constexpr unsigned kStrMappingTypePrompt = 1144;
inline constexpr unsigned kStrMappingTypeKeywords = 1251;
// These ids do not run in mapping type order as the factory messages do, so none can be computed
// from the type.
inline constexpr unsigned kStrPlanarOption = 1316;
inline constexpr unsigned kStrBoxOption = 1314;
inline constexpr unsigned kStrSphericalOption = 1317;
inline constexpr unsigned kStrCylindricalOption = 1319;
inline constexpr unsigned kStrGizmoPrompt = 1196;
inline constexpr unsigned kStrGizmoKeywords = 1197;
inline constexpr unsigned kStrGizmoPromptWithFit = 41097;
inline constexpr unsigned kStrGizmoKeywordsWithFit = 41098;
