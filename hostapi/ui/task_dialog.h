#pragma once
// Task dialogs of the maker's task-dialog library, loaded by id from a task-dialog source of the
// host ("/NyTaskDialogs;component/TaskDialogs.xaml"). A dialog has a title, a main instruction, a
// content text, buttons with ids (1001, 1002, ...), a default button (what Enter presses) and may
// have a check box. A hideable dialog's check box reads "do not show again": ticked, the answer is
// remembered in the user profile, and later the dialog answers it without being shown.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

struct RyTaskDialogButton {
  int id = 0;
  std::wstring text;
};

// Told when the user ticks or clears the dialog's check box.
using RyTaskDialogCheckBoxCallback = void (*)(bool checked);

// The remembered answers of hideable task dialogs, by dialog id.
class KORB_API RyHideableDialogSettings {
 public:
  bool ContainsKey(const wchar_t* id) const;
  // The remembered answer; 0 when there is none.
  int GetResult(const wchar_t* id) const;
  // False when the answer cannot be kept for the next run (the profile folder cannot be written).
  bool SetResult(const wchar_t* id, int result);
  // Forgets the answer; false when there was none.
  bool Remove(const wchar_t* id);
};

class KORB_API RyTaskDialog {
 public:
  using Parameters = std::vector<std::pair<std::wstring, std::wstring>>;

  // The dialog `id` of the source, each "{Name}" in its texts replaced by the parameter of that name;
  // null when the source is unknown or has no such dialog.
  static std::unique_ptr<RyTaskDialog> LoadFromFile(const wchar_t* source, const wchar_t* id,
                                                    const Parameters& parameters = {});
  // The remembered answers; null when the library cannot reach them.
  static RyHideableDialogSettings* GetHideableDialogSettingsDictionary();

  RyTaskDialog(std::wstring id, std::wstring title, std::wstring mainInstruction, std::wstring content,
               std::vector<RyTaskDialogButton> buttons, int defaultButton, std::wstring checkBoxText,
               bool hideable);

  const std::wstring& GetId() const { return id_; }
  const std::wstring& GetTitle() const { return title_; }
  const std::wstring& GetMainInstruction() const { return mainInstruction_; }
  const std::wstring& GetContent() const { return content_; }
  const std::vector<RyTaskDialogButton>& GetButtons() const { return buttons_; }
  int GetDefaultButton() const { return defaultButton_; }
  // Empty when the dialog has no check box.
  const std::wstring& GetCheckBoxText() const { return checkBoxText_; }
  bool IsHideable() const { return hideable_; }
  void SetCheckBoxCallback(RyTaskDialogCheckBoxCallback callback) { callback_ = callback; }

  // Shows the dialog over the owner (null: no owner) and answers the id of the button pressed. A
  // hideable dialog with a remembered answer answers it at once and is not shown.
  int Show(HWND owner);

 private:
  bool hasButton(int id) const;

  std::wstring id_;
  std::wstring title_;
  std::wstring mainInstruction_;
  std::wstring content_;
  std::vector<RyTaskDialogButton> buttons_;
  int defaultButton_;
  std::wstring checkBoxText_;
  bool hideable_;
  RyTaskDialogCheckBoxCallback callback_ = nullptr;
};

// The host's hosted task dialog: loaded on construction, shown over a window.
class KORB_API RyHostTaskDialog {
 public:
  RyHostTaskDialog(const wchar_t* source, const wchar_t* id, const RyTaskDialog::Parameters& parameters = {});
  bool IsLoaded() const { return dialog_ != nullptr; }
  void SetCheckBoxCallback(RyTaskDialogCheckBoxCallback callback);
  // The id of the button pressed; -1 when the dialog did not load.
  int Show(HWND owner);

 private:
  std::unique_ptr<RyTaskDialog> dialog_;
};
