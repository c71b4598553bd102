#include "host/mtl/material_browser_model.h"

#include <algorithm>

#include "host/mtl/torvlib_file.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Torvelin::MaterialUI {

namespace {

struct CommandRow {
  int id;
  const wchar_t* text;
  bool inSceneMenu;  // in the menu of a drawing material
  bool libraryMenu;  // in the menu of a library material
};

// The browser's own commands; those of a menu appear there in this order.
constexpr CommandRow kCommands[] = {
    {kSelectObjects, L"Select Objects Applied To", true, false},
    {kEditMaterial, L"Edit", true, true},
    {kAddToDrawing, L"Add to Drawing", false, true},
    {kAssignToSelection, L"Assign to Selection", true, true},
    {kDuplicate, L"Duplicate", true, false},
    {kRename, L"Rename", true, false},
    {kDelete, L"Delete", true, false},
    {kCloseMenus, L"Close Menus", false, false},
    {kPurgeUnused, L"Purge All Unused", false, false},
    {kBrowseForLibrary, L"Browse for Library", false, false},
    {kCreateLibrary, L"Create New Library", false, false},
    {kInSceneHeader, L"Document Materials", false, false},
};

class ListSink final : public InSceneMaterialsSink {
 public:
  explicit ListSink(std::vector<InSceneEntry>& list) : list_(list) {}
  void AddMaterial(IAssetInstance* asset, const std::wstring& key) override {
    if (asset != nullptr) {
      list_.push_back({asset, key});
    }
  }

 private:
  std::vector<InSceneEntry>& list_;
};

// The items of a library file the browser reads itself (the favourites, the libraries added).
std::vector<BrowserItem> fileItems(const std::wstring& path, std::wstring& name, std::wstring& error) {
  Korb::Mtl::TorvlibContent content;
  if (!Korb::Mtl::readTorvlib(Korb::nativePath(path), content, error)) {
    return {};
  }
  name = content.name;
  std::vector<BrowserItem> items;
  for (const auto& asset : content.assets) {
    items.push_back({path, content.name, asset->id(), asset->name(), asset->category()});
  }
  return items;
}

}  // namespace

MaterialBrowserModel::MaterialBrowserModel(MaterialBrowser& browser, bool showInScene)
    : inSceneShown(showInScene), browser_(browser) {
  for (const CommandRow& row : kCommands) {
    commands_[row.id] = std::make_unique<Command>(row.id, row.text);
  }
  commands_[kPurgeUnused]->SetVisible(false);
}

MaterialBrowserModel::~MaterialBrowserModel() = default;

const BrowserItem* MaterialBrowserModel::intern(const BrowserItem& item) const {
  auto& kept = items_[item.libraryPath + L"#" + item.assetId];
  if (!kept) {
    kept = std::make_unique<BrowserItem>(item);
  } else {
    *kept = item;
  }
  return kept.get();
}

std::vector<BrowserLibrary> MaterialBrowserModel::libraries() const {
  std::vector<BrowserLibrary> tree;
  if (auto* manager = torvelin::platform::assets::GetIAssetLibraryManager()) {
    for (const auto& registered : manager->registeredLibraries()) {
      if (registered.kind != torvelin::platform::assets::kMaterialLibraryFileKind) {
        continue;
      }
      BrowserLibrary library{registered.path, L"", false, {}};
      if (const auto* open = manager->library(registered.path)) {
        library.name = open->name();
      }
      for (const BrowserItem& item : manager->browserItems()) {
        if (item.libraryPath == registered.path) {
          library.items.push_back(intern(item));
        }
      }
      tree.push_back(std::move(library));
    }
  }
  std::wstring name;
  std::wstring error;
  if (favoritesUsable) {
    BrowserLibrary favorites{favoritesFile, L"Favorites", true, {}};
    for (const BrowserItem& item : fileItems(favoritesFile, name, error)) {
      favorites.items.push_back(intern(item));
    }
    tree.push_back(std::move(favorites));
  }
  for (const auto& [path, shownName] : added_) {
    BrowserLibrary library{path, shownName, false, {}};
    for (const BrowserItem& item : fileItems(path, name, error)) {
      library.items.push_back(intern(item));
    }
    if (library.name.empty()) {
      library.name = name;
    }
    tree.push_back(std::move(library));
  }
  return tree;
}

const BrowserItem* MaterialBrowserModel::findItem(const std::wstring& library,
                                                  const std::wstring& name) const {
  for (const BrowserLibrary& each : libraries()) {
    if (!Korb::equalsNoCase(each.path, library) && !Korb::equalsNoCase(each.name, library)) {
      continue;
    }
    for (const BrowserItem* item : each.items) {
      if (Korb::equalsNoCase(item->name, name)) {
        return item;
      }
    }
  }
  return nullptr;
}

bool MaterialBrowserModel::addLibrary(const std::wstring& path, const std::wstring& name,
                                      std::wstring& error) {
  for (const BrowserLibrary& each : libraries()) {
    if (Korb::equalsNoCase(each.path, path)) {
      return true;  // shown already
    }
  }
  std::wstring libraryName;
  fileItems(path, libraryName, error);
  if (!error.empty()) {
    return false;
  }
  added_.emplace_back(path, name.empty() ? libraryName : name);
  return true;
}

BrowserContext MaterialBrowserModel::selectionContext() const {
  if (selectedInScene != nullptr) {
    return BrowserContext(BrowserContext::kInSceneMaterial, MaterialInfo{selectedInScene, nullptr});
  }
  if (const BrowserItem* item = selectedItem.empty() ? nullptr : findItem(selectedLibrary, selectedItem)) {
    return BrowserContext(BrowserContext::kLibraryMaterial, MaterialInfo{nullptr, item});
  }
  if (!selectedLibrary.empty()) {
    return BrowserContext(BrowserContext::kLibrary, MaterialInfo{});
  }
  return BrowserContext();
}

void MaterialBrowserModel::refreshInScene() {
  if (!inSceneShown || host == nullptr) {
    return;
  }
  ++inSceneRefreshes;
  std::vector<InSceneEntry> listed;
  ListSink sink(listed);
  const Command* checked = filters.GetCheckedCommand();
  if (!host->EnumerateInSceneMaterials(checked != nullptr ? checked->GetId() : -1, &sink)) {
    return;
  }
  inScene = std::move(listed);
  if (selectedInScene != nullptr && std::none_of(inScene.begin(), inScene.end(), [&](const InSceneEntry& e) {
        return e.asset == selectedInScene;
      })) {
    selectedInScene = nullptr;
  }
}

Command* MaterialBrowserModel::command(int id) const {
  auto it = commands_.find(id);
  return it != commands_.end() ? it->second.get() : nullptr;
}

std::unique_ptr<Menu> MaterialBrowserModel::contextMenu() {
  auto menu = std::make_unique<Menu>();
  BrowserContext context = selectionContext();
  const bool inSceneItem = context.GetType() == BrowserContext::kInSceneMaterial;
  const bool libraryItem = context.GetType() == BrowserContext::kLibraryMaterial;
  for (const CommandRow& row : kCommands) {
    if ((inSceneItem && row.inSceneMenu) || (libraryItem && row.libraryMenu)) {
      menu->addBorrowed(command(row.id));
    }
  }
  if (host != nullptr) {
    host->AddContextMenuItems(menu.get(), &context);
  }
  return menu;
}

std::wstring MaterialBrowserModel::materialName(const MaterialInfo& material) const {
  if (material.asset != nullptr) {
    return material.asset->name();
  }
  return material.item != nullptr ? material.item->name : L"";
}

std::wstring MaterialBrowserModel::selectLibraryItem(const std::wstring& library, const std::wstring& item) {
  const BrowserItem* found = findItem(library, item);
  if (found == nullptr) {
    return L"The browser has no material \"" + item + L"\" in a library \"" + library + L"\".";
  }
  selectedInScene = nullptr;
  selectedLibrary = found->libraryPath;
  selectedItem = found->name;
  if (host != nullptr) {
    host->OnSelectionChanged(MaterialInfo{nullptr, found});
  }
  return L"Selected " + found->name + L" in " + found->libraryName + L".";
}

std::wstring MaterialBrowserModel::selectDrawingMaterial(const std::wstring& name) {
  refreshInScene();
  auto it = std::find_if(inScene.begin(), inScene.end(),
                         [&](const InSceneEntry& e) { return Korb::equalsNoCase(e.asset->name(), name); });
  if (it == inScene.end()) {
    return L"The in-scene list shows no material \"" + name + L"\".";
  }
  selectedInScene = it->asset;
  if (host != nullptr) {
    host->OnSelectionChanged(MaterialInfo{it->asset, nullptr});
  }
  return L"Selected the drawing material " + it->asset->name() + L".";
}

std::wstring MaterialBrowserModel::checkFilter(const std::wstring& filter) {
  for (Command* candidate : filters.GetCommands()) {
    const std::wstring text = candidate->GetText();
    // "Show In Use" is also found as "In Use".
    const auto blank = text.find(L' ');
    const std::wstring shortText = blank != std::wstring::npos ? text.substr(blank + 1) : text;
    if (std::to_wstring(candidate->GetId()) != filter && !Korb::equalsNoCase(text, filter) &&
        !Korb::equalsNoCase(shortText, filter)) {
      continue;
    }
    candidate->SetChecked(true);
    if (host != nullptr) {
      BrowserContext context;
      host->ExecuteCommand(candidate, &context);
    }
    return L"Filter: " + text + L".";
  }
  return L"The browser has no filter \"" + filter + L"\".";
}

std::wstring MaterialBrowserModel::runCommand(const std::wstring& line) {
  const std::wstring wanted = Korb::trimmed(line);
  std::unique_ptr<Menu> menu = contextMenu();
  std::vector<Command*> candidates;
  for (Command* item : menu->items()) {
    if (item != nullptr) {
      candidates.push_back(item);
    }
  }
  for (int id : {kPurgeUnused, kBrowseForLibrary, kCreateLibrary}) {
    candidates.push_back(command(id));
  }
  for (Command* candidate : candidates) {
    const std::wstring text = candidate->GetText();
    if (Korb::startsWithNoCase(text, wanted) && !wanted.empty()) {
      return run(candidate, selectionContext(), L"");
    }
    if (Korb::startsWithNoCase(wanted, text + L" ")) {
      return run(candidate, selectionContext(), Korb::trimmed(wanted.substr(text.size())));
    }
  }
  return L"The browser offers no command \"" + wanted + L"\" here.";
}

std::wstring MaterialBrowserModel::run(Command* command, const BrowserContext& context,
                                       const std::wstring& argument) {
  if (!command->IsVisible()) {
    return command->GetText() + L" is not shown.";
  }
  command->SetEnabled(true);
  BrowserContext asked = context;
  if (host != nullptr) {
    host->UpdateCommandState(command, &asked);
  }
  if (!command->IsEnabled()) {
    return command->GetText() + L" is not available for " + materialName(context.GetMaterial()) + L".";
  }
  if (host != nullptr && host->ExecuteCommand(command, &asked)) {
    refreshInScene();
    return command->GetText() + L": done.";
  }
  std::wstring outcome = runOwn(command->GetId(), context, argument);
  refreshInScene();
  return outcome;
}

std::wstring MaterialBrowserModel::runOwn(int id, const BrowserContext& context,
                                          const std::wstring& argument) {
  const MaterialInfo material = context.GetMaterial();
  const std::wstring name = materialName(material);
  if (host == nullptr) {
    return L"The browser has no host.";
  }
  switch (id) {
    case kAssignToSelection: {
      IAssetInstance* asset = host->AssignToSelection(material);
      return asset != nullptr ? L"Assigned " + asset->name() + L" to the selection."
                              : L"Nothing was assigned.";
    }
    case kAddToDrawing: {
      IAssetInstance* asset = host->AddToDrawing(material.item, false);
      return asset != nullptr ? L"Added " + asset->name() + L" to the drawing." : L"Nothing was added.";
    }
    case kEditMaterial:
      host->EditMaterial(true, material, true);
      return L"Edit " + name + L".";
    case kDuplicate: {
      IAssetInstance* copy = host->DuplicateMaterial(material.asset);
      return copy != nullptr ? L"Duplicated " + name + L" as " + copy->name() + L"."
                             : L"Nothing was duplicated.";
    }
    case kRename:
      if (argument.empty()) {
        return L"Rename needs the new name.";
      }
      return host->RenameMaterial(material.asset, argument) ? L"Renamed " + name + L" to " + argument + L"."
                                                            : L"The material keeps its name " + name + L".";
    case kDelete:
      return host->DeleteMaterial(material.asset) ? L"Deleted " + name + L"."
                                                  : L"The material " + name + L" stays.";
    case kSelectObjects:
      return host->SelectObjects(material.asset) ? L"Selected the objects of " + name + L"."
                                                 : L"No objects were selected.";
    case kBrowseForLibrary:
    case kCreateLibrary: {
      std::wstring path;
      const bool open = id == kBrowseForLibrary;
      if (!host->BrowseForLibrary(open ? L"Open Library" : L"Create Library",
                                  {L"Material Libraries (*.torvlib)"}, 1, 0, path, open) ||
          path.empty()) {
        return L"No library was chosen.";
      }
      if (!open) {
        Korb::Mtl::TorvlibContent content;
        std::filesystem::path file = Korb::nativePath(path);
        content.name = file.stem().wstring();
        std::wstring error;
        if (!Korb::Mtl::writeTorvlib(file, content, error)) {
          return L"The library " + path + L" cannot be made: " + error;
        }
      }
      return browser_.AddLibraryFile(path, L"", true) ? L"The browser shows the library " + path + L"."
                                                      : L"The library was not added.";
    }
    default:
      return L"Nothing happens.";
  }
}

std::wstring MaterialBrowserModel::pressKey(UINT key) {
  keysReceived.push_back(key);
  if ((key == 0x26 || key == 0x28) && !inScene.empty()) {  // up and down move through the in-scene list
    auto it = std::find_if(inScene.begin(), inScene.end(),
                           [&](const InSceneEntry& e) { return e.asset == selectedInScene; });
    std::size_t index = it == inScene.end() ? 0 : static_cast<std::size_t>(it - inScene.begin());
    if (it != inScene.end()) {
      index = key == 0x28 ? std::min(index + 1, inScene.size() - 1) : (index == 0 ? 0 : index - 1);
    }
    selectedInScene = inScene[index].asset;
  }
  return {};
}

std::wstring MaterialBrowserModel::describe() const {
  std::wstring text = L"  Libraries:";
  for (const BrowserLibrary& library : libraries()) {
    text += L"\n    " + library.name + (library.items.empty() ? L" (empty)" : L"");
    for (const BrowserItem* item : library.items) {
      const bool selected = selectedInScene == nullptr && Korb::equalsNoCase(selectedLibrary, library.path) &&
                            Korb::equalsNoCase(selectedItem, item->name);
      text += std::wstring(L"\n      ") + (selected ? L"> " : L"  ") + item->name;
    }
  }
  if (!inSceneShown) {
    return text;
  }
  const Command* header = command(kInSceneHeader);
  text += L"\n  " + header->GetText();
  if (inScene.empty()) {
    text += L"\n    (none)";
  }
  for (const InSceneEntry& entry : inScene) {
    text += std::wstring(L"\n    ") + (entry.asset == selectedInScene ? L"> " : L"  ") + entry.asset->name();
  }
  return text;
}

}  // namespace Torvelin::MaterialUI
