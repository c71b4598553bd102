#pragma once
// The host's task-dialog sources: the texts and buttons of every task dialog the host can load.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/ui/task_dialog.h"

namespace Korb {

struct TaskDialogDefinition {
  const wchar_t* id;
  const wchar_t* title;
  const wchar_t* mainInstruction;
  const wchar_t* content;
  std::vector<RyTaskDialogButton> buttons;
  int defaultButton;
  const wchar_t* checkBoxText;  // empty: no check box
  bool hideable;
};

// The source the module's task dialogs come from.
inline constexpr const wchar_t* kNyTaskDialogSource = L"/NyTaskDialogs;component/TaskDialogs.xaml";

// The dialog of the id in the source; null when the source is unknown or has no such dialog.
KORB_API const TaskDialogDefinition* findTaskDialog(const std::wstring& source, const std::wstring& id);

}  // namespace Korb
