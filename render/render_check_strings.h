#pragma once
// String and dialog resources of the command-line render prompts, the render output file dialog and
// the checks before a render.

// Render output file dialog.
inline constexpr unsigned kStrAllImageFiles = 3412;
inline constexpr unsigned kStrBmpFiles = 3416;
inline constexpr unsigned kStrJpegFiles = 3521;
inline constexpr unsigned kStrPcxFiles = 3571;
inline constexpr unsigned kStrPngFiles = 3575;
inline constexpr unsigned kStrTgaFiles = 3626;
inline constexpr unsigned kStrTifFiles = 3627;
inline constexpr unsigned kStrOutputFolderInvalid = 3641;
inline constexpr unsigned kStrFileDialogErrorCaption = 3643;

// Command-line render prompts.
inline constexpr unsigned kStrDestinationKeywords = 3426;
inline constexpr unsigned kStrDestinationPrompt = 3427;
inline constexpr unsigned kStrOutputFileNamePrompt = 3428;
inline constexpr unsigned kStrOutputHeightSizePrompt = 3430;
inline constexpr unsigned kStrOutputSizeOutOfRange = 3432;
inline constexpr unsigned kStrSaveKeywords = 3439;
inline constexpr unsigned kStrSavePrompt = 3440;
inline constexpr unsigned kStrOutputWidthSizePrompt = 3443;
inline constexpr unsigned kStrOutputFileTypeRefused = 3642;

// Missing maps dialog.
inline constexpr unsigned kDlgMissingMaps = 3137;
inline constexpr unsigned kIdcMissingMapsList = 3086;
inline constexpr unsigned kIdcMissingMapsDoNotShow = 3085;
