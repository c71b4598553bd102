#pragma once
// String resources of the render commands, the render start and its finish.

// The preset prompt.
inline constexpr unsigned kStrNotACustomPreset = 3431;  // format: the name typed
inline constexpr unsigned kStrNoCustomPresets = 3433;
inline constexpr unsigned kStrCustomPresetPrompt = 3434;
inline constexpr unsigned kStrPresetKeywords = 3436;
inline constexpr unsigned kStrPresetPrompt = 3438;  // format: the preset offered with Enter

// -RENDEROUTPUTSIZE.
inline constexpr unsigned kStrOutputHeightPrompt = 3450;
inline constexpr unsigned kStrOutputWidthPrompt = 3451;

// The start and the finish.
inline constexpr unsigned kStrRenderCommandLocalName = 3459;
inline constexpr unsigned kStrRenderStopped = 3560;
inline constexpr unsigned kStrNoModelViewport = 3563;
inline constexpr unsigned kStrRenderInViewport = 3654;
inline constexpr unsigned kStrRenderInViewportDone = 3656;
inline constexpr unsigned kStrRenderLockRefused = 39101;

// The render region.
inline constexpr unsigned kStrCropFirstCorner = 3573;
inline constexpr unsigned kStrCropOppositeCorner = 3574;
inline constexpr unsigned kStrCurrentViewName = 3638;
