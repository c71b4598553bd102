#pragma once
// String resources of the render presets.

// The preset names as the render commands offer them (the same texts as the reserved names).
inline constexpr unsigned kStrPresetLowName = 3527;
inline constexpr unsigned kStrPresetMediumName = 3548;
inline constexpr unsigned kStrPresetHighName = 3513;
inline constexpr unsigned kStrPresetCoffeeBreakName = 3458;
inline constexpr unsigned kStrPresetLunchName = 3530;
inline constexpr unsigned kStrPresetOvernightName = 3570;

// Descriptions of the predefined presets.
inline constexpr unsigned kStrPresetCoffeeBreakDescription = 3644;
inline constexpr unsigned kStrPresetHighDescription = 3645;
inline constexpr unsigned kStrPresetLowDescription = 3646;
inline constexpr unsigned kStrPresetLunchDescription = 3647;
inline constexpr unsigned kStrPresetMediumDescription = 3648;
inline constexpr unsigned kStrPresetOvernightDescription = 3649;

// "%s (Custom)": the custom copy made of a predefined preset when a render variable changes.
inline constexpr unsigned kStrCustomPresetName = 3655;
