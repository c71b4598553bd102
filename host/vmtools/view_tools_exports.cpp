// The view tools' functions, found by name through the dynamic linker.
#include <type_traits>

#include "host/vmtools/animation_preview.h"
#include "host/vmtools/save_as_dialog.h"
#include "host/vmtools/view_tools_state.h"
#include "hostapi/korb_api.h"
#include "hostapi/vmtools/view_tools.h"

using Korb::ViewTools::viewToolsState;

// The frames go on by address rather than as a copy, and 0 is returned without looking at how the
// preview went.
KORB_EXPORT int PreviewAnimation(double frameCount, NyDbObjectId cameraCurve, NyDbObjectId targetCurve,
                                 const std::vector<AnimationFrameRecord>& frames,
                                 AnimationFrameCallback callback, void* context) {
  Korb::ViewTools::playPreview({frameCount, cameraCurve, targetCurve, &frames, callback, context},
                               viewToolsState().record());
  return 0;
}

// The window is made on first use, so even a call with false creates it when there is none yet.
KORB_EXPORT void ShowPreviewWindow(bool show) {
  viewToolsState().previewWindow().show(show);
}

KORB_EXPORT bool SetFrame(const AnimationFrameRecord& frame, NyDbObjectId cameraCurve,
                          NyDbObjectId targetCurve) {
  return viewToolsState().previewWindow().showFrame(frame, cameraCurve, targetCurve);
}

// The five references are input and output at once: they fill the dialog, and they are written
// back only after IDOK, so a cancelled dialog leaves the caller's values as they were.
KORB_EXPORT bool ShowSaveAsDialog(std::wstring& fileName, std::wstring& frameStyleName, int& resolutionIndex,
                                  int& frameRate, int& videoFormat) {
  Korb::ViewTools::SaveAsDialog dialog({fileName, frameStyleName, resolutionIndex, frameRate, videoFormat});
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  // This refers to a member of the dialog, so the values are copied out while the dialog still
  // exists.
  const Korb::ViewTools::VideoSaveChoices& chosen = dialog.choices();
  fileName = chosen.fileName;
  frameStyleName = chosen.frameStyleName;
  resolutionIndex = chosen.resolutionIndex;
  frameRate = chosen.frameRate;
  videoFormat = chosen.videoFormat;
  return true;
}

// A lookup by name carries no type, so a signature that drifts from the pointer type callers use
// would go unnoticed at run time; these checks stop the build instead.
static_assert(std::is_same_v<decltype(&PreviewAnimation), PreviewAnimationFunction>);
static_assert(std::is_same_v<decltype(&ShowPreviewWindow), ShowPreviewWindowFunction>);
static_assert(std::is_same_v<decltype(&SetFrame), SetFrameFunction>);
static_assert(std::is_same_v<decltype(&ShowSaveAsDialog), ShowSaveAsDialogFunction>);
