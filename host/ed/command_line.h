#pragma once
// The host's command line as a user sees it: everything printed, prompts and the answers typed.
#include <functional>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API CommandLine {
 public:
  static CommandLine& instance();

  void print(const std::wstring& text);
  // The whole transcript since the last clear.
  std::wstring transcript() const;
  void clear();
  // Where printed text also goes as it is printed (korb writes it to standard output).
  void setEcho(std::function<void(const std::wstring&)> echo);

 private:
  std::wstring transcript_;
  std::function<void(const std::wstring&)> echo_;
};

}  // namespace Korb
