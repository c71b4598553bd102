#pragma once
// What went wrong while korb ran, by kind: its exit status and its closing line.
#include <mutex>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb {

// Each kind is one bit of korb's exit status, so that a batch caller can tell them apart even when
// several happened. 1 is korb's own: it could not start (bad option, drawing or script).
enum class Problem : int {
  kModuleNotLoaded = 2,
  kLineRefused = 4,        // an unknown command, or a script line that cannot be read
  kRenderFailed = 8,       // a render failed or was cancelled
  kOutputNotWritten = 16,  // an image, a video or the drawing could not be written
};

class KORB_API SessionProblems {
 public:
  static SessionProblems& instance();
  // Safe from any thread (a render reports from its workers).
  void note(Problem kind, const std::wstring& what);
  // 0 when nothing went wrong, else the bits of every kind noted.
  int exitStatus() const;
  // "2 problems: unknown command FOO; render cancelled"; empty when there were none.
  std::wstring summary() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  int kinds_ = 0;
  std::vector<std::wstring> noted_;
};

}  // namespace Korb
