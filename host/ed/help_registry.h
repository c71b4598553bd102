#pragma once
// Help the modules registered for their commands and functions, and the help the host was asked to open.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb {

struct HelpEntry {
  std::wstring functionName;
  std::wstring helpFile;
  std::wstring topic;
  int command = 0;
};

class KORB_API HelpRegistry {
 public:
  static HelpRegistry& instance();
  void registerHelp(const HelpEntry& entry);
  const HelpEntry* find(const std::wstring& functionName) const;
  const std::vector<HelpEntry>& registrations() const { return registrations_; }
  void recordCall(const HelpEntry& call) { calls_.push_back(call); }
  const std::vector<HelpEntry>& calls() const { return calls_; }
  void clear();

 private:
  std::vector<HelpEntry> registrations_;
  std::vector<HelpEntry> calls_;
};

}  // namespace Korb
