/*
 * Names new paths and points, renames existing ones, and keeps the dialog's lists in step with the
 * named-path dictionary. CreatePathFromPick repeats the name dialog until a usable name is given,
 * then stores the object through AddNamedPath and appends it to the lists and the combo. Replacing
 * or renaming can affect both kinds of object, so those routes read everything again with
 * RefreshLinkLists. Names made during this dialog are also recorded in m_edits, which a cancel
 * relies on.
 */
#include "render/animation/path_naming.h"

#include <algorithm>
#include <vector>

#include "core/resource_string.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/path_dictionaries.h"
#include "hostapi/scene/point_path.h"
#include "hostapi/win/text.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/named_path_links.h"

namespace {

constexpr const wchar_t* kInvalidNameCharacters = L"<>/\\\"';:?*|,=";

NyDbDatabase* workingDatabase() {
  return nydbHostApplicationServices()->workingDatabase();
}

bool contains(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Does nothing when the old name is not in the list, so it can be called for lists that may not
// hold it.
void replaceName(std::vector<std::wstring>& names, const std::wstring& from, const std::wstring& to) {
  std::replace(names.begin(), names.end(), from, to);
}

void warn(CWnd& owner, const std::wstring& text, UINT buttons = MB_OK) {
  ::MessageBoxW(owner.m_hWnd, text.c_str(), nullptr, buttons | MB_ICONEXCLAMATION);
}

// Only a Yes counts as consent.
bool askReplace(CWnd& owner, const std::wstring& name) {
  const std::wstring text = Korb::formatText(resourceString(IDS_NAME_EXISTS_REPLACE).c_str(), name.c_str());
  return ::MessageBoxW(owner.m_hWnd, text.c_str(), nullptr, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The side's combo lists the point entries or the paths, as its radio says.
void refillSide(CMotionPathDlg& dialog, bool camera) {
  CComboBox& combo = camera ? dialog.m_links.cameraCombo : dialog.m_links.targetCombo;
  const bool onPoint =
      dialog.IsDlgButtonChecked(camera ? IDC_CAMERA_ON_POINT : IDC_TARGET_ON_POINT) == BST_CHECKED;
  if (onPoint) {
    combo.SetWindowText(L"");
    combo.ResetContent();
    for (const std::wstring& entry : dialog.m_namedPaths.pointEntries) {
      combo.AddString(entry.c_str());
    }
  } else if (camera) {
    FillCameraLinkCombo(dialog);
  } else {
    FillTargetLinkCombo(dialog);
  }
}

// The point entry of the name in the lists, when it is a point.
std::wstring entryOfName(const CMotionPathDlg& dialog, const std::wstring& name) {
  for (const std::wstring& entry : dialog.m_namedPaths.pointEntries) {
    if (entry.size() > name.size() + 1 &&
        entry.compare(entry.size() - name.size() - 1, name.size(), name) == 0 &&
        pointEntryCoordinates(entry).size() + name.size() + 3 == entry.size()) {
      return entry;
    }
  }
  return {};
}

// Replaces the object under a name that is taken; the lists and both combos follow.
bool replaceNamedPath(CMotionPathDlg& dialog, std::unique_ptr<NyDbNamedPath>& path, const std::wstring& name,
                      CComboBox& combo) {
  if (!AddNamedPath(path, name)) {
    return false;
  }
  // The replaced object may have been of the other kind, a point where a path now stands, so all
  // lists are read again instead of one name being appended.
  RefreshLinkLists(dialog);
  const std::wstring entry = entryOfName(dialog, name);
  const int found = combo.FindStringExact(-1, (entry.empty() ? name : entry).c_str());
  combo.SetCurSel(found != CB_ERR ? found : combo.GetCount() - 1);
  return true;
}

}  // namespace

// Blanks inside a name are allowed: "Path 1" passes, while "a=b" and an empty name are refused.
bool isValidPathName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(kInvalidNameCharacters) == std::wstring::npos;
}

// The pointer is passed by reference so that ownership moves only on success; after a failure the
// caller still holds the object, and after a success its pointer is null.
bool AddNamedPath(std::unique_ptr<NyDbNamedPath>& path, const std::wstring& name) {
  NyDbDictionary* opened = nullptr;
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForWrite, true) != Korb::eOk ||
      opened == nullptr) {
    return false;
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  NyDbObjectId id;
  if (dictionary->setAt(name.c_str(), path.get(), id) != Korb::eOk) {
    return false;
  }
  // The dictionary's database owns the object now, so it is closed and not deleted.
  path.release()->close();
  return true;
}

void RefreshLinkLists(CMotionPathDlg& dialog) {
  // The lists are cleared before the dictionary is opened, so a drawing without one ends with
  // empty lists and combos instead of stale entries.
  dialog.m_namedPaths.pointEntries.clear();
  dialog.m_namedPaths.pathNames.clear();
  dialog.m_namedPaths.pointNames.clear();
  NyDbDictionary* opened = nullptr;
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForRead, false) == Korb::eOk &&
      opened != nullptr) {
    NyDbObjectPointer<NyDbDictionary> dictionary(opened);
    for (auto it = dictionary->newIterator(); !it->done(); it->next()) {
      NyDbObjectPointer<NyDbNamedPath> path(it->objectId(), NyDb::kForRead);
      NyDbPathGeometry geometry;
      if (!path) {
        continue;
      }
      const bool hasGeometry = path->getGeometry(geometry) == Korb::eOk;
      // A curve path without geometry fails this test and the point test below, and so is not
      // listed.
      if (NyDbCurvePath::cast(path.object()) != nullptr && hasGeometry) {
        dialog.m_namedPaths.pathNames.push_back(it->name());
      } else if (NyDbPointPath::cast(path.object()) != nullptr) {
        // A point without a position keeps its name in use but gets no combo entry.
        dialog.m_namedPaths.pointNames.push_back(it->name());
        if (hasGeometry) {
          dialog.m_namedPaths.pointEntries.push_back(
              pointEntryText(geometry.startPoint, it->name(), dialog.m_namedPaths.coordinatePrecision));
        }
      }
    }
  }
  // The combos come last because they are filled from the lists rebuilt above.
  refillSide(dialog, true);
  refillSide(dialog, false);
}

bool CreatePathFromPick(CMotionPathDlg& dialog, std::unique_ptr<NyDbNamedPath> path, CComboBox& combo,
                        const std::wstring& coordinates) {
  // Must be read before AddNamedPath, which leaves the pointer null when it succeeds.
  const bool isPoint = NyDbPointPath::cast(path.get()) != nullptr;
  for (;;) {
    if (dialog.m_namedPaths.nameDialog.DoModal() != IDOK) {
      return false;
    }
    // A copy is trimmed, so m_name keeps the typed text: the dialog shows it again after a
    // warning, and callers have to trim it themselves.
    CString typed = dialog.m_namedPaths.nameDialog.m_name;
    const std::wstring name = typed.Trim().str();
    if (name.empty()) {
      warn(dialog, resourceString(IDS_EMPTY_NAME));
      continue;
    }
    if (!isValidPathName(name)) {
      warn(dialog, resourceString(IDS_INVALID_NAME));
      continue;
    }
    // Paths and points are keys of the same dictionary, so a new path may not silently take a
    // point's name either.
    if (contains(dialog.m_namedPaths.pathNames, name) || contains(dialog.m_namedPaths.pointNames, name)) {
      if (!askReplace(dialog, name)) {
        // Declining the replacement leads back to the name dialog; it does not end the command.
        continue;
      }
      return replaceNamedPath(dialog, path, name, combo);
    }
    if (!AddNamedPath(path, name)) {
      return false;
    }
    if (isPoint) {
      // Has the form pointEntryText gives, because pointEntryCoordinates later takes the entry
      // apart at the two blanks and the parenthesis.
      const std::wstring entry = coordinates + L"  (" + name + L")";
      dialog.m_namedPaths.pointNames.push_back(name);
      dialog.m_edits.newPoints.push_back(name);
      dialog.m_namedPaths.pointEntries.push_back(entry);
      // AddString returns the index where the item landed, which holds for a sorted combo as well.
      combo.SetCurSel(combo.AddString(entry.c_str()));
    } else {
      dialog.m_namedPaths.pathNames.push_back(name);
      dialog.m_edits.newPaths.push_back(name);
      combo.SetCurSel(combo.AddString(name.c_str()));
    }
    return true;
  }
}

bool RenameNamedPath(CMotionPathDlg& dialog, CComboBox& combo, const std::wstring& oldName,
                     const std::wstring& newName) {
  // An unchanged name counts as no rename and leaves the drawing and the combos alone.
  if (oldName == newName) {
    return false;
  }
  NyDbDictionary* opened = nullptr;
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForWrite, false) != Korb::eOk ||
      opened == nullptr) {
    return false;
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  if (dictionary->has(newName.c_str())) {
    if (!askReplace(dialog, newName)) {
      // The typed text is put back to the old name, since the rename was declined.
      combo.SetWindowText(oldName.c_str());
      combo.SetCurSel(combo.FindStringExact(-1, oldName.c_str()));
      return false;
    }
    NyDbObjectId replaced;
    // The key has to be free before setName can use it: the entry is removed first, then the
    // object it held is erased.
    dictionary->remove(newName.c_str(), replaced);
    NyDbObjectPointer<NyDbObject> gone(replaced, NyDb::kForWrite);
    if (gone) {
      gone->erase();
    }
  }
  if (dictionary->setName(oldName.c_str(), newName.c_str()) != Korb::eOk) {
    return false;
  }
  // Lets go of the dictionary before RefreshLinkLists opens it again for reading.
  dictionary.close();
  // A path made in this dialog keeps being one under its new name, so that a cancel still removes it.
  replaceName(dialog.m_edits.newPaths, oldName, newName);
  replaceName(dialog.m_edits.newPoints, oldName, newName);
  // Both combos come back without a selection, so the caller has to choose the entry under its new
  // name.
  RefreshLinkLists(dialog);
  return true;
}
