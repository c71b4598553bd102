// The material-tool class: every object reads and writes the process's one request record.
#include "hostapi/mtl/material_tool.h"

#include <mutex>
#include <string>

#include "host/com/class_registry.h"
#include "host/com/ref_counted.h"
#include "host/mtl/material_tool_record.h"

namespace Korb {
namespace {

// The mutex guards the four fields below it. Their defaults are the values
// resetMaterialToolRequest puts back, so change both together.
struct RequestRecord {
  std::mutex mutex;
  std::wstring name;
  bool useNamedMaterial = true;
  bool posted = false;
  bool taken = false;
};

// Built on first use, so it is ready whatever the order in which static objects are set up.
RequestRecord& record() {
  static RequestRecord instance;
  return instance;
}

// The pointer to member picks the flag, so the three flag properties share one locked read.
HRESULT readFlag(bool RequestRecord::*flag, VARIANT_BOOL* out) {
  if (out == nullptr) return E_POINTER;
  std::lock_guard lock(record().mutex);
  *out = record().*flag ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT writeFlag(bool RequestRecord::*flag, VARIANT_BOOL value) {
  std::lock_guard lock(record().mutex);
  // Any value but VARIANT_FALSE counts as set: a caller's 1 is stored as true and read back as
  // VARIANT_TRUE, which is -1.
  record().*flag = value != VARIANT_FALSE;
  return S_OK;
}

class MaterialTool : public RefCounted<INyMaterialTool> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IUnknown::iid, INyMaterialTool::iid});
  }
  // The string handed out is a fresh copy made under the lock; the caller frees it.
  HRESULT get_Name(BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    std::lock_guard lock(record().mutex);
    *name = SysAllocString(record().name.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT put_Name(BSTR name) override {
    std::lock_guard lock(record().mutex);
    // A null BSTR stands for the empty string in COM, and a std::wstring must not be assigned a
    // null pointer.
    record().name = name != nullptr ? name : L"";
    return S_OK;
  }
  HRESULT get_UseNamedMaterial(VARIANT_BOOL* use) override {
    return readFlag(&RequestRecord::useNamedMaterial, use);
  }
  HRESULT put_UseNamedMaterial(VARIANT_BOOL use) override {
    return writeFlag(&RequestRecord::useNamedMaterial, use);
  }
  HRESULT get_RequestPosted(VARIANT_BOOL* posted) override {
    return readFlag(&RequestRecord::posted, posted);
  }
  HRESULT put_RequestPosted(VARIANT_BOOL posted) override {
    return writeFlag(&RequestRecord::posted, posted);
  }
  HRESULT get_RequestTaken(VARIANT_BOOL* taken) override { return readFlag(&RequestRecord::taken, taken); }
  HRESULT put_RequestTaken(VARIANT_BOOL taken) override { return writeFlag(&RequestRecord::taken, taken); }
};

HRESULT createMaterialTool(REFIID iid, void** object) {
  auto* tool = new MaterialTool();
  // The factory's own reference spans QueryInterface and is dropped afterwards, so on success the
  // object lives on the reference given to the caller.
  tool->AddRef();
  const HRESULT hr = tool->QueryInterface(iid, object);
  tool->Release();
  return hr;
}

// Registered when the host library loads.
[[maybe_unused]] const bool registered = (registerComClass(CLSID_NyMaterialTool, createMaterialTool), true);

}  // namespace

void resetMaterialToolRequest() {
  // Held across all four writes, so no getter runs in the middle of a reset. The mutex is not
  // recursive: code holding it must not call the tool's properties.
  std::lock_guard lock(record().mutex);
  record().name.clear();
  record().useNamedMaterial = true;
  record().posted = false;
  record().taken = false;
}

}  // namespace Korb
