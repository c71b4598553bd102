/*
 * Shows the sun warning over the main window and reduces the answer to 1 or 2.
 */
#include <memory>

#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ui/task_dialog.h"

int DovraneCRX::PopupSunWarningDlg() {
  const std::unique_ptr<RyTaskDialog> dialog =
      RyTaskDialog::LoadFromFile(L"/NyTaskDialogs;component/TaskDialogs.xaml", L"Crx.SunWarning", {});
  // A dialog that cannot be loaded answers like any result other than 1001.
  if (!dialog) return 2;
  return dialog->Show(nyedGetMainWindow()) == 1001 ? 1 : 2;
}
