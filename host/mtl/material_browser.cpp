// The material browser widget and its commands, groups and menus. The widget has a window of its own
// inside its host's window; the host's palette forwards navigation keys to it.
#include <algorithm>

#include "host/ed/command_line.h"
#include "host/mfc/window.h"
#include "host/mtl/material_browser_model.h"
#include "host/mtl/torvlib_file.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Torvelin::MaterialUI {

namespace {

std::vector<MaterialBrowser*>& browsers() {
  static auto* live = new std::vector<MaterialBrowser*>;
  return *live;
}

// Navigation keys reach the browser's own window; it moves through the in-scene list with them.
LRESULT browserWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    for (MaterialBrowser* browser : browsers()) {
      if (browser->GetWindowId() == window) {
        browser->model().pressKey(static_cast<UINT>(wParam));
        return 0;
      }
    }
  }
  return Korb::defaultWindowProcedure(window, message, wParam, lParam);
}

void registerBrowserWindowClass() {
  static const bool registered = [] {
    Korb::WindowClass windowClass;
    windowClass.name = L"RyMaterialBrowser";
    windowClass.procedure = &browserWindowProcedure;
    Korb::registerWindowClass(windowClass);
    return true;
  }();
  (void)registered;
}

}  // namespace

std::vector<MaterialBrowser*> liveMaterialBrowsers() {
  return browsers();
}

Command* Command::Create(int id, const std::wstring& text) {
  return new Command(id, text);
}

void Command::Release() {
  delete this;
}

void Command::SetChecked(bool checked) {
  checked_ = checked;
  if (checked && group_ != nullptr) {
    group_->uncheckOthers(this);
  }
}

void Command::Activate() {
  ++activations_;
  if (action_ != nullptr) {
    action_(owner_, this);
  }
}

CommandGroup::~CommandGroup() {
  for (Command* command : commands_) {
    delete command;
  }
}

void CommandGroup::AddCommand(Command* command) {
  if (command == nullptr || std::find(commands_.begin(), commands_.end(), command) != commands_.end()) {
    return;
  }
  command->setGroup(this);
  commands_.push_back(command);
  if (command->IsChecked()) {
    uncheckOthers(command);
  }
}

bool CommandGroup::RemoveCommand(Command* command) {
  auto it = std::find(commands_.begin(), commands_.end(), command);
  if (it == commands_.end()) {
    return false;
  }
  command->setGroup(nullptr);
  commands_.erase(it);
  return true;
}

Command* CommandGroup::GetCheckedCommand() const {
  auto it = std::find_if(commands_.begin(), commands_.end(), [](const Command* c) { return c->IsChecked(); });
  return it != commands_.end() ? *it : nullptr;
}

void CommandGroup::uncheckOthers(const Command* checked) {
  for (Command* command : commands_) {
    if (command != checked) {
      command->SetChecked(false);
    }
  }
}

Menu::~Menu() = default;

void Menu::AddCommand(Command* command) {
  if (command == nullptr) {
    return;
  }
  items_.push_back(command);
  owned_.emplace_back(command);
}

void Menu::AddSeparator() {
  items_.push_back(nullptr);
}

Command* Menu::FindCommand(int id, bool) const {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [id](const Command* c) { return c != nullptr && c->GetId() == id; });
  return it != items_.end() ? *it : nullptr;
}

void Menu::addBorrowed(Command* command) {
  items_.push_back(command);
}

void Widget::Resize(int width, int height) {
  if (IsWindow(window_)) {
    MoveWindow(window_, 0, 0, width, height, TRUE);
  }
}

void Widget::Show(bool show) {
  if (!IsWindow(window_)) {
    return;
  }
  ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
  // A browser shown tells its host it is ready the first time, and lists the drawing's materials.
  for (MaterialBrowser* browser : browsers()) {
    if (browser->GetWindowId() == window_ && show) {
      MaterialBrowserModel& model = browser->model();
      if (!model.ready && model.host != nullptr) {
        model.ready = true;
        model.host->OnBrowserReady();
      }
      model.refreshInScene();
    }
  }
}

bool Widget::IsVisible() const {
  return IsWindow(window_) && IsWindowVisible(window_);
}

void Widget::SetFocus() {
  if (IsWindow(window_)) {
    ::SetFocus(window_);
  }
}

MaterialBrowser* MaterialBrowser::Create(HWND parent, bool, bool showInScene) {
  if (!IsWindow(parent)) {
    return nullptr;
  }
  registerBrowserWindowClass();
  auto* browser = new MaterialBrowser;
  RECT client{};
  GetClientRect(parent, &client);
  browser->window_ = CreateWindowExW(0, L"RyMaterialBrowser", L"", WS_CHILD, 0, 0, client.right,
                                     client.bottom, parent, 0, nullptr, nullptr);
  browser->model_ = std::make_unique<MaterialBrowserModel>(*browser, showInScene);
  browsers().push_back(browser);
  return browser;
}

MaterialBrowser::~MaterialBrowser() {
  std::erase(browsers(), this);
  if (IsWindow(window_)) {
    DestroyWindow(window_);
  }
}

void MaterialBrowser::SetHost(MaterialBrowserHost* host) {
  model_->host = host;
}

void MaterialBrowser::SetFavoritesLibraryFile(const std::wstring& path) {
  model_->favoritesFile = path;
  model_->favoritesUsable = false;
  const std::filesystem::path file = Korb::nativePath(path);
  std::error_code error;
  Korb::Mtl::TorvlibContent content;
  std::wstring reason;
  if (!std::filesystem::exists(file, error)) {
    content.name = L"Favorites";
    model_->favoritesUsable = Korb::Mtl::writeTorvlib(file, content, reason);
  } else {
    model_->favoritesUsable = Korb::Mtl::readTorvlib(file, content, reason);
  }
  if (!model_->favoritesUsable) {
    Korb::CommandLine::instance().print(
        Korb::formatText(L"\nThe favourites library %s cannot be used (%s); the browser goes on without "
                         L"favourites and leaves the file as it is.\n",
                         path.c_str(), reason.c_str()));
  }
}

namespace {

// "view=tree;filter=5002;libraries=path|name|path|name": the fields in any order, each optional.
std::vector<std::pair<std::wstring, std::wstring>> stateFields(const std::wstring& state) {
  std::vector<std::pair<std::wstring, std::wstring>> fields;
  std::size_t start = 0;
  while (start <= state.size()) {
    const auto end = std::min(state.find(L';', start), state.size());
    const std::wstring field = state.substr(start, end - start);
    const auto equals = field.find(L'=');
    if (equals != std::wstring::npos) {
      fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
    }
    start = end + 1;
  }
  return fields;
}

std::vector<std::wstring> splitBars(const std::wstring& text) {
  std::vector<std::wstring> parts(1);
  for (wchar_t c : text) {
    if (c == L'|') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

}  // namespace

bool MaterialBrowser::LoadState(const std::wstring& state) {
  const auto fields = stateFields(state);
  if (fields.empty() || fields.front().first != L"view") {
    return false;  // not a state of this browser: the defaults stay
  }
  for (const auto& [key, value] : fields) {
    if (key == L"filter") {
      for (Command* filter : model_->filters.GetCommands()) {
        if (std::to_wstring(filter->GetId()) == value) {
          filter->SetChecked(true);
        }
      }
    } else if (key == L"libraries") {
      const std::vector<std::wstring> parts = splitBars(value);
      for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::wstring ignored;
        model_->addLibrary(parts[i], parts[i + 1], ignored);
      }
    }
  }
  return true;
}

std::wstring MaterialBrowser::SaveState() const {
  std::wstring state = L"view=tree";
  if (const Command* checked = model_->filters.GetCheckedCommand()) {
    state += L";filter=" + std::to_wstring(checked->GetId());
  }
  if (!model_->addedLibraries().empty()) {
    state += L";libraries=";
    bool first = true;
    for (const auto& [path, name] : model_->addedLibraries()) {
      state += (first ? L"" : L"|") + path + L"|" + name;
      first = false;
    }
  }
  return state;
}

void MaterialBrowser::Select(const MaterialInfo& material) {
  if (material.item != nullptr) {
    Select(material.item->libraryPath, material.item->name, L"");
  } else if (material.asset != nullptr) {
    model_->selectedInScene = material.asset;
    model_->selectedLibrary.clear();
    model_->selectedItem.clear();
  }
}

void MaterialBrowser::Select(const std::wstring& library, const std::wstring& item,
                             const std::wstring& inScene) {
  if (!inScene.empty()) {
    model_->selectDrawingMaterial(inScene);
    return;
  }
  model_->selectedInScene = nullptr;
  const std::vector<BrowserLibrary> tree = model_->libraries();
  if (library.empty() && item.empty()) {
    model_->selectedLibrary = tree.empty() ? L"" : tree.front().path;
    model_->selectedItem =
        tree.empty() || tree.front().items.empty() ? L"" : tree.front().items.front()->name;
    return;
  }
  auto found = std::find_if(tree.begin(), tree.end(), [&](const BrowserLibrary& l) {
    return Korb::equalsNoCase(l.path, library) || Korb::equalsNoCase(l.name, library);
  });
  if (found == tree.end()) {
    return;
  }
  model_->selectedLibrary = found->path;
  model_->selectedItem = model_->findItem(found->path, item) != nullptr ? item : L"";
}

std::wstring MaterialBrowser::GetSelectedLibraryFile() const {
  return model_->selectedLibrary;
}

bool MaterialBrowser::GetSelectedLibraryFileAndItem(std::wstring& library, std::wstring& item) const {
  if (model_->selectedLibrary.empty()) {
    return false;
  }
  library = model_->selectedLibrary;
  item = model_->selectedItem;
  return true;
}

bool MaterialBrowser::AddLibraryFile(const std::wstring& path) {
  return AddLibraryFile(path, L"", false);
}

bool MaterialBrowser::AddLibraryFile(const std::wstring& path, const std::wstring& name, bool select) {
  std::wstring error;
  if (!model_->addLibrary(path, name, error)) {
    Korb::CommandLine::instance().print(Korb::formatText(
        L"\nThe library %s cannot be added to the browser: %s\n", path.c_str(), error.c_str()));
    return false;
  }
  if (select) {
    Select(path, L"", L"");
  }
  return true;
}

CommandGroup* MaterialBrowser::GetInSceneMaterialsViewFilters() const {
  return &model_->filters;
}

bool MaterialBrowser::IsInSceneMaterialsViewFilterEnabled(int) const {
  return model_->inSceneFilterEnabled;
}

bool MaterialBrowser::IsInSceneMaterialsViewFilterEnabled() const {
  return model_->inSceneFilterEnabled;
}

void MaterialBrowser::EnableInSceneMaterialsViewFilter(int, bool enable) {
  model_->inSceneFilterEnabled = enable;
}

void MaterialBrowser::EnableInSceneMaterialsViewFilter(bool enable) {
  model_->inSceneFilterEnabled = enable;
}

void MaterialBrowser::InvalidateInSceneMaterials() {
  model_->refreshInScene();
}

Command* MaterialBrowser::GetCommandFromId(int commandId) const {
  return model_->command(commandId);
}

bool MaterialBrowser::CanYieldFocus() const {
  return !model_->dragging;
}

MaterialInfo MaterialBrowser::FindMaterial(const std::wstring& libraryName,
                                           const std::wstring& materialName) const {
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  if (manager == nullptr) {
    return {};
  }
  for (const BrowserItem& item : manager->browserItems()) {
    if (Korb::equalsNoCase(item.libraryName, libraryName) && Korb::equalsNoCase(item.name, materialName)) {
      return MaterialInfo{nullptr, model_->intern(item)};
    }
  }
  return {};
}

bool MaterialBrowser::IsDragging() const {
  return model_->dragging;
}

}  // namespace Torvelin::MaterialUI
