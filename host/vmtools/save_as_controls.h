#pragma once
// The controls of the recording's "Save As" dialog, as tests and korb scripts ("@dialog 1101 text
// C:\out\walk") reach them.
namespace Korb::ViewTools::SaveAsControl {

inline constexpr int kDialog = 1100;      // the dialog's own id
inline constexpr int kFileName = 1101;    // edit: the video file
inline constexpr int kFrameStyle = 1102;  // edit: the frame style's name
inline constexpr int kResolution = 1103;  // combo: "160 x 120" ... "1024 x 768"
inline constexpr int kFrameRate = 1104;   // edit: frames per second, 1 to 60
inline constexpr int kFormat = 1105;      // combo: "AVI", "WMV", "MPG", "MOV"

}  // namespace Korb::ViewTools::SaveAsControl
