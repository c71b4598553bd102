/*
 * Carries one recording from the generator's setup to a finished file or a reported failure.
 * start() has to return true before the frames, because finish() uses the generator without asking
 * whether it is there. Each recorded frame raises framesRecorded_ and goes on to the preview
 * window when its functions were given. finished_ is set only at the end of a finish() that
 * succeeded; otherwise the destructor does the whole cleanup and picks the message from the state
 * that the steps left behind.
 */
#include "render/animation/video_recording_session.h"

#include "core/host_helpers.h"
#include "core/resource_string.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/host_clock.h"
#include "hostapi/win/text.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/frame_record.h"
#include "render/animation/linked_paths.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/progress_dialog_control.h"
#include "render/animation/record_animation_frame.h"
#include "render/animation/video_generator_stop.h"

namespace {

long long counterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

// The lowest bit of UCSICON tells whether the icon is on. A value of 3 (3 & 1 = 1) is kept and
// replaced by 0; a value of 2 is left alone, and kept_ stays 0, which tells the destructor to put
// nothing back.
UcsIconOff::UcsIconOff() {
  const int ucsIcon = getIntSysVar(L"UCSICON");
  if (ucsIcon > 0 && (ucsIcon & 1) != 0) {
    kept_ = static_cast<short>(ucsIcon);
    nyedSetVarValue(L"UCSICON", NyVariableValue(short{0}));
  }
}

UcsIconOff::~UcsIconOff() {
  if (kept_ != 0) {
    nyedSetVarValue(L"UCSICON", NyVariableValue(kept_));
  }
}

VideoRecordingSession::VideoRecordingSession(CMotionPathDlg& dialog) : dialog_(dialog) {
  // A cancel left over from an earlier recording would otherwise silence this one's failure
  // message.
  dialog_.m_recording.cancelled = false;
}

VideoRecordingSession::~VideoRecordingSession() {
  if (finished_) {
    return;
  }
  hidePreviewWindow();
  // Read before the generator goes: the reason is its own.
  const std::wstring message = failureMessage();
  // The generator and the progress dialog go before the message box opens, so neither is left
  // standing while the box waits for the user.
  stopVideoGenerator(dialog_.m_video);
  destroyProgressDialog(dialog_.m_recording);
  if (!message.empty()) {
    ::MessageBoxW(nyedGetMainWindow(), message.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
}

// What the user is told of a recording that did not end with its file: nothing after their own
// cancel; that there was nothing to record when no frame could be made; else why it stopped, in the
// generator's words where it has them.
std::wstring VideoRecordingSession::failureMessage() const {
  if (dialog_.m_recording.cancelled) {
    return {};
  }
  // failureReason_ is filled only by a finish() that failed. After a stop during the frames it is
  // empty, and the generator is asked instead.
  std::wstring reason = failureReason_;
  if (reason.empty() && dialog_.m_video.generator != nullptr) {
    reason = dialog_.m_video.generator->FailureReason();
  }
  // frameFailed_ separates the two cases without a frame: when it is false there was nothing to
  // record, while a first frame that failed gets the general message below.
  if (reason.empty() && framesRecorded_ == 0 && !frameFailed_) {
    return resourceString(IDS_NOTHING_TO_RECORD);
  }
  if (reason.empty()) {
    return resourceString(IDS_RECORDING_FAILED);
  }
  return Korb::formatText(resourceString(IDS_RECORDING_FAILED_BECAUSE).c_str(), reason.c_str());
}

bool VideoRecordingSession::start() {
  CVideoGenerator* generator = dialog_.m_video.generator.get();
  if (generator == nullptr) {
    return false;
  }
  generator->SetFrameRate(dialog_.m_timing.frameRate);
  generator->SetFrameCount(dialog_.m_timing.frames);
  generator->SetFormat(dialog_.m_video.format);
  generator->SetFrameSize(dialog_.m_video.frameWidth, dialog_.m_video.frameHeight);
  generator->SetFileName(dialog_.m_video.fileName);
  openProgressDialog(dialog_.m_recording, dialog_.m_timing.frames);
  dialog_.m_recording.frameNumber = 1;
  dialog_.m_recording.secondsSpent = 0;
  return true;
}

void VideoRecordingSession::usePreviewWindow(ShowPreviewWindowFunction showPreviewWindow,
                                             SetFrameFunction setFrame) {
  showPreviewWindow_ = showPreviewWindow;
  setFrame_ = setFrame;
}

bool VideoRecordingSession::recordFrame(const NyDbObjectId& viewId, NyDbGlarionRenderSettings* settings,
                                        const NyDbObjectId& visualStyleId, bool rendered,
                                        const NyDbNamedPath* cameraPath, const NyDbNamedPath* targetPath,
                                        NyGsView& graphicsView, NyGsView* viewportView, int frameIndex) {
  // Taken before any work on the frame, so that time measured from it covers the whole frame.
  const long long frameStart = counterNow();
  if (RecordAnimationFrame(dialog_, viewId, settings, visualStyleId, rendered, frameStart, cameraPath,
                           targetPath, graphicsView, frameIndex) != 0) {
    frameFailed_ = true;
    return false;
  }
  ++framesRecorded_;
  showInPreviewWindow(frameRecordOf(graphicsView), cameraPath, targetPath);
  nygsUpdateDrawingView();
  if (viewportView != nullptr) {
    viewportView->update();
  }
  return true;
}

// The window is opened with the first frame that reaches it, not at the start, so a recording
// without frames never shows it. The focus then goes back to the progress dialog, since the window
// just shown may have taken it.
void VideoRecordingSession::showInPreviewWindow(const AnimationFrameRecord& frame,
                                                const NyDbNamedPath* cameraPath,
                                                const NyDbNamedPath* targetPath) {
  if (!previewWantsFrames_ || setFrame_ == nullptr) {
    return;
  }
  if (!previewWindowShown_ && showPreviewWindow_ != nullptr) {
    showPreviewWindow_(true);
    previewWindowShown_ = true;
    if (dialog_.m_recording.progressDialog != nullptr) {
      dialog_.m_recording.progressDialog->SetFocus();
    }
  }
  // A true result from setFrame_ ends the feed: no later frame of this session is sent to the
  // window.
  previewWantsFrames_ = !setFrame_(frame, curveEntityId(cameraPath), curveEntityId(targetPath));
}

void VideoRecordingSession::hidePreviewWindow() {
  if (showPreviewWindow_ != nullptr) {
    showPreviewWindow_(false);
  }
}

void VideoRecordingSession::finish() {
  // Every frame skipped (the target on the camera throughout) leaves nothing worth a file.
  if (framesRecorded_ == 0) {
    // finished_ stays false, so the destructor cleans up and tells the user.
    return;
  }
  hidePreviewWindow();
  // Finished here, not by the generator's deletion, so that a file that cannot be finished (a full
  // disk) is told as the failure it is.
  if (!dialog_.m_video.generator->FinishRecording()) {
    failureReason_ = dialog_.m_video.generator->FailureReason();
    frameFailed_ = true;
    return;
  }
  // The file is complete, so the generator is deleted without being abandoned. The destructor
  // returns at once when finished_ is set, which is why the progress dialog has to be closed here.
  dialog_.m_video.generator.reset();
  destroyProgressDialog(dialog_.m_recording);
  finished_ = true;
}
