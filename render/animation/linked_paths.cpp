/*
 * Turns the dialog's two links into path objects held open by one LinkedPaths object. The
 * constructor copies the ids, then the link radios decide which class each is opened as. Callers
 * should test opened() before using the paths, and still expect null from either accessor.
 * curveEntityId works separately, on a path that is already open.
 */
#include "render/animation/linked_paths.h"

#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/point_path.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"

namespace {

template <typename PathClass>
bool openAs(const NyDbObjectId& id, NyDbObjectPointer<NyDbNamedPath>& held) {
  PathClass* path = nullptr;
  if (nydbOpenObject(path, id, NyDb::kForRead) != Korb::eOk) {
    return false;
  }
  held = NyDbObjectPointer<NyDbNamedPath>(path);
  return true;
}

bool openLinked(const NyDbObjectId& id, bool onPoint, NyDbObjectPointer<NyDbNamedPath>& held) {
  // A null id is a success that leaves held empty, so a missing target does not make opened()
  // false.
  if (id.isNull()) {
    return true;
  }
  return onPoint ? openAs<NyDbPointPath>(id, held) : openAs<NyDbCurvePath>(id, held);
}

}  // namespace

LinkedPaths::LinkedPaths(CMotionPathDlg& dialog)
    : cameraId_(dialog.m_links.cameraPath),
      targetId_(dialog.m_links.noTarget ? NyDbObjectId() : dialog.m_links.targetPath) {
  const bool cameraOnPoint = dialog.IsDlgButtonChecked(IDC_CAMERA_ON_POINT) == BST_CHECKED;
  const bool targetOnPoint = dialog.IsDlgButtonChecked(IDC_TARGET_ON_POINT) == BST_CHECKED;
  opened_ = openLinked(cameraId_, cameraOnPoint, camera_) && openLinked(targetId_, targetOnPoint, target_);
}

NyDbObjectId curveEntityId(const NyDbNamedPath* path) {
  const NyDbCurvePath* curvePath = path != nullptr ? NyDbCurvePath::cast(path) : nullptr;
  if (curvePath == nullptr) {
    return {};
  }
  NyDbPathGeometry geometry;
  if (curvePath->getGeometry(geometry) != Korb::eOk || geometry.isPoint()) {
    return {};
  }
  return curvePath->entityId();
}
