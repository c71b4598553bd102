// MATERIALASSIGN: applies the material a caller posted through the material-tool object, or the
// current one, to what the user selects.
#include "materials/material_assign_command.h"

#include <string>

#include "hostapi/com/co_create.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/input_point_manager.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/material_tool.h"
#include "materials/apply_material_monitor.h"
#include "materials/material_assignment.h"
#include "materials/material_commands.h"

namespace {

HRESULT createMaterialTool(CComPtr<INyMaterialTool>& tool) {
  return tool.CoCreateInstance(CLSID_NyMaterialTool, nullptr, CLSCTX_INPROC_SERVER);
}

// The getter is passed as a member pointer so that one test serves several flags. A failed call
// counts as false, and comparing with VARIANT_FALSE matters because VARIANT_TRUE is -1, not 1.
bool flagIsTrue(HRESULT (INyMaterialTool::*get)(VARIANT_BOOL*), INyMaterialTool* tool) {
  VARIANT_BOOL flag = VARIANT_FALSE;
  return SUCCEEDED((tool->*get)(&flag)) && flag != VARIANT_FALSE;
}

// The posted request's material and choice; an empty name (the current material) and true without one.
void readRequest(INyMaterialTool* tool, std::wstring& name, bool& useNamed) {
  // Without a taken request the caller's defaults stand.
  if (!flagIsTrue(&INyMaterialTool::get_RequestTaken, tool)) return;
  BSTR text = nullptr;
  if (SUCCEEDED(tool->get_Name(&text)) && text != nullptr) name = text;
  // The text was copied into name above, so the BSTR can be freed; SysFreeString accepts null.
  SysFreeString(text);
  VARIANT_BOOL use = VARIANT_TRUE;
  if (SUCCEEDED(tool->get_UseNamedMaterial(&use))) useNamed = use != VARIANT_FALSE;
}

}  // namespace

void cmdMaterialAssign() {
  // The cursor shows the apply-material picture over the drawing view while the command runs.
  CApplyMatInputPointMonitor monitor;
  if (NyApDocument* document = curDoc()) document->inputPointManager()->addPointMonitor(&monitor);
  CComPtr<INyMaterialTool> taker;
  if (FAILED(createMaterialTool(taker))) return;
  // Marks a posted request as taken before it is read, since readRequest looks at the taken flag.
  // The flags are seen by separately created tool objects, which is how removeMaterials can hand a
  // request to this command.
  if (flagIsTrue(&INyMaterialTool::get_RequestPosted, taker)) {
    taker->put_RequestTaken(VARIANT_TRUE);
    taker->put_RequestPosted(VARIANT_FALSE);
  }
  {
    CComPtr<INyMaterialTool> reader;
    std::wstring name;
    bool useNamed = true;
    if (SUCCEEDED(createMaterialTool(reader))) {
      readRequest(reader, name, useNamed);
      applyMaterialToObjects(name, useNamed);
    }
  }
  // Cleared so that the next run does not take up this request again.
  taker->put_RequestTaken(VARIANT_FALSE);
}

// Cancels a running command, posts a request and queues MATERIALASSIGN to carry it out, so the
// objects are not yet changed on return. The result is a failed HRESULT from creating the tool or
// else the status of queuing the command.
int removeMaterials() {
  SetFocus(nyedGetCommandLineWindow());
  SetFocus(nyedGetDrawingViewWindow());
  NyApDocument* document = curDoc();
  if (document != nullptr && !document->isQuiescent()) {
    nyDocManagerPtr()->sendStringToExecute(document, L"\x03\x03", true, false, false);
  }
  CComPtr<INyMaterialTool> tool;
  if (const HRESULT hr = createMaterialTool(tool); FAILED(hr)) return hr;
  BSTR empty = SysAllocString(L"");
  tool->put_Name(empty);
  SysFreeString(empty);
  // This choice sets the request apart from a run without one, where the flag stays true.
  tool->put_UseNamedMaterial(VARIANT_FALSE);
  // Posted last, when the name and choice are already in place for the command to read.
  tool->put_RequestPosted(VARIANT_TRUE);
  return nyDocManagerPtr()->sendStringToExecute(document, L"_MATERIALASSIGN\n", true, false, false);
}
