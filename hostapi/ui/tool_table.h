#pragma once
// The host's tool table: the palette tools that modules offer, by tool id, with their icons.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

struct NyUiTool {
  std::wstring moduleName;
  std::wstring name;
  std::wstring toolId;    // registry form with braces
  std::wstring iconOf;    // the tool whose icon this tool shows (empty: its own)
};

class KORB_API CRyUiToolTable {
 public:
  static CRyUiToolTable* GetToolTable();
  // Answers false when the id is registered already.
  bool Add(const wchar_t* moduleName, const wchar_t* toolName, const wchar_t* toolId);
  // Gives the tool of `toolId` the icon of the tool named `iconToolName`.
  bool AddIcon(const wchar_t* toolId, const wchar_t* iconToolName);
  bool Remove(const wchar_t* toolId);
  const std::vector<NyUiTool>& tools() const { return tools_; }
  void clear() { tools_.clear(); }

 private:
  std::vector<NyUiTool> tools_;
};
