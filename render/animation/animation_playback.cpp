/*
 * Lays out camera and target points along the paths, then turns the view record to one frame after
 * the other. A recording draws each frame while the record stands at it; a preview first collects
 * the frames in a store and plays them after the loop, in the viewport or through the view tools.
 * The store hangs on the dialog meanwhile, so that other code can ask for the current frame. Scope
 * objects undo the setup, which is why the early returns need no cleanup of their own for it.
 */
#include "render/animation/animation_playback.h"

#include <optional>
#include <vector>

#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "render/animation/animation_frame_store.h"
#include "render/animation/animation_view.h"
#include "render/animation/frame_cameras.h"
#include "render/animation/frame_record.h"
#include "render/animation/frame_style_list.h"
#include "render/animation/linked_paths.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/playback_view.h"
#include "render/animation/video_generator_stop.h"
#include "render/animation/video_recording_session.h"
#include "render/animation/view_tools_access.h"
#include "render/animation/viewport_style_switch.h"

namespace {

// The frame store hangs on the dialog for as long as the playback runs.
class FrameStoreScope {
 public:
  // The dialog gets the address of a member, so the scope must not be copied or moved, and the
  // destructor clears the pointer before the store itself goes.
  explicit FrameStoreScope(CMotionPathDlg& dialog) : dialog_(dialog) {
    dialog_.m_playback.frameStore = &store_;
  }
  ~FrameStoreScope() { dialog_.m_playback.frameStore = nullptr; }
  FrameStoreScope(const FrameStoreScope&) = delete;
  FrameStoreScope& operator=(const FrameStoreScope&) = delete;
  AnimationFrameStore& store() { return store_; }

 private:
  CMotionPathDlg& dialog_;
  AnimationFrameStore store_;
};

// The animation view's camera glyph is shown while the frames play and hidden again at the end.
class ShownViewCamera {
 public:
  explicit ShownViewCamera(const NyDbObjectId& viewId) : viewId_(viewId) {
    // Switching camera display on gives the new animation view its camera glyph; off again, the
    // other views' glyphs go.
    nyedSetVarValue(L"CAMERADISPLAY", NyVariableValue(short{1}));
    nyedSetVarValue(L"CAMERADISPLAY", NyVariableValue(short{0}));
    SetViewCameraVisibility(viewId_, NyDb::kVisible);
  }
  // Also runs when a frame fails halfway. The status is dropped: there is nobody to report it to,
  // and a view without a camera gives eOk.
  ~ShownViewCamera() { SetViewCameraVisibility(viewId_, NyDb::kInvisible); }
  ShownViewCamera(const ShownViewCamera&) = delete;
  ShownViewCamera& operator=(const ShownViewCamera&) = delete;

 private:
  NyDbObjectId viewId_;
};

// Turns the view record to the frame's camera; false when it cannot be opened.
bool turnViewRecord(const NyDbObjectId& viewId, const FrameCamera& frame) {
  NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForWrite);
  if (!view) {
    return false;
  }
  // The direction runs from the target to the camera. A camera at (0,0,10) with its target at
  // (0,0,4) gives (0,0,6), and ComputeAnimationView adds that to the target to get the camera
  // back.
  view->setTarget(frame.target);
  view->setViewDirection(frame.camera - frame.target);
  return true;
}

// A look without taking: PM_NOREMOVE leaves the message in the queue. The range from WM_KEYDOWN to
// WM_UNICHAR keeps mouse and paint messages out, and the test of the message itself then drops key
// releases and characters.
bool escapeWaitsForMainWindow() {
  MSG message;
  return PeekMessageW(&message, nyedGetMainWindow(), WM_KEYDOWN, WM_UNICHAR, PM_NOREMOVE) &&
         message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
}

// The frames one after the other on the view record, until the last or an Escape.
void playInViewport(CMotionPathDlg& dialog, AnimationFrameStore& store) {
  // The key is looked for after the frame is shown, so frame 0 appears even when an Escape is
  // already waiting.
  for (int i = 0; i < dialog.m_timing.frames; ++i) {
    SetAnimationViewFrame(&store, i);
    if (escapeWaitsForMainWindow()) {
      return;
    }
  }
}

void endPreview(CMotionPathDlg& dialog, AnimationFrameStore& store, const NyDbObjectId& viewId,
                const NyDbNamedPath* cameraPath, const NyDbNamedPath* targetPath,
                PreviewAnimationFunction previewAnimation) {
  // Both ways of playing open the view record through the store, so the id must be in it before
  // the first frame; with a null id the frames would not reach the record.
  store.viewId = viewId;
  if (dialog.m_playback.displayPreview == 0) {
    playInViewport(dialog, store);
    return;
  }
  // Without the view tools there is no preview window to play in.
  if (previewAnimation != nullptr) {
    // The store travels as the untyped context that onPreviewFrame casts back. It belongs to
    // PlayAnimation's scope object, so the pointer is good only until PlayAnimation returns.
    previewAnimation(static_cast<double>(dialog.m_timing.frames), curveEntityId(cameraPath),
                     curveEntityId(targetPath), store.frames, onPreviewFrame, &store);
  }
}

}  // namespace

void PlayAnimation(CMotionPathDlg& dialog, const NyDbObjectId& viewId, const NyDbNamedPath* cameraPath,
                   const NyDbNamedPath* targetPath, PlaybackMode mode) {
  // Declared first so that it is destroyed last, after the playback view, the camera scope and the
  // frame store. It is started further down, once the frame points exist, so a path that gives
  // none starts no recording.
  std::optional<VideoRecordingSession> recording;
  if (mode == PlaybackMode::kRecord) {
    recording.emplace(dialog);
  }
  FrameStoreScope frameStore(dialog);
  ensureViewTools();
  showViewportInWireframe(dialog.m_playback);
  const auto previewAnimation = viewToolsFunction<PreviewAnimationFunction>(L"PreviewAnimation");
  NyDbGlarionRenderSettings renderSettings;
  const int frames = dialog.m_timing.frames;
  if (frames <= 0 || cameraPath == nullptr) {
    return;
  }
  const bool noTarget = targetPath == nullptr;
  FramePathPoints points;
  if (!constructFramePoints(*cameraPath, targetPath, frames, dialog.m_playback.cornerDeceleration != 0,
                            points)) {
    return;
  }
  if (recording && !recording->start()) {
    return;
  }
  NyDbObjectId visualStyleId;
  bool rendered = false;
  GetRecordingStyle(dialog, renderSettings, visualStyleId, rendered);
  // Reversing comes after the points are laid out, so the corner deceleration is already in them
  // and plays backwards with the rest.
  if (dialog.m_playback.reverse != 0) {
    reverseFramePoints(points, frames, noTarget);
  }
  if (recording) {
    recording->usePreviewWindow(viewToolsFunction<ShowPreviewWindowFunction>(L"ShowPreviewWindow"),
                                viewToolsFunction<SetFrameFunction>(L"SetFrame"));
  }
  PlaybackView view(dialog);
  if (!view) {
    return;
  }
  ShownViewCamera camera(viewId);
  AnimationFrameStore& store = frameStore.store();
  int frameIndex = 0;
  for (const FrameCamera& frame : frameCameras(points, frames, noTarget)) {
    if (!turnViewRecord(viewId, frame)) {
      stopVideoGenerator(dialog.m_video);
      return;
    }
    if (recording) {
      // The view record already stands at this frame, and the index passed on counts from 0. A
      // false result leaves without finish(). The store gets no frames while recording.
      if (!recording->recordFrame(viewId, &renderSettings, visualStyleId, rendered, cameraPath, targetPath,
                                  *view.get(), view.source(), frameIndex++)) {
        return;
      }
      continue;
    }
    // The record is applied to the graphics view and the frame is read back from there. A failure
    // here returns before endPreview, so an incomplete list is not played.
    if (ComputeAnimationView(viewId, *view.get()) != 0) {
      return;
    }
    store.frames.push_back(frameRecordOf(*view.get()));
  }
  if (recording) {
    recording->finish();
    return;
  }
  endPreview(dialog, store, viewId, cameraPath, targetPath, previewAnimation);
}
