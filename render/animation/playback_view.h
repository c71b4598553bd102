#pragma once
// The graphics view a playback computes its frames on: a copy of the current viewport's view with
// its camera and none of its geometry, showing model space, deleted when the playback ends.
#include "hostapi/db/object_id.h"

class CMotionPathDlg;
class NyGsView;

class PlaybackView {
 public:
  // Copies the current viewport's view on the dialog's 3D drawing kernel (the view's own when the
  // dialog has none) and adds model space through the dialog's graphics model. Empty when there is
  // no current view, no working database or model space cannot be read.
  explicit PlaybackView(CMotionPathDlg& dialog);
  ~PlaybackView();
  PlaybackView(const PlaybackView&) = delete;
  PlaybackView& operator=(const PlaybackView&) = delete;

  NyGsView* get() const { return view_; }
  explicit operator bool() const { return view_ != nullptr; }
  // The viewport's own view the copy was made from.
  NyGsView* source() const { return source_; }

 private:
  NyGsView* source_ = nullptr;
  NyGsView* view_ = nullptr;
};
