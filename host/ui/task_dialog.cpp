/*
 * Turns a dialog definition into a ready dialog, shows it and returns the id of the chosen button.
 * Loading copies the definition and fills in its placeholders. Showing looks for a remembered
 * answer first and asks the UI driver when there is none that fits the dialog's buttons.
 * Remembered answers live in one shared store, to which the settings methods forward once the id
 * is known not to be null. The host wrapper at the end lets a caller go on when loading gave no
 * dialog.
 */
#include "hostapi/ui/task_dialog.h"

#include <algorithm>

#include "host/testkit/failures.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/hideable_dialogs.h"
#include "host/ui/task_dialog_source.h"
#include "hostapi/mfc/message_box.h"

namespace {

constexpr const wchar_t* kNotRemembered =
    L"Your answer cannot be remembered, because the profile folder cannot be written. "
    L"This dialog will be shown again.";

// Replaces "{name}" by its value, one parameter after another, so a placeholder inside an inserted
// value is expanded too if its parameter comes later. A placeholder without a parameter stays in
// the text, braces included.
std::wstring withParameters(std::wstring text, const RyTaskDialog::Parameters& parameters) {
  for (const auto& [name, value] : parameters) {
    const std::wstring placeholder = L"{" + name + L"}";
    // The search resumes behind the inserted value; otherwise a value that holds its own
    // placeholder would be replaced without end. In "Close {ProductName} and install now" with the
    // value "Draw", the match is at 6 and the search goes on at 10.
    for (std::size_t at = text.find(placeholder); at != std::wstring::npos;
         at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

}  // namespace

std::unique_ptr<RyTaskDialog> RyTaskDialog::LoadFromFile(const wchar_t* source, const wchar_t* id,
                                                         const Parameters& parameters) {
  // The null checks must come first, since a std::wstring cannot be built from a null pointer.
  if (source == nullptr || id == nullptr ||
      Korb::Testkit::shouldFail(std::wstring(L"loadTaskDialog:") + id)) {
    return nullptr;
  }
  const Korb::TaskDialogDefinition* definition = Korb::findTaskDialog(source, id);
  if (definition == nullptr) {
    return nullptr;
  }
  // A copy, because the definition is shared and must keep its placeholders for the next load.
  std::vector<RyTaskDialogButton> buttons = definition->buttons;
  for (RyTaskDialogButton& button : buttons) {
    button.text = withParameters(button.text, parameters);
  }
  return std::make_unique<RyTaskDialog>(definition->id, withParameters(definition->title, parameters),
                                        withParameters(definition->mainInstruction, parameters),
                                        withParameters(definition->content, parameters), std::move(buttons),
                                        definition->defaultButton, definition->checkBoxText,
                                        definition->hideable);
}

// The testkit can take the dictionary away (operation "GetHideableDialogSettingsDictionary"); hideable
// dialogs are then shown every time and remember nothing.
RyHideableDialogSettings* RyTaskDialog::GetHideableDialogSettingsDictionary() {
  static RyHideableDialogSettings settings;
  if (Korb::Testkit::shouldFail(L"GetHideableDialogSettingsDictionary")) {
    return nullptr;
  }
  return &settings;
}

RyTaskDialog::RyTaskDialog(std::wstring id, std::wstring title, std::wstring mainInstruction,
                           std::wstring content, std::vector<RyTaskDialogButton> buttons, int defaultButton,
                           std::wstring checkBoxText, bool hideable)
    : id_(std::move(id)),
      title_(std::move(title)),
      mainInstruction_(std::move(mainInstruction)),
      content_(std::move(content)),
      buttons_(std::move(buttons)),
      defaultButton_(defaultButton),
      checkBoxText_(std::move(checkBoxText)),
      hideable_(hideable) {}

bool RyTaskDialog::hasButton(int id) const {
  return std::any_of(buttons_.begin(), buttons_.end(),
                     [id](const RyTaskDialogButton& b) { return b.id == id; });
}

// A remembered answer that fits one of the buttons returns at once, without running the check box
// callback.
int RyTaskDialog::Show(HWND owner) {
  RyHideableDialogSettings* remembered = GetHideableDialogSettingsDictionary();
  if (hideable_ && remembered != nullptr && remembered->ContainsKey(id_.c_str())) {
    const int answer = remembered->GetResult(id_.c_str());
    if (hasButton(answer)) {
      Korb::Testkit::UiDriver::instance().noteRememberedTaskDialog(*this, owner, answer);
      return answer;
    }
    // An answer this dialog cannot give (a damaged profile, or a dialog whose buttons changed).
    remembered->Remove(id_.c_str());
  }
  bool checked = false;
  const int answer = Korb::Testkit::UiDriver::instance().showTaskDialog(*this, owner, checked);
  // Runs for dialogs that are not hideable too: for those, the callback is how a ticked box
  // reaches the caller.
  if (checked && callback_ != nullptr) {
    callback_(true);
  }
  // A failed store costs the user a warning, not the answer, which is still returned below.
  if (checked && hideable_ && remembered != nullptr && !remembered->SetResult(id_.c_str(), answer)) {
    MessageBoxW(owner, kNotRemembered, title_.c_str(), MB_OK | MB_ICONWARNING);
  }
  return answer;
}

bool RyHideableDialogSettings::ContainsKey(const wchar_t* id) const {
  return id != nullptr && Korb::HideableDialogs::instance().contains(id);
}

int RyHideableDialogSettings::GetResult(const wchar_t* id) const {
  return id != nullptr ? Korb::HideableDialogs::instance().result(id) : 0;
}

bool RyHideableDialogSettings::SetResult(const wchar_t* id, int result) {
  return id != nullptr && Korb::HideableDialogs::instance().remember(id, result);
}

bool RyHideableDialogSettings::Remove(const wchar_t* id) {
  return id != nullptr && Korb::HideableDialogs::instance().forget(id);
}

RyHostTaskDialog::RyHostTaskDialog(const wchar_t* source, const wchar_t* id,
                                   const RyTaskDialog::Parameters& parameters)
    : dialog_(RyTaskDialog::LoadFromFile(source, id, parameters)) {}

void RyHostTaskDialog::SetCheckBoxCallback(RyTaskDialogCheckBoxCallback callback) {
  if (dialog_ != nullptr) {
    dialog_->SetCheckBoxCallback(callback);
  }
}

// -1 tells the caller that no dialog was loaded, so it must be handled apart from the button ids.
int RyHostTaskDialog::Show(HWND owner) {
  return dialog_ != nullptr ? dialog_->Show(owner) : -1;
}
