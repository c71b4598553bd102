/*
 * Keeps one shared list of tools in which an id, compared without regard to case, occurs once. An
 * icon name can be set only on a tool already added, and removing the tool drops its icon name
 * too. Additions and icon changes that succeed are recorded in the test event log.
 */
#include "hostapi/ui/tool_table.h"

#include "host/testkit/event_log.h"

#include <algorithm>

#include "hostapi/win/text.h"

CRyUiToolTable* CRyUiToolTable::GetToolTable() {
  static CRyUiToolTable table;
  return &table;
}

bool CRyUiToolTable::Add(const wchar_t* moduleName, const wchar_t* toolName, const wchar_t* toolId) {
  if (toolId == nullptr || *toolId == 0) {
    return false;
  }
  for (const auto& tool : tools_) {
    if (Korb::equalsNoCase(tool.toolId, toolId)) {
      return false;
    }
  }
  Korb::Testkit::recordEvent(std::wstring(L"addTool:") + toolId);
  tools_.push_back({moduleName != nullptr ? moduleName : L"", toolName != nullptr ? toolName : L"", toolId, L""});
  return true;
}

bool CRyUiToolTable::AddIcon(const wchar_t* toolId, const wchar_t* iconToolName) {
  for (auto& tool : tools_) {
    if (toolId != nullptr && Korb::equalsNoCase(tool.toolId, toolId)) {
      Korb::Testkit::recordEvent(std::wstring(L"addIcon:") + toolId);
      tool.iconOf = iconToolName != nullptr ? iconToolName : L"";
      return true;
    }
  }
  return false;
}

bool CRyUiToolTable::Remove(const wchar_t* toolId) {
  const auto before = tools_.size();
  // A null id matches nothing, so the size stays as it was and the answer is false.
  std::erase_if(tools_, [&](const NyUiTool& t) { return toolId != nullptr && Korb::equalsNoCase(t.toolId, toolId); });
  return tools_.size() < before;
}
