#pragma once
// The recording steps of a playback: the generator's settings, the progress dialog, each frame handed
// to the generator and shown in the view tools' preview window, and the end. A recording that does not
// reach its end leaves no file under the chosen name and tells the user, unless the user cancelled it.
#include <string>

#include "hostapi/db/object_id.h"
#include "hostapi/vmtools/view_tools.h"

class CMotionPathDlg;
class NyDbGlarionRenderSettings;
class NyDbNamedPath;
class NyGsView;

// The UCS icon off while the frames are made, when it is on; the user's setting back when the
// recording ends, however it ends.
class UcsIconOff {
 public:
  UcsIconOff();
  ~UcsIconOff();
  UcsIconOff(const UcsIconOff&) = delete;
  UcsIconOff& operator=(const UcsIconOff&) = delete;

 private:
  short kept_ = 0;  // the value switched off; 0 when the icon was left as it was
};

class VideoRecordingSession {
 public:
  explicit VideoRecordingSession(CMotionPathDlg& dialog);
  ~VideoRecordingSession();
  VideoRecordingSession(const VideoRecordingSession&) = delete;
  VideoRecordingSession& operator=(const VideoRecordingSession&) = delete;

  // Hands the dialog's settings to the generator and opens the progress dialog; false without a
  // generator.
  bool start();
  void usePreviewWindow(ShowPreviewWindowFunction showPreviewWindow, SetFrameFunction setFrame);
  // Records one frame whose view record is set; false stops the recording.
  bool recordFrame(const NyDbObjectId& viewId, NyDbGlarionRenderSettings* settings,
                   const NyDbObjectId& visualStyleId, bool rendered, const NyDbNamedPath* cameraPath,
                   const NyDbNamedPath* targetPath, NyGsView& graphicsView, NyGsView* viewportView,
                   int frameIndex);
  // After the last frame: the file is finished.
  void finish();

 private:
  void showInPreviewWindow(const AnimationFrameRecord& frame, const NyDbNamedPath* cameraPath,
                           const NyDbNamedPath* targetPath);
  void hidePreviewWindow();
  std::wstring failureMessage() const;

  CMotionPathDlg& dialog_;
  // Declared first of the session's own state: it is put back after the rest has ended.
  UcsIconOff ucsIconOff_;
  ShowPreviewWindowFunction showPreviewWindow_ = nullptr;
  SetFrameFunction setFrame_ = nullptr;
  bool previewWindowShown_ = false;
  bool previewWantsFrames_ = true;
  int framesRecorded_ = 0;
  bool frameFailed_ = false;  // a frame could not be made or taken, or the file not finished
  std::wstring failureReason_;
  bool finished_ = false;
};
