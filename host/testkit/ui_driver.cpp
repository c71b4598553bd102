/*
 * Stands in for the user whenever the host opens a modal window or a menu. An answer is sought
 * first in the test's own queue, then in the input script, and failing both a default is used, so
 * nothing waits for a person. Message boxes, task dialogs and menus are answered in one call.
 * Dialogs and file dialogs are driven while open, and noteModalEnd() completes their records
 * afterwards. What was shown and answered is kept in lists for tests and sent to the report
 * callback if one is set.
 */
#include "host/testkit/ui_driver.h"

#include <algorithm>

#include "host/ed/input_queue.h"
#include "host/mfc/message_queue.h"
#include "host/testkit/control_picture.h"
#include "host/testkit/script_answers.h"
#include "host/testkit/window_report.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/ui/nav_dialog.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::Testkit {

namespace {

// Escape is pressed this often on a dialog that Enter did not end, before the host closes it.
constexpr int kEscapesBeforeClosing = 3;

bool hasTaskButton(const RyTaskDialog& dialog, int id) {
  const auto& buttons = dialog.GetButtons();
  return std::any_of(buttons.begin(), buttons.end(),
                     [id](const RyTaskDialogButton& b) { return b.id == id; });
}

std::wstring filterLine(const CNavFilter& filter) {
  return filter.GetFullDescription().str() + L" (" + filter.GetPatternText().str() + L")";
}

}  // namespace

UiDriver& UiDriver::instance() {
  static UiDriver driver;
  return driver;
}

std::vector<int> messageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int messageBoxDefaultButton(UINT type) {
  const std::vector<int> buttons = messageBoxButtons(type);
  // The default button is held in bits 8 and up: MB_DEFBUTTON2 is 0x100, which gives index 1, so
  // with MB_YESNO the answer is IDNO. An index past the last button falls back to the first.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

void UiDriver::report(const std::wstring& text) const {
  if (report_) {
    report_(text);
  }
}

int UiDriver::showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  // The record starts out as having taken the default, and only a usable answer below clears that.
  // The values are positional, so they must follow the order of the struct's fields.
  ShownMessageBox shown{owner, caption, text, type, messageBoxButtons(type), 0, true, 0, {}};
  std::optional<int> scripted;
  std::wstring line;
  // While the test's queue holds an answer the script is not consulted, so its line stays there
  // for a later window.
  if (!messageBoxAnswers_.empty()) {
    scripted = messageBoxAnswers_.take();
  } else if (InputQueue::instance().takeWindowAnswer(L"msgbox", line)) {
    scripted = parseMessageBoxAnswer(line);
    if (!scripted) {
      shown.refusedText = L"@msgbox " + line;
    }
  }
  if (scripted) {
    // An answer that names a button this box does not have is noted as refused, and the default is
    // used in its place. IDYES for an MB_OKCANCEL box ends that way.
    if (std::find(shown.buttons.begin(), shown.buttons.end(), *scripted) != shown.buttons.end()) {
      shown.answer = *scripted;
      shown.tookDefault = false;
    } else {
      shown.refusedAnswer = *scripted;
    }
  }
  if (shown.tookDefault) {
    shown.answer = messageBoxDefaultButton(type);
  }
  messageBoxes_.push_back(shown);
  report(reportMessageBox(shown));
  return shown.answer;
}

int UiDriver::showTaskDialog(const RyTaskDialog& dialog, HWND owner, bool& checked) {
  // The default button is passed twice: once as the dialog's default and once as the provisional
  // answer, which stands unless a valid scripted one replaces it.
  ShownTaskDialog shown{owner,
                        dialog.GetId(),
                        dialog.GetTitle(),
                        dialog.GetMainInstruction(),
                        dialog.GetContent(),
                        dialog.GetButtons(),
                        dialog.GetDefaultButton(),
                        dialog.GetCheckBoxText(),
                        dialog.GetDefaultButton(),
                        false,
                        true,
                        false,
                        0,
                        {}};
  std::optional<TaskDialogAnswer> scripted;
  std::wstring line;
  if (!taskDialogAnswers_.empty()) {
    scripted = taskDialogAnswers_.take();
  } else if (InputQueue::instance().takeWindowAnswer(L"taskdialog", line)) {
    scripted = parseTaskDialogAnswer(line);
    if (!scripted) {
      shown.refusedText = L"@taskdialog " + line;
    }
  }
  if (scripted && hasTaskButton(dialog, scripted->button)) {
    shown.answer = scripted->button;
    // A tick is dropped when the dialog has no check box text, so the caller is never told of a
    // check box that was not shown.
    shown.checked = scripted->check && !shown.checkBoxText.empty();
    shown.tookDefault = false;
  } else if (scripted) {
    shown.refusedAnswer = scripted->button;
  }
  // Written on every path, so the caller's variable is false after a default or refused answer.
  checked = shown.checked;
  taskDialogs_.push_back(shown);
  report(reportTaskDialog(shown));
  return shown.answer;
}

// Records a task dialog whose answer the caller already has. It takes nothing from the queue or
// the script, so the answers waiting there still match the windows that really open.
void UiDriver::noteRememberedTaskDialog(const RyTaskDialog& dialog, HWND owner, int answer) {
  ShownTaskDialog shown;
  shown.owner = owner;
  shown.id = dialog.GetId();
  shown.title = dialog.GetTitle();
  shown.mainInstruction = dialog.GetMainInstruction();
  shown.content = dialog.GetContent();
  shown.buttons = dialog.GetButtons();
  shown.defaultButton = dialog.GetDefaultButton();
  shown.checkBoxText = dialog.GetCheckBoxText();
  shown.answer = answer;
  shown.remembered = true;
  taskDialogs_.push_back(shown);
  report(reportTaskDialog(shown));
}

void UiDriver::noteDialogLine(std::size_t record, const std::wstring& line) {
  // The record is named by its index because a dialog opened meanwhile may grow the list and move
  // its elements.
  dialogs_.at(record).actions.push_back(line);
  report(L"  > " + line + L"\n");
}

// The dialog's "@dialog" (and "@inspector") lines, one by one while it is open; a line that is no
// action is reported and skipped.
void UiDriver::applyScriptedDialogLines(DialogUser& user) {
  std::wstring line;
  // The dialog is checked before a line is taken, so once an action has closed it the remaining
  // lines stay in the script for the next window.
  while (user.isOpen()) {
    // A property inspector inside the dialog takes its "@inspector" lines as a palette's does.
    if (InputQueue::instance().takeActionLine(L"inspector")) continue;
    if (!InputQueue::instance().takeWindowAnswer(L"dialog", line)) break;
    std::wstring why;
    if (const std::optional<DialogAction> action = DialogAction::parse(line, &why)) {
      user.apply(*action);
    } else {
      report(L"  \"@dialog" + (line.empty() ? L"" : L" " + line) + L"\" is skipped: " + why + L".\n");
    }
  }
}

// Enter, as a user who does not care would press it; then Escape; a dialog that stays open even
// then is closed by the host with IDCANCEL, so that a batch never waits.
void UiDriver::endDialogByDefault(DialogUser& user, std::size_t record) {
  dialogs_.at(record).tookDefault = true;
  user.enter();
  for (int i = 0; i < kEscapesBeforeClosing && user.isOpen(); ++i) {
    user.escape();
  }
  if (user.isOpen()) {
    noteDialogLine(record, L"closed by the host: neither Enter nor Escape ended the dialog");
    // FromHandlePermanent finds only windows that already have a C++ object and creates no
    // temporary one, so the cast can give null; then nothing is ended here.
    if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(user.dialog()))) {
      dialog->EndDialog(IDCANCEL);
    }
  }
}

void UiDriver::runDialog(CDialog& dialog) {
  ShownDialog shown;
  shown.owner = GetParent(dialog.m_hWnd);
  shown.templateId = dialog.GetTemplateId();
  CString title;
  dialog.GetWindowText(title);
  shown.title = title.str();
  // The state of the controls at opening is kept, to be compared with their state at the end in
  // noteModalEnd().
  shown.controls = describeControls(dialog.m_hWnd);
  dialogs_.push_back(shown);
  const std::size_t record = dialogs_.size() - 1;
  // Open windows form a stack, so that the end of a nested dialog is credited to the innermost
  // one.
  openModals_.push_back({false, record, dialog.m_hWnd});
  report(reportDialogOpen(shown));

  DialogUser user(dialog.m_hWnd, [this, record](const std::wstring& line) { noteDialogLine(record, line); });
  if (!dialogAnswers_.empty()) {
    // The answer is taken out of the queue before it is applied; a dialog opened by one of its
    // actions therefore gets the next answer, not this one again.
    DialogAnswer answer = dialogAnswers_.take();
    if (auto* actions = std::get_if<std::vector<DialogAction>>(&answer)) {
      for (const DialogAction& action : *actions) {
        // Actions left over after the dialog has closed are discarded with the answer, unlike
        // script lines, which stay in the script.
        if (!user.isOpen()) {
          break;
        }
        user.apply(action);
      }
    } else if (auto* handler = std::get_if<DialogHandler>(&answer); handler != nullptr && *handler) {
      (*handler)(user);
    }
  } else {
    applyScriptedDialogLines(user);
  }
  // Still running means that the answer, or the lack of one, did not end the dialog.
  if (dialog.ContinueModal()) {
    endDialogByDefault(user, record);
  }
}

bool UiDriver::nextFileAnswer(FileDialogAnswer& answer, std::wstring& badLine) {
  // Tells the two kinds of false apart: an empty badLine means there is no answer left, a filled
  // one means a line was taken but could not be read.
  badLine.clear();
  if (!fileDialogAnswers_.empty()) {
    answer = fileDialogAnswers_.take();
    return true;
  }
  std::wstring line;
  if (!InputQueue::instance().takeWindowAnswer(L"file", line)) {
    return false;
  }
  if (const std::optional<FileDialogAnswer> parsed = parseFileDialogAnswer(line)) {
    answer = *parsed;
    return true;
  }
  badLine = line;
  return false;
}

namespace {

// The file dialog's preview pane, as it shows the typed file, saved for a user to look at.
std::wstring saveFileDialogPreview(CNavDialog& dialog, const std::wstring& file) {
  constexpr int kPreviewPaneId = 1200;
  CWnd* preview = dialog.GetDlgItem(kPreviewPaneId);
  // The pane may exist while it is hidden, so both are checked before its picture is saved.
  if (preview == nullptr || !dialog.IsPreviewVisible()) {
    return L"  The file dialog shows no preview; nothing was saved.\n";
  }
  std::string error;
  if (!saveControlPicture(preview->m_hWnd, nativePath(file), error)) {
    return L"  The preview could not be saved as " + file + L": " + fromUtf8(error) + L".\n";
  }
  return L"  The preview was saved as " + file + L".\n";
}

}  // namespace

void UiDriver::runFileDialog(CNavDialog& dialog) {
  ShownFileDialog shown;
  shown.owner = GetParent(dialog.m_hWnd);
  shown.title = dialog.GetDialogCaption().str();
  shown.folder = dialog.GetCurrentFolder().str();
  shown.creatingFile = dialog.IsCreatingFile() != FALSE;
  for (int i = 0; i < dialog.GetFilterArray().GetCount(); ++i) {
    shown.filters.push_back(filterLine(*dialog.GetFilterArray().GetAt(i)));
  }
  // From here on the record is reached by index, since file dialogs opened meanwhile may move the
  // list's elements.
  fileDialogs_.push_back(shown);
  const std::size_t record = fileDialogs_.size() - 1;
  openModals_.push_back({true, record});
  report(reportFileDialogOpen(shown));

  const auto confirm = [&]() {
    // The typed name is noted before confirming, so the record has it even if the dialog refuses
    // the name and stays open.
    fileDialogs_.at(record).typed = dialog.GetFileNameText().str();
    if (dialog.ConfirmFileName()) {
      // Only the first of the selected files is recorded; the result is empty when there is none.
      const CNavData* first = dialog.GetDataArray().GetAt(0);
      fileDialogs_.at(record).chosen = first != nullptr ? first->GetText().str() : std::wstring();
    }
    // Handles the messages that are waiting, so their effects are in place before the loop asks
    // whether the dialog is still open.
    MessageQueue::instance().pump();
  };
  FileDialogAnswer answer;
  std::wstring badLine;
  // One dialog may use up several answers: a refused name leaves it open, and the next answer is
  // then tried.
  while (dialog.ContinueModal()) {
    if (!nextFileAnswer(answer, badLine)) {
      if (badLine.empty()) {
        break;
      }
      report(L"  \"@file " + badLine + L"\" is no file dialog answer; the line is skipped.\n");
      continue;
    }
    if (answer.cancel) {
      dialog.CancelDialog();
      break;
    }
    if (answer.filter > 0) {
      // Scripts count the filter lines from 1 and the dialog from 0, so "filter 2" selects index
      // 1. Zero means that no filter was asked for.
      dialog.SelectFilter(answer.filter - 1);
    }
    if (!answer.fileName.empty()) {
      // The name is typed after the filter has been chosen, so it is the last thing to change the
      // box before confirming.
      dialog.TypeFileName(answer.fileName.c_str());
    }
    if (!answer.previewPicture.empty()) {
      report(saveFileDialogPreview(dialog, answer.previewPicture));
      // Saving a preview does not confirm the name, so the dialog stays open and takes another
      // answer.
      continue;
    }
    confirm();
  }
  if (dialog.ContinueModal()) {
    fileDialogs_.at(record).tookDefault = true;
    // With no answers left, a name already in the box is accepted as if by Enter; an empty box, or
    // a name that doesn't end the dialog, leads to cancelling.
    if (!dialog.GetFileNameText().IsEmpty()) {
      confirm();
    }
    if (dialog.ContinueModal()) {
      dialog.CancelDialog();
    }
  }
}

void UiDriver::noteModalEnd(int answer) {
  // A window still open when reset() cleared the stack has no record any more, so its end is
  // ignored.
  if (openModals_.empty()) {
    return;
  }
  // Copied before the pop, which destroys the element.
  const OpenModal open = openModals_.back();
  openModals_.pop_back();
  if (open.file) {
    ShownFileDialog& shown = fileDialogs_.at(open.record);
    shown.answer = answer;
    report(reportFileDialogClose(shown));
  } else {
    ShownDialog& shown = dialogs_.at(open.record);
    shown.answer = answer;
    // Controls are compared only after OK. They are read from the window itself, so this has to
    // run while the window still exists.
    if (answer == IDOK) {
      shown.changed = changedControls(shown.controls, describeControls(open.window));
    }
    report(reportDialogClose(shown));
  }
}

void UiDriver::reset() {
  messageBoxAnswers_.clear();
  taskDialogAnswers_.clear();
  dialogAnswers_.clear();
  fileDialogAnswers_.clear();
  messageBoxes_.clear();
  taskDialogs_.clear();
  dialogs_.clear();
  fileDialogs_.clear();
  // Must be cleared together with the record lists, since its entries hold indices into them.
  openModals_.clear();
  menuAnswers_.clear();
  menus_.clear();
}

namespace {

// The id the answer names among the items that can be chosen; 0 when none.
UINT choiceId(const ShownMenu& menu, const std::wstring& answer) {
  for (const ShownMenuItem& item : menu.items) {
    // Separators, submenu headings and grayed items can't be chosen, even if the answer matches
    // their text or id.
    if (item.separator || item.submenu || !item.enabled) {
      continue;
    }
    // The id is compared as text, so "12" matches item 12 but "012" does not. Texts and paths are
    // compared without mnemonics and without regard to case, and the first match in menu order
    // wins.
    const bool byId = !answer.empty() && answer.find_first_not_of(L"0123456789") == std::wstring::npos &&
                      std::to_wstring(item.id) == answer;
    if (byId || equalsNoCase(withoutMnemonics(item.path), answer) ||
        equalsNoCase(withoutMnemonics(item.text), answer)) {
      return item.id;
    }
  }
  return 0;
}

std::wstring reportMenu(const ShownMenu& menu) {
  std::wstring text = L"[Menu]";
  for (const ShownMenuItem& item : menu.items) {
    // Two spaces for each level of depth show the nesting of submenus.
    text += L"\n  " + std::wstring(static_cast<std::size_t>(item.depth) * 2, L' ');
    if (item.separator) {
      text += L"----";
      continue;
    }
    text += withoutMnemonics(item.text);
    if (item.submenu) {
      text += L" >";
    } else {
      text += L" (" + std::to_wstring(item.id) + L")";
    }
    if (item.checked) {
      text += L" [checked]";
    }
    if (!item.enabled) {
      text += L" [grayed]";
    }
  }
  return text;
}

}  // namespace

UINT UiDriver::trackMenu(ShownMenu menu) {
  std::wstring answer;
  bool answered = false;
  if (!menuAnswers_.empty()) {
    answer = menuAnswers_.take();
    answered = true;
  } else if (InputQueue::instance().takeWindowAnswer(L"menu", answer)) {
    answered = true;
  }
  answer = trimmed(answer);
  // An explicit "cancel" also closes the menu with nothing chosen, but it counts as an answer, not
  // as the default.
  menu.tookDefault = !answered;
  if (answered && !equalsNoCase(answer, L"cancel")) {
    menu.chosen = choiceId(menu, answer);
    // An answer that fits no item that can be chosen is kept as refused, and the caller gets 0,
    // just as for a cancelled menu.
    if (menu.chosen == 0) {
      menu.refusedText = L"@menu " + answer;
    }
  }
  std::wstring text = reportMenu(menu);
  if (!menu.refusedText.empty()) {
    text += L"\n" + menu.refusedText + L": no such item; the menu is closed.";
  } else if (menu.chosen != 0) {
    text += L"\n@menu " + answer;
  } else {
    text += menu.tookDefault ? L"\n(no answer: the menu is closed)" : L"\n@menu cancel";
  }
  report(text);
  menus_.push_back(menu);
  return menu.chosen;
}

}  // namespace Korb::Testkit
