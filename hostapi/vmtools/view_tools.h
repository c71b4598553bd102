#pragma once
// The host's view tools, module "NyVMTools.oxm", service "KorbVmTools": the animation preview
// window and the save-as dialog of a recording. The module that registers the service exports the
// functions below under these names; callers fetch them through the dynamic linker
// (getSymbolAddress(kViewToolsServiceName, name)).
#include <string>
#include <vector>

#include "hostapi/db/object_id.h"

inline constexpr const wchar_t* kViewToolsServiceName = L"KorbVmTools";
inline constexpr const wchar_t* kViewToolsModuleName = L"NyVMTools.oxm";

// One frame of an animation as the camera sees it.
struct AnimationFrameRecord {
  double camera[3];
  double target[3];
  double up[3];
  double fieldHeight;
  double fieldWidth;
};
static_assert(sizeof(AnimationFrameRecord) == 88);

// Told the index of each frame the preview shows, with the context the caller gave.
using AnimationFrameCallback = void (*)(int frameIndex, void* context);

// "PreviewAnimation": plays the frames in the preview and returns when the preview is over. The
// frame count is the animation's; the array may hold fewer frames. A curve id is the drawing curve a
// path follows, null for a point, a null path or a path without a curve. The answer means nothing.
using PreviewAnimationFunction = int (*)(double frameCount, NyDbObjectId cameraCurve,
                                         NyDbObjectId targetCurve,
                                         const std::vector<AnimationFrameRecord>& frames,
                                         AnimationFrameCallback callback, void* context);
// "ShowPreviewWindow": shows or hides the preview window of a recording.
using ShowPreviewWindowFunction = void (*)(bool show);
// "SetFrame": shows one recorded frame in the preview window; true when it wants no more frames.
using SetFrameFunction = bool (*)(const AnimationFrameRecord& frame, NyDbObjectId cameraCurve,
                                  NyDbObjectId targetCurve);
// "ShowSaveAsDialog": the save-as dialog of a recording; every argument is shown and then holds the
// user's choice. False when the user backed out (the arguments are then as they came).
// Resolution index: 0 160 x 120, 1 320 x 240, 2 640 x 480, 3 800 x 600, 4 1024 x 768.
// Video format: 1 AVI, 2 WMV, 3 MPG, 4 MOV.
using ShowSaveAsDialogFunction = bool (*)(std::wstring& fileName, std::wstring& frameStyleName,
                                          int& resolutionIndex, int& frameRate, int& videoFormat);
