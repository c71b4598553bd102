#pragma once
// The user at the stand-in host's screen. Tests and korb scripts queue answers for what the
// module will show; the driver hands them out in order, one queue per kind of window, and keeps
// a record of everything shown. Without a queued answer it presses what Enter would press.
#include <deque>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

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

  // Forgets queued answers and records.
  void reset();

 private:
  ScriptedAnswers<int> messageBoxAnswers_;
  std::vector<ShownMessageBox> messageBoxes_;
};

// The buttons of a message box type and the one Enter presses.
KORB_API std::vector<int> messageBoxButtons(UINT type);
KORB_API int messageBoxDefaultButton(UINT type);

}  // namespace Korb::Testkit
