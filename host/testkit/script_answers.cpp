/*
 * Turns the text after a scripted answer's kind into the values that the window driver applies.
 * Each parser returns nullopt for text it can't read, which leaves the caller to report the line,
 * and the shared helpers split off a leading word and read numbers strictly.
 */
#include "host/testkit/script_answers.h"

#include "host/testkit/window_report.h"
#include "hostapi/win/text.h"

namespace Korb::Testkit {

namespace {

// Nine digits at most keep the value at or below 999999999, which fits an int, so stoi can't
// throw. Signs, spaces and zero are refused.
bool readPositive(const std::wstring& text, int& value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of(L"0123456789") != std::wstring::npos) {
    return false;
  }
  value = std::stoi(text);
  return value > 0;
}

// Only the spaces right after the first word are dropped; later ones stay, so "2  my scene" splits
// into "2" and "my scene". Without a space, rest is empty.
void splitFirst(const std::wstring& text, std::wstring& first, std::wstring& rest) {
  const auto end = text.find(L' ');
  first = text.substr(0, end);
  const auto start = end == std::wstring::npos ? std::wstring::npos : text.find_first_not_of(L' ', end);
  rest = start == std::wstring::npos ? std::wstring() : text.substr(start);
}

}  // namespace

std::optional<int> parseMessageBoxAnswer(const std::wstring& text) {
  const int id = messageBoxButtonFromName(text);
  return id > 0 ? std::optional<int>(id) : std::nullopt;
}

std::optional<TaskDialogAnswer> parseTaskDialogAnswer(const std::wstring& text) {
  std::wstring first;
  std::wstring rest;
  splitFirst(text, first, rest);
  TaskDialogAnswer answer;
  if (!readPositive(first, answer.button)) {
    return std::nullopt;
  }
  if (rest.empty()) {
    return answer;
  }
  if (!equalsNoCase(rest, L"check")) {
    return std::nullopt;
  }
  answer.check = true;
  return answer;
}

std::optional<FileDialogAnswer> parseFileDialogAnswer(const std::wstring& text) {
  FileDialogAnswer answer;
  if (equalsNoCase(text, L"cancel")) {
    answer.cancel = true;
    return answer;
  }
  std::wstring first;
  std::wstring rest;
  splitFirst(text, first, rest);
  if (equalsNoCase(first, L"filter")) {
    std::wstring number;
    splitFirst(rest, number, answer.fileName);
    if (!readPositive(number, answer.filter)) {
      return std::nullopt;
    }
    return answer;
  }
  if (equalsNoCase(first, L"preview")) {
    // Splitting at the last space lets the file name contain spaces but not the picture's name:
    // "preview my scene.x out.bmp" gives "my scene.x" and "out.bmp".
    const std::size_t lastSpace = rest.find_last_of(L' ');
    if (lastSpace == std::wstring::npos) {
      return std::nullopt;
    }
    answer.fileName = trimmed(rest.substr(0, lastSpace));
    answer.previewPicture = rest.substr(lastSpace + 1);
    if (answer.fileName.empty() || answer.previewPicture.empty()) {
      return std::nullopt;
    }
    return answer;
  }
  if (text.empty()) {
    return std::nullopt;
  }
  answer.fileName = text;
  return answer;
}

}  // namespace Korb::Testkit
