#pragma once
// The camera and target paths of the motion path dialog's links, open for read while an animation is
// made from them.
#include "hostapi/db/object_id.h"
#include "hostapi/db/open_object.h"
#include "hostapi/scene/named_path.h"

class CMotionPathDlg;

class LinkedPaths {
 public:
  // Opens the resolved camera path and, unless the target is the no-target entry, the target path:
  // each as a point path when its link is a point, else as a curve path. A null id opens as none.
  explicit LinkedPaths(CMotionPathDlg& dialog);

  // Both paths that were asked for opened.
  bool opened() const { return opened_; }
  const NyDbNamedPath* camera() const { return camera_.object(); }
  // Null for the no-target entry.
  const NyDbNamedPath* target() const { return target_.object(); }
  const NyDbObjectId& cameraId() const { return cameraId_; }
  const NyDbObjectId& targetId() const { return targetId_; }

 private:
  NyDbObjectId cameraId_;
  NyDbObjectId targetId_;
  NyDbObjectPointer<NyDbNamedPath> camera_;
  NyDbObjectPointer<NyDbNamedPath> target_;
  bool opened_ = false;
};

// The drawing curve a path follows, as the view tools take it: null for none, a point path, a path
// without a curve, or a curve whose ends meet and that is not closed.
NyDbObjectId curveEntityId(const NyDbNamedPath* path);
