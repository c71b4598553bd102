// The catalog's items: tools with their tool data, palettes that own their tools, and the manager
// that holds the palettes.
#include "hostapi/tc/tool_catalog.h"

#include "host/testkit/failures.h"
#include "hostapi/com/co_create.h"
#include "hostapi/msxml/msxml6.h"

NyTcCatalogItem::NyTcCatalogItem() {
  CoCreateGuid(&id_);
}

NyTcCatalogItem::~NyTcCatalogItem() = default;

NyTcTool::NyTcTool() = default;

NyTcTool::~NyTcTool() {
  if (toolData_ != nullptr) toolData_->Release();
}

HRESULT NyTcTool::GetToolData(const IID& iid, void** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  if (iid != IID_IXMLDOMNode && iid != IID_IXMLDOMDocument && iid != IID_IUnknown) return E_NOINTERFACE;
  if (toolData_ == nullptr) {
    if (Korb::Testkit::shouldFail(L"NyTcTool::GetToolData")) return E_FAIL;
    const HRESULT hr = CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IXMLDOMDocument, reinterpret_cast<void**>(&toolData_));
    if (FAILED(hr)) return hr;
  }
  return toolData_->QueryInterface(iid, data);
}

bool NyTcPalette::AddChild(NyTcCatalogItem* item) {
  if (item == nullptr || item->parent_ != nullptr || item == this) return false;
  item->parent_ = this;
  children_.emplace_back(item);
  return true;
}

NyTcCatalogItem* NyTcPalette::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? children_[std::size_t(index)].get() : nullptr;
}

NyTcPalette* NyTcManager::AddPalette(std::wstring name) {
  auto palette = std::make_unique<NyTcPalette>();
  palette->SetName(std::move(name));
  palettes_.push_back(std::move(palette));
  return palettes_.back().get();
}

NyTcPalette* NyTcManager::takePalette(std::unique_ptr<NyTcPalette> palette) {
  if (palette == nullptr) return nullptr;
  palettes_.push_back(std::move(palette));
  return palettes_.back().get();
}

NyTcManager* NyTcGetManager() {
  static NyTcManager manager;
  return &manager;
}
