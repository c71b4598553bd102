/*
 * Takes back what the dialog changed in the working database, using the lists in DialogEdits. New
 * paths and points are looked up by name in the named path dictionary and erased, renames are
 * reversed in that same dictionary, and the animation's view record is erased from the view table.
 * The lists are trimmed or cleared as the work is done, so a repeated call does not start over on
 * finished entries.
 */
#include "render/animation/temporary_paths.h"

#include <string>
#include <vector>

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/scene/path_dictionaries.h"
#include "render/animation/motion_path_dlg.h"

namespace {

NyDbDatabase* workingDatabase() {
  return nydbHostApplicationServices()->workingDatabase();
}

// False when the name is not in the dictionary, the object cannot be opened for writing or the
// erase is refused.
bool eraseEntry(const NyDbDictionary& dictionary, const std::wstring& name) {
  NyDbObjectId id;
  if (dictionary.getAt(name.c_str(), id) != Korb::eOk) {
    return false;
  }
  NyDbObjectPointer<NyDbObject> path(id, NyDb::kForWrite);
  return path && path->erase() == Korb::eOk;
}

// Erases each name's path; the names that could not be erased stay in the list.
void eraseAll(const NyDbDictionary& dictionary, std::vector<std::wstring>& names) {
  std::vector<std::wstring> kept;
  for (const std::wstring& name : names) {
    if (!eraseEntry(dictionary, name)) {
      kept.push_back(name);
    }
  }
  // Only the failures remain, so a later call tries just those again.
  names = std::move(kept);
}

}  // namespace

void RemoveTemporaryPaths(CMotionPathDlg& dialog) {
  NyDbDictionary* opened = nullptr;
  // Reading is enough for the dictionary here, because each path is opened for writing on its own.
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForRead, false) != Korb::eOk ||
      opened == nullptr) {
    return;
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  eraseAll(*dictionary.object(), dialog.m_edits.newPaths);
  eraseAll(*dictionary.object(), dialog.m_edits.newPoints);
}

void UndoPathRenames(DialogEdits& edits) {
  NyDbDictionary* opened = nullptr;
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForWrite, false) != Korb::eOk ||
      opened == nullptr) {
    return;
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  // A renamed path that was erased meanwhile (a new one) has nothing to take back; the others go on.
  for (std::size_t i = 0; i < edits.renamedTo.size(); ++i) {
    // The two lists are paired by index. After a rename from "Path1" to "Entry" this looks for
    // "Entry" and names it "Path1".
    dictionary->setName(edits.renamedTo[i].c_str(), edits.renamedFrom[i].c_str());
  }
  // Both are cleared together to keep the pairs aligned. When the dictionary could not be opened,
  // the return above leaves them untouched.
  edits.renamedFrom.clear();
  edits.renamedTo.clear();
}

void EraseAnimationView(DialogEdits& edits) {
  NyDbDatabase* database = workingDatabase();
  if (edits.animationViewName.empty() || database == nullptr) {
    return;
  }
  NyDbObjectPointer<NyDbViewTable> views(database->viewTableId(), NyDb::kForRead);
  NyDbObjectId viewId;
  if (views && views->getAt(edits.animationViewName.c_str(), viewId) == Korb::eOk) {
    NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForWrite);
    if (view) {
      view->erase();
    }
  }
  // Forgotten even when the record was not found or not erased, so a second call returns at once.
  edits.animationViewName.clear();
}
