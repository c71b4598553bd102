/*
 * Stores the animation set up in the dialog as a motion path object in the drawing.
 * CreateMotionPathObject looks through the motion path dictionary for an object with the same
 * camera or target geometry and reuses it, or else creates one. It then makes sure there is a view
 * record, writes the dialog's paths and timing into the object, and adds a new object to the
 * dictionary last. The ids and names of what was found or made go back into the dialog's document
 * record and edit list.
 */
#include "render/animation/motion_path_object.h"

#include <algorithm>
#include <memory>

#include "core/resource_string.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/visual_style.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/motion_path.h"
#include "hostapi/scene/named_path.h"
#include "hostapi/scene/path_dictionaries.h"
#include "hostapi/win/text.h"
#include "render/animation/animation_settings.h"
#include "render/animation/frame_timing.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"

namespace {

// False when the id does not open as a named path or the path yields no geometry.
bool pathGeometry(const NyDbObjectId& id, NyDbPathGeometry& geometry) {
  NyDbObjectPointer<NyDbNamedPath> path(id, NyDb::kForRead);
  return path && path->getGeometry(geometry) == Korb::eOk;
}

// An unreadable geometry on either side gives false, so two paths without geometry do not count as
// equal.
bool sameGeometry(const NyDbObjectId& a, const NyDbObjectId& b) {
  NyDbPathGeometry first;
  NyDbPathGeometry second;
  return pathGeometry(a, first) && pathGeometry(b, second) && first.hasSameEnds(second);
}

// The last motion path of the dictionary that follows the same camera or target geometry.
NyDbObjectId matchingMotionPath(const NyDbDictionary& dictionary, const NyDbObjectId& cameraPath,
                                const NyDbObjectId& targetPath) {
  NyDbObjectId found;
  for (auto it = dictionary.newIterator(); !it->done(); it->next()) {
    NyDbObjectPointer<NyDbMotionPath> motionPath(it->objectId(), NyDb::kForRead);
    // One equal side is enough: the same camera path with another target still matches.
    if (motionPath && (sameGeometry(motionPath->cameraPath(), cameraPath) ||
                       sameGeometry(motionPath->targetPath(), targetPath))) {
      found = it->objectId();
    }
  }
  return found;
}

// Gives 50.0 unless the variable holds a positive double; get_if returns null for a value of
// another type.
double lensLength() {
  NyVariableValue value;
  nyedGetVarValue(L"LENSLENGTH", value);
  const double* length = std::get_if<double>(&value);
  return length != nullptr && *length > 0 ? *length : 50.0;
}

// A new perspective view record, named with the first free animation view name.
NyDbObjectId makeAnimationView(NyDbDatabase* database, std::wstring& name) {
  auto record = std::make_unique<NyDbViewTableRecord>();
  record->setLensLength(lensLength());
  record->setPerspectiveEnabled(true);
  NyDbObjectId style;
  // Without a viewport style the record keeps the one it was constructed with.
  if (nydbGetViewportVisualStyle(style) == Korb::eOk) {
    record->setVisualStyle(style);
  }
  record->setCenterPoint(NyGePoint2d(0, 0));
  NyDbObjectPointer<NyDbViewTable> views(database->viewTableId(), NyDb::kForWrite);
  if (!views) {
    return {};
  }
  const std::wstring format = resourceString(IDS_ANIMATION_VIEW_NAME);
  // Takes the lowest free number: with the names for 1 and 2 in use, the view gets the one for 3.
  for (int n = 1;; ++n) {
    name = Korb::formatText(format.c_str(), n);
    if (!views->has(name.c_str())) {
      break;
    }
  }
  record->setName(name.c_str());
  NyDbObjectId id;
  // On failure the unique_ptr still owns the record and deletes it.
  if (views->add(id, record.get()) != Korb::eOk) {
    return {};
  }
  // The database owns the record once it is added, so it is released and closed here, not deleted.
  record.release()->close();
  return id;
}

// Stores the object under the first free key: with *MotionPath1 and *MotionPath2 taken it becomes
// *MotionPath3.
bool addToDictionary(NyDbDictionary& dictionary, NyDbMotionPath* motionPath, NyDbObjectId& id) {
  for (int n = 1;; ++n) {
    const std::wstring key = Korb::formatText(L"*MotionPath%d", n);
    if (!dictionary.has(key.c_str())) {
      return dictionary.setAt(key.c_str(), motionPath, id) == Korb::eOk;
    }
  }
}

// The clamp has to come before the cast: -5 becomes 0, whereas a bare cast would wrap 70000 round
// to 4464.
std::uint16_t stored16(int value) {
  return static_cast<std::uint16_t>(std::clamp(value, 0, kMaxStoredFrames));
}

}  // namespace

NyDbObjectId CreateMotionPathObject(CMotionPathDlg& dialog, const NyDbObjectId& cameraPath,
                                    const NyDbObjectId& targetPath) {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  NyDbDictionary* opened = nullptr;
  if (database == nullptr ||
      nydbGetMotionPathDictionary(database, opened, NyDb::kForRead, true) != Korb::eOk || opened == nullptr) {
    return {};
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  CDocData& record = dialog.docData();
  const NyDbObjectId match = matchingMotionPath(*dictionary.object(), cameraPath, targetPath);
  if (!match.isNull()) {
    record.motionPath = match;
  }
  NyDbObjectPointer<NyDbMotionPath> motionPath;
  NyDbObjectId viewId;
  std::wstring newViewName;
  bool inDictionary = false;
  if (!match.isNull()) {
    if (motionPath.open(match, NyDb::kForWrite) != Korb::eOk) {
      return {};
    }
    inDictionary = dictionary->has(match);
    NyDbObjectPointer<NyDbViewTableRecord> view(motionPath->viewTableRecordId(), NyDb::kForRead);
    // A view record that no longer opens is replaced by a new one; one that opens is kept.
    viewId = view ? motionPath->viewTableRecordId() : makeAnimationView(database, newViewName);
  } else {
    motionPath.create();
    viewId = makeAnimationView(database, newViewName);
  }
  // The setters run for a found object too, so its former paths, frame rate and frame count are
  // overwritten.
  motionPath->setCameraPath(cameraPath);
  motionPath->setTargetPath(targetPath);
  motionPath->setFrameRate(stored16(dialog.m_timing.frameRate));
  motionPath->setFrameCount(stored16(dialog.m_timing.frames));
  motionPath->setViewTableRecordId(viewId);
  // A view made for a new motion path belongs to this opening of the dialog: a cancel erases it.
  if (!inDictionary && !newViewName.empty()) {
    dialog.m_edits.animationViewName = newViewName;
  }
  if (!inDictionary) {
    NyDbObjectId added;
    // The dictionary was opened for reading only and must be upgraded before the object can be
    // added.
    if (dictionary->upgradeOpen() != Korb::eOk ||
        !addToDictionary(*dictionary.object(), motionPath.object(), added)) {
      return viewId;  // the new motion path is deleted when its holder lets go
    }
    record.motionPath = added;
  }
  return viewId;
}
