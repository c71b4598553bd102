#pragma once
// The user at the stand-in host's screen. Tests and korb scripts queue answers for what the
// module will show; the driver hands them out in order, one queue per kind of window, and keeps
// a record of everything shown. Without a queued answer a window takes its default, what Enter
// would press, and the record says so.
//
// Answers come first from the driver's own queues (filled by tests), then from the script lines
// of the input queue ("@msgbox", "@taskdialog", "@dialog", "@file"; see InputQueue). What was shown
// is also reported, as a user would see it, to the report sink when one is set (korb prints it).
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "host/testkit/dialog_user.h"
#include "hostapi/korb_api.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/types.h"

class CDialog;
class CNavDialog;

namespace Korb::Testkit {

// Answers queued for one kind of window, taken first in, first out.
template <typename Answer>
class ScriptedAnswers {
 public:
  void push(Answer answer) { answers_.push_back(std::move(answer)); }
  bool empty() const { return answers_.empty(); }
  std::size_t size() const { return answers_.size(); }
  Answer take() {
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  }
  void clear() { answers_.clear(); }

 private:
  std::deque<Answer> answers_;
};

struct ShownMessageBox {
  HWND owner = nullptr;
  std::wstring caption;
  std::wstring text;
  UINT type = 0;
  std::vector<int> buttons;  // ids of the buttons, in the order they are shown
  int answer = 0;
  bool tookDefault = false;  // no scripted answer was queued
  int refusedAnswer = 0;     // a scripted answer that is no button of the box, else 0
  std::wstring refusedText;  // a script's answer that names no button at all
};

struct TaskDialogAnswer {
  int button = 0;
  bool check = false;  // tick the dialog's check box (a hideable dialog then remembers the answer)
};

struct ShownTaskDialog {
  HWND owner = nullptr;
  std::wstring id;
  std::wstring title;
  std::wstring mainInstruction;
  std::wstring content;
  std::vector<RyTaskDialogButton> buttons;
  int defaultButton = 0;
  std::wstring checkBoxText;
  int answer = 0;
  bool checked = false;
  bool tookDefault = false;
  bool remembered = false;   // answered from the remembered answer, not shown
  int refusedAnswer = 0;     // a scripted answer that is no button of the dialog, else 0
  std::wstring refusedText;  // a script's answer that is no answer at all
};

// One line of a tracked popup menu; a submenu's items follow it, one level deeper.
struct ShownMenuItem {
  std::wstring text;
  std::wstring path;  // "Glyph Display > On" for an item of a submenu
  UINT id = 0;        // 0 for a separator or a submenu
  int depth = 0;
  bool separator = false;
  bool submenu = false;
  bool checked = false;
  bool enabled = true;
};

struct ShownMenu {
  HWND owner = nullptr;
  int x = 0;
  int y = 0;
  std::vector<ShownMenuItem> items;
  UINT chosen = 0;           // 0: closed without a choice
  bool tookDefault = false;  // no answer was queued, so the menu was closed
  std::wstring refusedText;  // an answer that named no item that can be chosen
};

// What a test does while a dialog is open.
using DialogHandler = std::function<void(DialogUser&)>;
using DialogAnswer = std::variant<std::vector<DialogAction>, DialogHandler>;

struct ShownDialog {
  HWND owner = nullptr;
  UINT templateId = 0;
  std::wstring title;
  std::vector<std::wstring> controls;  // what the dialog showed when it opened, one line per control
  std::vector<std::wstring> actions;   // what was done, in order, as script lines with their outcome
  std::vector<std::wstring> changed;   // the controls' lines that differ at the end from the opening
  int answer = 0;
  bool tookDefault = false;  // ended by the driver's default (Enter, then Escape), not by the answer
};

struct FileDialogAnswer {
  bool cancel = false;
  std::wstring fileName;        // as typed in the file name box: a name, a relative or a full path; empty
                                // confirms what the box holds
  int filter = 0;               // the line of the "files of type" list to choose first, from 1; 0 keeps it
  std::wstring previewPicture;  // set: the name is typed and its preview saved to this PNG file, unconfirmed
};

struct ShownFileDialog {
  HWND owner = nullptr;
  std::wstring title;
  std::wstring folder;                // at the start
  std::vector<std::wstring> filters;  // "description (patterns)"
  bool creatingFile = false;
  std::wstring typed;
  std::wstring chosen;  // the first data entry when confirmed
  int answer = 0;
  bool tookDefault = false;
};

class KORB_API UiDriver {
 public:
  static UiDriver& instance();

  // Message boxes.
  void answerMessageBox(int buttonId) { messageBoxAnswers_.push(buttonId); }
  const std::vector<ShownMessageBox>& messageBoxes() const { return messageBoxes_; }
  std::size_t pendingMessageBoxAnswers() const { return messageBoxAnswers_.size(); }
  // Called by the host's message box: takes the next queued answer when it names a button of the
  // box, else presses the default button (a queued answer that names no button is used up and
  // recorded as refused).
  int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

  // Task dialogs.
  void answerTaskDialog(int buttonId, bool check = false) { taskDialogAnswers_.push({buttonId, check}); }
  const std::vector<ShownTaskDialog>& taskDialogs() const { return taskDialogs_; }
  int showTaskDialog(const RyTaskDialog& dialog, HWND owner, bool& checked);
  void noteRememberedTaskDialog(const RyTaskDialog& dialog, HWND owner, int answer);

  // Dialogs: a list of actions, or a handler that acts on the open dialog.
  void answerDialog(std::vector<DialogAction> actions) { dialogAnswers_.push(std::move(actions)); }
  void answerDialog(DialogHandler handler) { dialogAnswers_.push(std::move(handler)); }
  const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
  // Called by a modal dialog after OnInitDialog; returns when the dialog has ended.
  void runDialog(CDialog& dialog);

  // Popup menus: an item's id, its text (ampersands left out, case ignored), a submenu item's path
  // "Submenu > Item", or "cancel". A grayed item, a separator or a submenu cannot be chosen.
  void answerMenu(std::wstring choice) { menuAnswers_.push(std::move(choice)); }
  const std::vector<ShownMenu>& menus() const { return menus_; }
  // Called by the host's menu tracking; answers the id chosen, 0 for none.
  UINT trackMenu(ShownMenu menu);

  // File dialogs.
  void answerFileDialog(std::wstring fileName, int filter = 0) {
    fileDialogAnswers_.push({false, std::move(fileName), filter, {}});
  }
  void cancelFileDialog() { fileDialogAnswers_.push({true, {}, 0, {}}); }
  const std::vector<ShownFileDialog>& fileDialogs() const { return fileDialogs_; }
  void runFileDialog(CNavDialog& dialog);

  // Called by a modal dialog whose loop the driver ran, with the dialog's answer.
  void noteModalEnd(int answer);

  // A window shown beside the command line (a palette), described as a user sees it.
  void reportShownWindow(const std::wstring& text) const { report(text); }

  // Where the reports of shown windows go (korb: the command line); none by default.
  void setReportSink(std::function<void(const std::wstring&)> sink) { report_ = std::move(sink); }

  // Forgets queued answers and records.
  void reset();

 private:
  void report(const std::wstring& text) const;
  void noteDialogLine(std::size_t record, const std::wstring& line);
  bool nextFileAnswer(FileDialogAnswer& answer, std::wstring& badLine);
  void applyScriptedDialogLines(DialogUser& user);
  void endDialogByDefault(DialogUser& user, std::size_t record);

  ScriptedAnswers<int> messageBoxAnswers_;
  ScriptedAnswers<TaskDialogAnswer> taskDialogAnswers_;
  ScriptedAnswers<DialogAnswer> dialogAnswers_;
  ScriptedAnswers<FileDialogAnswer> fileDialogAnswers_;
  ScriptedAnswers<std::wstring> menuAnswers_;
  std::vector<ShownMenu> menus_;
  std::vector<ShownMessageBox> messageBoxes_;
  std::vector<ShownTaskDialog> taskDialogs_;
  std::vector<ShownDialog> dialogs_;
  std::vector<ShownFileDialog> fileDialogs_;
  struct OpenModal {
    bool file;
    std::size_t record;
    HWND window = nullptr;
  };
  std::vector<OpenModal> openModals_;
  std::function<void(const std::wstring&)> report_;
};

// The buttons of a message box type and the one Enter presses.
KORB_API std::vector<int> messageBoxButtons(UINT type);
KORB_API int messageBoxDefaultButton(UINT type);

}  // namespace Korb::Testkit
