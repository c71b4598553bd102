/*
 * Enters the module's palette tools in the host's tool table, each under the module's file name,
 * so that the host can connect a tool id with this module.
 */
#include "core/palette_tools.h"

#include "core/module_lifecycle.h"
#include "hostapi/ui/tool_table.h"

void registerPaletteTools() {
  struct Tool {
    const wchar_t* name;
    const wchar_t* id;
  };
  static constexpr Tool tools[] = {
      {L"LIGHTLIST", L"{0939E07C-FCEF-4C0D-8349-662031189B8A}"},
      {L"SUNPROPERTIES", L"{26C7CFE0-7187-4736-9B70-EF21C803A601}"},
      {L"MATEDITOROPEN", L"{2E558694-CA42-44DA-8B6B-9D455D210B2E}"},
      {L"MATBROWSEROPEN", L"{9278AB26-9620-4FC2-87F1-E4C1187D2EEA}"},
      {L"", kTextureEditorToolId},
  };
  CRyUiToolTable* table = CRyUiToolTable::GetToolTable();
  for (const Tool& tool : tools) {
    table->Add(kModuleFileName, tool.name, tool.id);
  }
  // Uses the id added by the last row, with the name of the material editor's tool.
  table->AddIcon(kTextureEditorToolId, L"MATEDITOROPEN");
}
