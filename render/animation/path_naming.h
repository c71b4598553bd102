#pragma once
// Naming new paths and points, and renaming a linked path by typing its new name.
#include <memory>
#include <string>

class CMotionPathDlg;
class CComboBox;
class NyDbNamedPath;

// Asks the path name dialog until the new object is named and added to the drawing, and puts it
// into the lists and the side's combo. False (the object is deleted) when the name dialog is
// cancelled or the drawing refuses the object; the links stay as they were then.
bool CreatePathFromPick(CMotionPathDlg& dialog, std::unique_ptr<NyDbNamedPath> path, CComboBox& combo,
                        const std::wstring& coordinates);
// Adds the object to the named-path dictionary under the name; false when it cannot be added.
bool AddNamedPath(std::unique_ptr<NyDbNamedPath>& path, const std::wstring& name);
// Gives the named path a new name; true when it took place.
bool RenameNamedPath(CMotionPathDlg& dialog, CComboBox& combo, const std::wstring& oldName,
                     const std::wstring& newName);
// A name can be a key of the named-path dictionary.
bool isValidPathName(const std::wstring& name);
// Reads the dialog's name lists again from the drawing and refills both link combos for their sides.
void RefreshLinkLists(CMotionPathDlg& dialog);
