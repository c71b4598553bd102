/*
 * Keeps one help entry per function name, ignoring case, beside a list of the help calls made, in
 * one registry shared by all callers.
 */
#include "host/ed/help_registry.h"

#include "hostapi/win/text.h"

namespace Korb {

HelpRegistry& HelpRegistry::instance() {
  static HelpRegistry registry;
  return registry;
}

void HelpRegistry::registerHelp(const HelpEntry& entry) {
  for (auto& existing : registrations_) {
    if (equalsNoCase(existing.functionName, entry.functionName)) {
      // Replaced in place, so the entry keeps its position in the list.
      existing = entry;
      return;
    }
  }
  registrations_.push_back(entry);
}

const HelpEntry* HelpRegistry::find(const std::wstring& functionName) const {
  for (const auto& entry : registrations_) {
    if (equalsNoCase(entry.functionName, functionName)) {
      return &entry;
    }
  }
  return nullptr;
}

void HelpRegistry::clear() {
  registrations_.clear();
  calls_.clear();
}

}  // namespace Korb
