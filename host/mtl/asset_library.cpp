/*
 * Keeps asset libraries in memory and answers lookups for their assets, textures and folders. The
 * manager holds registered_ and open_ as parallel lists, where one index means one library, and
 * each library is opened under a shared lock on its file. Creating or replacing an asset changes
 * only memory and notes its id in unstored_; storeLibrary later writes the noted assets to the
 * file. Observers are told after a library has been added or taken out, from a copy of their list.
 */
#include "hostapi/mtl/asset_library.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "host/mtl/library_file_lock.h"
#include "host/mtl/torvlib_file.h"
#include "host/testkit/failures.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace torvelin::platform::assets {

namespace {

// Works one character at a time by the current C locale, so the length stays the same.
std::wstring lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Accepts both separators: "a/b\Wood.jpg" gives "Wood.jpg", and a path that ends in a separator
// gives empty text.
std::wstring baseName(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring lowerBaseName(const std::wstring& fileName) {
  return lower(baseName(fileName));
}

// Host paths name one file whatever their separators and case.
std::wstring pathKey(const std::wstring& hostPath) {
  std::wstring key = lower(hostPath);
  std::replace(key.begin(), key.end(), L'/', L'\\');
  return key;
}

// Keeps the last separator, so a file name can be appended directly; a bare file name gives empty
// text.
std::wstring folderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

}  // namespace

AssetLibrary::~AssetLibrary() = default;

// Ids are compared exactly, case included, unlike the names in findAssetByName.
IAssetInstance* AssetLibrary::findAsset(const std::wstring& id) const {
  for (const auto& asset : assets_) {
    if (asset->id() == id) return asset.get();
  }
  return nullptr;
}

// Compares with what name() gives, fallback included, so an asset without a name in this language
// can be found by its English one. The first match in library order wins.
IAssetInstance* AssetLibrary::findAssetByName(const std::wstring& name, const std::wstring& language) const {
  const std::wstring wanted = lower(name);
  for (const auto& asset : assets_) {
    if (lower(asset->name(language)) == wanted) return asset.get();
  }
  return nullptr;
}

IAssetInstance* AssetLibrary::findAssetByDefinitionId(const std::wstring& definitionId) const {
  for (const auto& asset : assets_) {
    if (asset->definition() != nullptr && asset->definition()->id == definitionId) return asset.get();
  }
  return nullptr;
}

IAssetInstance* AssetLibrary::createAssetFromDefinition(const AssetDefinition& definition,
                                                        const std::wstring& id) {
  // The id must be free both as an asset id and as a definition id, because the new asset uses it
  // for both.
  if (!writable_ || id.empty() || findAsset(id) != nullptr || findAssetByDefinitionId(id) != nullptr ||
      Korb::Testkit::shouldFail(L"createAssetFromDefinition")) {
    return nullptr;
  }
  auto asset = std::make_unique<IAssetInstance>();
  asset->setId(id);
  // Only the number comes from the definition passed in; its id is replaced by the new asset's.
  asset->setDefinition(AssetDefinition{id, definition.number});
  asset->setLibraryFile(path_);
  assets_.push_back(std::move(asset));
  unstored_.insert(id);
  // The library keeps ownership. Adding more assets does not move this one, but setAsset destroys
  // it when it replaces it.
  return assets_.back().get();
}

std::unique_ptr<IAssetInstance> AssetLibrary::getEditable(const IAssetInstance* asset) const {
  // Looks for the address, not the id, so a clone or an asset of another library gives null.
  const bool own =
      std::any_of(assets_.begin(), assets_.end(), [&](const auto& a) { return a.get() == asset; });
  // The caller owns the clone, and edits to it reach the library only through setAsset.
  return own ? asset->clone() : nullptr;
}

bool AssetLibrary::setAsset(const IAssetInstance& editable, int number) {
  // A library that takes no changes, an unknown id and an asset without a definition all end as a
  // null definition, which the test below refuses.
  IAssetInstance* kept = writable_ ? findAsset(editable.id()) : nullptr;
  const AssetDefinition* definition = kept != nullptr ? kept->definition() : nullptr;
  // The number has to grow: with the kept asset at 3, a 3 is refused and a 4 is taken.
  if (definition == nullptr || number <= definition->number) return false;
  const AssetDefinition renewed{definition->id, number};
  auto replacement = editable.clone();
  replacement->setDefinition(renewed);
  replacement->setLibraryFile(path_);
  for (auto& asset : assets_) {
    // The replacement takes the same place in the list. The old asset is destroyed here, so a
    // pointer to it must be fetched again.
    if (asset.get() == kept) asset = std::move(replacement);
  }
  unstored_.insert(editable.id());
  return true;
}

// A registered library: its content and the lock that marks the file as in use.
struct IAssetLibraryManager::Open : AssetLibrary {
  Open(const std::wstring& path, Korb::Mtl::TorvlibContent content, Korb::Mtl::LibraryFileLock held,
       bool takesChanges = false)
      : lock(std::move(held)) {
    // These members belong to the base class, so they cannot be set in the initialiser list.
    path_ = path;
    name_ = content.name;
    assets_ = std::move(content.assets);
    writable_ = takesChanges;
    for (const auto& asset : assets_) asset->setLibraryFile(path);
  }
  // The pointers lead into assets_ and hold only until the library changes. An id without an asset
  // is skipped.
  std::vector<const IAssetInstance*> unstoredAssets() const {
    std::vector<const IAssetInstance*> changed;
    for (const std::wstring& id : unstored_) {
      if (const IAssetInstance* asset = findAsset(id)) changed.push_back(asset);
    }
    return changed;
  }
  // Called only after a successful write; after a failed one the ids stay and go out with the next
  // store.
  void stored() { unstored_.clear(); }
  Korb::Mtl::LibraryFileLock lock;
};

IAssetLibraryManager::IAssetLibraryManager() = default;
IAssetLibraryManager::~IAssetLibraryManager() = default;

bool IAssetLibraryManager::isLibraryAvailable(int kind) const {
  return available_.count(kind) != 0;
}

bool IAssetLibraryManager::findTexture(const wchar_t* fileName) const {
  if (fileName == nullptr) return false;
  std::wstring path;
  // A name given to addTexture counts without a file on disk; the texture folder is searched only
  // when the name is not listed.
  return textures_.count(lowerBaseName(fileName)) != 0 || resolveTexture(fileName, path);
}

bool IAssetLibraryManager::registerLibrary(int kind, const std::wstring& path, std::wstring& error) {
  // The lookup goes through pathKey, so "C:/Libs/A" and "c:\libs\a" are the same library.
  if (library(path) != nullptr) {
    error = L"it is registered already";
    return false;
  }
  const std::filesystem::path native = Korb::nativePath(path);
  Korb::Mtl::LibraryFileLock lock;
  std::string lockError;
  std::error_code exists;
  // Tested before the lock is tried, so a missing file gets a message of its own.
  if (!std::filesystem::is_regular_file(native, exists)) {
    error = L"there is no such file";
    return false;
  }
  // Locked before the content is read, so the reading already happens under the lock.
  if (!lock.acquire(native, Korb::Mtl::LibraryFileLock::kShared, lockError)) {
    error = L"it cannot be opened (" + Korb::fromUtf8(lockError) + L")";
    return false;
  }
  Korb::Mtl::TorvlibContent content;
  if (!Korb::Mtl::readTorvlib(native, content, error)) return false;
  // Both lists must grow together, since library() and unregisterLibrary() use one index for both.
  registered_.push_back({kind, path});
  open_.push_back(std::make_unique<Open>(path, std::move(content), std::move(lock)));
  // The lists are complete by now, so an observer can already find the library through the
  // manager.
  const std::vector<IObserver*> observers = observers_;
  for (IObserver* observer : observers) observer->onLibraryRegistered(path);
  return true;
}

bool IAssetLibraryManager::unregisterLibrary(const std::wstring& path) {
  for (std::size_t i = 0; i < registered_.size(); ++i) {
    if (pathKey(registered_[i].path) != pathKey(path)) continue;
    // Copied because the entry is erased before the observers are told. They get the path as it
    // was registered, which may differ from the caller's in case or separators.
    const std::wstring registeredPath = registered_[i].path;
    registered_.erase(registered_.begin() + std::ptrdiff_t(i));
    // This destroys the library and its assets, so pointers to them must not be used afterwards,
    // not even by the observers called below.
    open_.erase(open_.begin() + std::ptrdiff_t(i));
    const std::vector<IObserver*> observers = observers_;
    for (IObserver* observer : observers) observer->onLibraryUnregistered(registeredPath);
    return true;
  }
  return false;
}

AssetLibrary* IAssetLibraryManager::createLibrary(const std::wstring& path, std::wstring& error) {
  const std::filesystem::path native = Korb::nativePath(path);
  std::error_code failed;
  // A registered path is refused even when its file has gone from the disk.
  if (library(path) != nullptr || std::filesystem::exists(native, failed)) {
    error = L"a file of that name is there already";
    return nullptr;
  }
  // A failure to make the folders stays in the error code and is looked at below, where it keeps
  // the write from being tried.
  if (native.has_parent_path()) std::filesystem::create_directories(native.parent_path(), failed);
  Korb::Mtl::TorvlibContent content;
  // The library is named after its file without the extension.
  content.name = Korb::fromUtf8(native.stem().string());
  Korb::Mtl::LibraryFileLock lock;
  std::string lockError;
  if (failed || !Korb::Mtl::writeTorvlib(native, content, error)) {
    if (failed) error = Korb::fromUtf8(failed.message());
    return nullptr;
  }
  // The lock can be taken only now, because the file did not exist before the write.
  if (!lock.acquire(native, Korb::Mtl::LibraryFileLock::kShared, lockError)) {
    error = L"it cannot be opened (" + Korb::fromUtf8(lockError) + L")";
    return nullptr;
  }
  registered_.push_back({kMaterialLibraryFileKind, path});
  // The last argument lets this library take changes; one from registerLibrary keeps the default
  // and is refused by setAsset and storeLibrary.
  open_.push_back(std::make_unique<Open>(path, std::move(content), std::move(lock), true));
  const std::vector<IObserver*> observers = observers_;
  for (IObserver* observer : observers) observer->onLibraryRegistered(path);
  return open_.back().get();
}

bool IAssetLibraryManager::storeLibrary(AssetLibrary* library, std::wstring& error) {
  // The pointer is searched for by address before it is followed, so a null or a library this
  // manager does not hold is refused.
  auto found =
      std::find_if(open_.begin(), open_.end(), [&](const auto& open) { return open.get() == library; });
  if (found == open_.end() || !library->isWritable()) {
    error = L"the library takes no changes";
    return false;
  }
  // The entries of open_ are made as Open in registerLibrary and createLibrary, so the downcast
  // holds.
  auto& open = static_cast<Open&>(**found);
  const std::filesystem::path native = Korb::nativePath(open.path());
  // Only the assets changed since the last store are written, so that a library filled one asset at
  // a time is stored in time linear in its size. SQLite's own write locks need the file free of ours.
  open.lock.release();
  const bool written = Korb::Mtl::updateTorvlibAssets(native, open.unstoredAssets(), error);
  if (written) open.stored();
  std::string lockError;
  // The lock is taken again after a failed write too. Its own failure is reported only when the
  // write succeeded, so the write's error text is kept; the result is then false although the
  // changes are in the file.
  if (!open.lock.acquire(native, Korb::Mtl::LibraryFileLock::kShared, lockError) && written) {
    error = L"it cannot be opened again (" + Korb::fromUtf8(lockError) + L")";
    return false;
  }
  return written;
}

AssetLibrary* IAssetLibraryManager::library(const std::wstring& path) const {
  for (std::size_t i = 0; i < registered_.size(); ++i) {
    if (pathKey(registered_[i].path) == pathKey(path)) return open_[i].get();
  }
  return nullptr;
}

// The first registered library of this kind counts, so the order of registration decides, and the
// next one takes over when it is unregistered.
AssetLibrary* IAssetLibraryManager::systemMaterialLibrary() const {
  for (std::size_t i = 0; i < registered_.size(); ++i) {
    if (registered_[i].kind == kMaterialLibraryFileKind) return open_[i].get();
  }
  return nullptr;
}

void IAssetLibraryManager::setTextureLibraryFolder(const std::wstring& folder) {
  textureFolder_ = folder;
  // resolveTexture appends to the folder directly, so "D:\Tex" is stored as "D:\Tex\". An empty
  // folder stays empty and means that none is set.
  if (!textureFolder_.empty() && textureFolder_.back() != L'\\' && textureFolder_.back() != L'/') {
    textureFolder_ += L'\\';
  }
}

bool IAssetLibraryManager::resolveTexture(const std::wstring& fileName, std::wstring& hostPath) const {
  // Folders in the given name are ignored; only its last part is looked for.
  const std::wstring base = baseName(fileName);
  if (textureFolder_.empty() || base.empty()) return false;
  // Texture names are matched without regard to case, as the host's file search matches them.
  const std::wstring folder = textureFolder_ + L"1\\Mats\\";
  const std::wstring wanted = lower(base);
  std::error_code error;
  // A folder that cannot be opened sets the error code and gives an empty range, so the result is
  // false.
  for (const auto& entry : std::filesystem::directory_iterator(Korb::nativePath(folder), error)) {
    const std::wstring name = Korb::fromUtf8(entry.path().filename().string());
    if (lower(name) == wanted && entry.is_regular_file(error)) {
      // Gives the name as the disk spells it: asking for "WOOD.JPG" may return a path that ends in
      // "Wood.jpg".
      hostPath = folder + name;
      return true;
    }
  }
  return false;
}

bool IAssetLibraryManager::folder(Folder kind, std::wstring& path) const {
  switch (kind) {
    case kLibraryFolder:
      // Without a system library the path is left as it was; the other two cases write it even
      // when it is empty.
      if (const AssetLibrary* system = systemMaterialLibrary()) path = folderOf(system->path());
      return systemMaterialLibrary() != nullptr;
    case kTextureFolder:
      path = textureFolder_;
      return !textureFolder_.empty();
    case kCacheFolder:
      path = cacheFolder_;
      return !cacheFolder_.empty();
  }
  return false;
}

bool IAssetLibraryManager::resolvePath(const std::wstring& name, std::wstring& path) const {
  // A name with a separator is taken as a path already and passed on without a look at the disk.
  if (name.find_first_of(L"\\/") != std::wstring::npos) {
    path = name;
    return true;
  }
  // Registered libraries come before the cache folder when both have a file of this name.
  for (const RegisteredLibrary& entry : registered_) {
    if (lowerBaseName(entry.path) == lower(name)) {
      path = entry.path;
      return true;
    }
  }
  std::filesystem::path found;
  if (cacheFolder_.empty() || name.empty() ||
      !Korb::findFileNoCase(Korb::nativePath(cacheFolder_), name, found)) {
    return false;
  }
  // The cache folder may end in a separator or not. It is known not to be empty here, which back()
  // needs.
  const bool separated = cacheFolder_.back() == L'\\' || cacheFolder_.back() == L'/';
  path = cacheFolder_ + (separated ? L"" : L"\\") + Korb::fromUtf8(found.filename().string());
  return true;
}

void IAssetLibraryManager::addObserver(IObserver* observer) {
  if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void IAssetLibraryManager::removeObserver(IObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Lists the assets by library in order of registration, each under the name that name() picks,
// fallback included.
std::vector<BrowserItem> IAssetLibraryManager::browserItems(const std::wstring& language) const {
  std::vector<BrowserItem> items;
  for (const auto& library : open_) {
    for (const auto& asset : library->assets()) {
      items.push_back(
          {library->path(), library->name(), asset->id(), asset->name(language), asset->category()});
    }
  }
  return items;
}

void IAssetLibraryManager::setLibraryAvailable(int kind, bool available) {
  if (available) {
    available_.insert(kind);
  } else {
    available_.erase(kind);
  }
}

// Stored as a lower-case base name, the form that findTexture looks up, so a folder in front is
// dropped.
void IAssetLibraryManager::addTexture(const std::wstring& baseName) {
  textures_.insert(lowerBaseName(baseName));
}

// Returns the manager to an empty state without telling the observers, which are dropped as well.
// Pointers to its libraries and their assets end here.
void IAssetLibraryManager::clear() {
  available_.clear();
  textures_.clear();
  textureFolder_.clear();
  cacheFolder_.clear();
  registered_.clear();
  open_.clear();
  observers_.clear();
  references_ = 0;
}

IAssetLibraryManager* GetIAssetLibraryManager() {
  // Made on the first call and shared by all later ones, even when that first call returns null,
  // so callers have to check each result.
  static IAssetLibraryManager manager;
  if (Korb::Testkit::shouldFail(L"GetIAssetLibraryManager")) return nullptr;
  return &manager;
}

}  // namespace torvelin::platform::assets

torvelin::platform::assets::AssetLibrary* nydbGetSystemMatLib() {
  const auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  // Null means either that there is no manager or that no material library is registered.
  return manager != nullptr ? manager->systemMaterialLibrary() : nullptr;
}
