/*
 * Gathers problems from any thread under one mutex, as a bit mask for the exit status and as texts
 * for the summary.
 */
#include "host/ed/session_problems.h"

namespace Korb {

SessionProblems& SessionProblems::instance() {
  static SessionProblems problems;
  return problems;
}

void SessionProblems::note(Problem kind, const std::wstring& what) {
  const std::lock_guard lock(mutex_);
  // A repeated kind sets its bit once: 4, 4 and 16 give 20, while noted_ keeps three texts.
  kinds_ |= static_cast<int>(kind);
  noted_.push_back(what);
}

int SessionProblems::exitStatus() const {
  const std::lock_guard lock(mutex_);
  return kinds_;
}

std::wstring SessionProblems::summary() const {
  const std::lock_guard lock(mutex_);
  if (noted_.empty()) {
    return {};
  }
  std::wstring text = noted_.size() == 1 ? L"1 problem: " : std::to_wstring(noted_.size()) + L" problems: ";
  for (std::size_t i = 0; i < noted_.size(); ++i) {
    text += (i > 0 ? L"; " : L"") + noted_[i];
  }
  return text;
}

void SessionProblems::clear() {
  const std::lock_guard lock(mutex_);
  kinds_ = 0;
  noted_.clear();
}

}  // namespace Korb
