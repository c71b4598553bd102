// The catalog's items: tools with their tool data, the containers that own their children in order,
// the scheme with its two catalog sets, and the manager that holds the scheme.
#include "hostapi/tc/tool_catalog.h"

#include "host/tc/tool_palette_files.h"
#include "host/testkit/failures.h"
#include "hostapi/com/co_create.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/win/text.h"

namespace {

// NyTcScheme gives each of its two catalog sets one catalog, under these names.
constexpr const wchar_t* kToolCatalogName = L"Tool Palettes";
constexpr const wchar_t* kStockToolCatalogName = L"Stock Tools";

// The stock tools this host makes tools from: the material tool only.
void addStockTools(NyTcCatalog& catalog) {
  // The catalog owns the tool once AddChild accepts it, and a new tool has no parent that would
  // make AddChild refuse it.
  auto* material = new NyTcStockTool;
  // Replaces the random id from the constructor with the fixed one that NyTcManager::stockTool
  // looks for.
  material->SetID(kNyTcMaterialStockToolId);
  material->SetName(L"Material");
  material->SetDescription(L"A tool that applies a material");
  catalog.AddChild(material);
}

}  // namespace

NyTcCatalogItem::NyTcCatalogItem() {
  // A new item gets a fresh id; an item that has a known id gets it afterwards through SetID.
  CoCreateGuid(&id_);
}

NyTcCatalogItem::~NyTcCatalogItem() = default;

NyTcCatalogItem* NyTcCatalogItem::GetChild(int /*index*/) const {
  return nullptr;
}

NyTcContainer::~NyTcContainer() = default;

// Takes ownership of the item on success. On false the caller still owns it: a null item, the
// container itself, or an item that already has a parent is refused, since two owners would delete
// it twice.
bool NyTcContainer::AddChild(NyTcCatalogItem* item) {
  if (item == nullptr || item->parent_ != nullptr || item == this) return false;
  item->parent_ = this;
  children_.emplace_back(item);
  return true;
}

NyTcCatalogItem* NyTcContainer::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? children_[std::size_t(index)].get() : nullptr;
}

NyTcTool::NyTcTool() = default;

NyTcTool::~NyTcTool() {
  // Releases the tool's own reference; a caller that still holds one from GetToolData keeps the
  // document alive.
  if (toolData_ != nullptr) toolData_->Release();
}

// Hands out the tool's XML document, created empty on the first request. Later calls return the
// same document, so what one caller writes the next one reads. The caller must release the pointer
// it gets.
HRESULT NyTcTool::GetToolData(const IID& iid, void** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  // Checked before the document is created, so a request for another interface leaves the tool
  // without data.
  if (iid != IID_IXMLDOMNode && iid != IID_IXMLDOMDocument && iid != IID_IUnknown) return E_NOINTERFACE;
  if (toolData_ == nullptr) {
    if (Korb::Testkit::shouldFail(L"NyTcTool::GetToolData")) return E_FAIL;
    const HRESULT hr = CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IXMLDOMDocument, reinterpret_cast<void**>(&toolData_));
    if (FAILED(hr)) return hr;
  }
  // QueryInterface adds a reference for the caller, apart from the one kept in toolData_.
  return toolData_->QueryInterface(iid, data);
}

// Stores the path only; the file is read when LoadLink is called.
NyTcPalette::NyTcPalette(std::filesystem::path file) : file_(std::move(file)) {}

// A file that cannot be read is read once: the user is told once, and the link stays empty.
bool NyTcPalette::LoadLink() {
  if (IsLinkLoaded()) return true;
  if (unreadable_) return false;
  // The reader fills this same palette, so its name and tools are to be had only after a
  // successful load.
  loaded_ = Korb::readToolPaletteFile(file_, *this);
  unreadable_ = !loaded_;
  return loaded_;
}

NyTcCatalog* NyTcCatalogSet::GetCatalog(int index) const {
  return index >= 0 && index < GetCatalogCount() ? catalogs_[std::size_t(index)].get() : nullptr;
}

NyTcCatalog* NyTcCatalogSet::AddCatalog(std::wstring name) {
  // Catalogs are held by pointer, so the address returned here stays good when the set grows.
  catalogs_.push_back(std::make_unique<NyTcCatalog>());
  catalogs_.back()->SetName(std::move(name));
  return catalogs_.back().get();
}

NyTcScheme::NyTcScheme(std::wstring name)
    : name_(std::move(name)),
      tools_(std::make_unique<NyTcCatalogSet>(kNyTcToolCatalogSet)),
      stockTools_(std::make_unique<NyTcCatalogSet>(kNyTcStockToolCatalogSet)) {
  // This catalog must come first in its set: NyTcManager::toolCatalog takes the one at index 0.
  tools_->AddCatalog(kToolCatalogName);
  addStockTools(*stockTools_->AddCatalog(kStockToolCatalogName));
}

// The plain lookup, used by the manager for its own work. GetCatalogSet adds the test failure
// point on top, so a forced failure there does not upset toolCatalog or stockTool.
NyTcCatalogSet* NyTcScheme::catalogSet(int type) const {
  return type == kNyTcToolCatalogSet        ? tools_.get()
         : type == kNyTcStockToolCatalogSet ? stockTools_.get()
                                            : nullptr;
}

NyTcCatalogSet* NyTcScheme::GetCatalogSet(int type) const {
  NyTcCatalogSet* set = catalogSet(type);
  // The type is part of the failure point's name, so a test can fail one set and leave the other
  // working.
  if (set == nullptr || Korb::Testkit::shouldFail(L"NyTcScheme::GetCatalogSet:" + std::to_wstring(type)))
    return nullptr;
  return set;
}

NyTcManager::NyTcManager() {
  clear();
}

NyTcManager::~NyTcManager() = default;

NyTcScheme* NyTcManager::GetScheme(const wchar_t* name) const {
  // There is one scheme, and its name is matched ignoring case; another name or null gives null.
  if (name == nullptr || !Korb::equalsNoCase(name, scheme_->GetName())) return nullptr;
  return Korb::Testkit::shouldFail(L"NyTcManager::GetScheme") ? nullptr : scheme_.get();
}

NyTcCatalog* NyTcManager::toolCatalog() const {
  return scheme_->catalogSet(kNyTcToolCatalogSet)->GetCatalog(0);
}

const NyTcStockTool* NyTcManager::stockTool(const GUID& id) const {
  const NyTcCatalogSet* set = scheme_->catalogSet(kNyTcStockToolCatalogSet);
  for (int c = 0; c < set->GetCatalogCount(); ++c) {
    const NyTcCatalog* catalog = set->GetCatalog(c);
    for (int i = 0; i < catalog->GetChildCount(); ++i) {
      // The cast relies on the stock set holding stock tools alone, as addStockTools fills it.
      if (catalog->GetChild(i)->GetID() == id) return static_cast<const NyTcStockTool*>(catalog->GetChild(i));
    }
  }
  return nullptr;
}

NyTcPalette* NyTcManager::AddPalette(std::wstring name) {
  auto palette = std::make_unique<NyTcPalette>();
  palette->SetName(std::move(name));
  return takePalette(std::move(palette));
}

NyTcPalette* NyTcManager::takePalette(std::unique_ptr<NyTcPalette> palette) {
  NyTcCatalog* catalog = toolCatalog();
  // Ownership is let go only after the catalog has accepted the palette; when it refuses, the
  // unique_ptr still deletes it.
  if (palette == nullptr || !catalog->AddChild(palette.get())) return nullptr;
  return palette.release();
}

// The palettes in catalog order, still owned by the catalog. Links whose files have not been read
// are among them, so call LoadLink before using their contents.
std::vector<NyTcPalette*> NyTcManager::palettes() const {
  std::vector<NyTcPalette*> found;
  const NyTcCatalog* catalog = toolCatalog();
  for (int i = 0; i < catalog->GetChildCount(); ++i) {
    if (catalog->GetChild(i)->GetType() == kNyTcPalette)
      found.push_back(static_cast<NyTcPalette*>(catalog->GetChild(i)));
  }
  return found;
}

void NyTcManager::clear() {
  // The old scheme goes with all its catalogs and items, so pointers taken from the manager before
  // this call must not be used again.
  scheme_ = std::make_unique<NyTcScheme>(kNyTcToolPaletteScheme);
}

NyTcManager* NyTcGetManager() {
  // Made on the first call and kept until the program ends.
  static NyTcManager manager;
  return &manager;
}
