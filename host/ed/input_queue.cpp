/*
 * Serves queued lines to prompts, the command loop and open windows. frontLine readies the front
 * line, asking the source when the queue is empty, and leaves it queued so that its caller decides
 * whether to pop it. next works through '@' lines until it meets a typed one, while
 * takeWindowAnswer and takeActionLine look at the front line only and leave it when it is of
 * another kind.
 */
#include "host/ed/input_queue.h"

#include <algorithm>

#include "host/ed/command_line.h"
#include "host/ed/gizmo_pointer.h"
#include "host/mfc/keyboard.h"
#include "hostapi/win/text.h"

namespace Korb {

InputQueue& InputQueue::instance() {
  static InputQueue queue;
  return queue;
}

namespace {

// The first ';' ends the text even inside quotes: " LINE ; x" gives "LINE".
std::wstring withoutComment(const std::wstring& line) {
  std::wstring text = line.substr(0, line.find(L';'));
  const auto first = text.find_first_not_of(L" \t\r");
  if (first == std::wstring::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(L" \t\r");
  return text.substr(first, last - first + 1);
}

// "@kind rest": the kind (without '@') and the rest, both trimmed.
void splitAnswer(const std::wstring& text, std::wstring& kind, std::wstring& rest) {
  // The text must come trimmed, so that something follows any blank; otherwise find_first_not_of
  // could give npos and substr would throw. In "@key F1" the blank is at 4, so the kind is the 3
  // characters from 1, "key", and the rest is "F1".
  const auto end = text.find_first_of(L" \t", 1);
  kind = text.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
  rest = end == std::wstring::npos ? std::wstring() : text.substr(text.find_first_not_of(L" \t", end));
}

}  // namespace

bool InputQueue::frontLine(std::wstring& text, const std::wstring& prompt) {
  for (;;) {
    std::wstring read;
    // The source is asked only when nothing is queued. When it has no more, the queue stays empty
    // and the loop ends below.
    if (lines_.empty() && source_ && source_(prompt, read)) {
      lines_.push_back(read);
    }
    if (lines_.empty()) {
      return false;
    }
    text = withoutComment(lines_.front());
    // A blank line without ';' is Enter and counts as an answer, so only a line that held a
    // comment is dropped.
    const bool commentOnly = text.empty() && lines_.front().find(L';') != std::wstring::npos;
    if (!commentOnly) {
      return true;
    }
    lines_.pop_front();
  }
}

// A notice of a line that is skipped, and the prompt again for the line still wanted.
void InputQueue::notice(const std::wstring& text, const std::wstring& prompt) {
  CommandLine& commandLine = CommandLine::instance();
  commandLine.beginLine();
  commandLine.print(text);
  // With a source the prompt is not printed here, because next hands it to the source when it asks
  // for the following line.
  if (!prompt.empty() && !source_) {
    commandLine.print(prompt);
  }
}

bool InputQueue::next(std::wstring& line, const std::wstring& prompt) {
  std::wstring text;
  std::wstring shownPrompt;  // empty while the prompt is on the screen
  while (frontLine(text, shownPrompt)) {
    shownPrompt = prompt;
    // Popped before it is acted on, so an action that reads the queue itself finds the line after
    // this one.
    lines_.pop_front();
    if (text.empty() || text.front() != L'@') {
      line = text;
      return true;
    }
    std::wstring kind;
    std::wstring rest;
    splitAnswer(text, kind, rest);
    // Registered actions are searched before the built-in kinds, so one registered as "key" or
    // "pointer" would replace the built-in handling.
    if (const auto action = std::find_if(actions_.begin(), actions_.end(),
                                         [&](const auto& entry) { return equalsNoCase(entry.first, kind); });
        action != actions_.end()) {
      std::wstring why;
      if (!action->second(rest, why)) notice(L"\"" + text + L"\" is skipped: " + why + L".\n", prompt);
      continue;
    }
    if (equalsNoCase(kind, L"key")) {
      if (!pressScriptKey(rest)) {
        notice(L"Unknown key in \"" + text + L"\"; the line is skipped.\n", prompt);
      }
      continue;
    }
    if (equalsNoCase(kind, L"pointer")) {
      runPointerLine(rest);
      if (!prompt.empty() && !source_) CommandLine::instance().print(prompt);
      continue;
    }
    notice(L"No window is open for \"" + text + L"\"; the line is skipped.\n", prompt);
  }
  return false;
}

void InputQueue::setActionLine(const std::wstring& kind, ActionLine action) {
  // Kinds differ by more than case, so a new action replaces the old one; an empty action only
  // removes it.
  std::erase_if(actions_, [&](const auto& entry) { return equalsNoCase(entry.first, kind); });
  if (action) actions_.emplace_back(kind, std::move(action));
}

bool InputQueue::takeActionLine(const std::wstring& kind) {
  const auto action = std::find_if(actions_.begin(), actions_.end(),
                                   [&](const auto& entry) { return equalsNoCase(entry.first, kind); });
  std::wstring text;
  // The action is checked first, so an unregistered kind never makes frontLine read from the
  // source.
  if (action == actions_.end() || !frontLine(text) || text.empty() || text.front() != L'@') return false;
  std::wstring found;
  std::wstring rest;
  splitAnswer(text, found, rest);
  if (!equalsNoCase(found, kind)) return false;
  lines_.pop_front();
  std::wstring why;
  if (!action->second(rest, why)) notice(L"\"" + text + L"\" is skipped: " + why + L".\n", {});
  return true;
}

bool InputQueue::takeWindowAnswer(const std::wstring& kind, std::wstring& rest) {
  std::wstring text;
  // At a terminal the user is told what the open window waits for; a script needs no telling.
  const std::wstring hint = CommandLine::instance().typedEchoed() ? L"Answer with @" + kind + L": " : L"";
  // Even when this answers false, frontLine may have dropped comment lines or read a line from the
  // source; that line stays queued for the next reader.
  if (!frontLine(text, hint) || text.empty() || text.front() != L'@') {
    return false;
  }
  std::wstring found;
  std::wstring remainder;
  splitAnswer(text, found, remainder);
  if (!equalsNoCase(found, kind)) {
    return false;
  }
  lines_.pop_front();
  rest = remainder;
  return true;
}

}  // namespace Korb
