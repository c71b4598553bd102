#pragma once
// String resources of image saving and the output file check.

inline constexpr unsigned kStrRenderCancelled = 3420;
inline constexpr unsigned kStrOutputFileCaption = 3422;
inline constexpr unsigned kStrReplaceFileCaption = 3424;
inline constexpr unsigned kStrImageNotSaved = 3457;
inline constexpr unsigned kStrOutputFileNotWritable = 3622;
inline constexpr unsigned kStrOutputFileNameTooLong = 3623;
inline constexpr unsigned kStrReplaceFileQuestion = 3624;
