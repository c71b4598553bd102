/*
 * Gives string ids as inline constants, so every source that includes them shares one definition.
 * A number has to match its entry in the string table, so the two must be changed together.
 */
#pragma once
// String resources of the light list palette.

inline constexpr unsigned kStrLightListName = 2562;
inline constexpr unsigned kStrShowDescription = 2364;
inline constexpr unsigned kStrDeleteLight = 2601;
inline constexpr unsigned kStrDeleteLights = 2602;
inline constexpr unsigned kStrGlyphDisplay = 2603;
inline constexpr unsigned kStrGlyphAuto = 2604;
inline constexpr unsigned kStrGlyphOff = 2605;
inline constexpr unsigned kStrGlyphOn = 2606;
inline constexpr unsigned kStrLightProperties = 2607;
inline constexpr unsigned kStrLightListDescription = 2627;
inline constexpr unsigned kStrLightListDescriptionMore = 2628;
inline constexpr unsigned kStrGlyphLibraryNotLoaded = 5129;
