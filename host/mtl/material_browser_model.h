#pragma once
// What the material browser widget holds and shows: its library tree, the selected library and
// item, the in-scene list its host fills, its commands and their context menus, and what a user does
// at it (korb's BROWSER lines and the tests act through these).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"

namespace Torvelin::MaterialUI {

// The browser's own commands.
enum BrowserCommandId : int {
  kAssignToSelection = 1,
  kAddToDrawing = 2,
  kEditMaterial = 3,
  kDuplicate = 4,
  kRename = 5,
  kDelete = 6,
  kSelectObjects = 7,
  kCloseMenus = 18,
  kPurgeUnused = 19,
  kBrowseForLibrary = 101,
  kCreateLibrary = 102,
  kInSceneHeader = 104,
};

struct BrowserLibrary {
  std::wstring path;
  std::wstring name;
  bool favorites = false;
  std::vector<const BrowserItem*> items;
};

struct InSceneEntry {
  IAssetInstance* asset = nullptr;
  std::wstring key;
};

class KORB_API MaterialBrowserModel {
 public:
  MaterialBrowserModel(MaterialBrowser& browser, bool showInScene);
  ~MaterialBrowserModel();

  MaterialBrowserHost* host = nullptr;
  std::wstring favoritesFile;
  bool favoritesUsable = false;
  bool ready = false;
  bool dragging = false;
  bool inSceneShown;
  bool inSceneFilterEnabled = false;
  std::vector<UINT> keysReceived;

  // The tree: the registered material libraries, the favourites, then the libraries added.
  std::vector<BrowserLibrary> libraries() const;
  // The item of the library (path or name) by name; null when there is none.
  const BrowserItem* findItem(const std::wstring& library, const std::wstring& name) const;
  bool addLibrary(const std::wstring& path, const std::wstring& name, std::wstring& error);
  const std::vector<std::pair<std::wstring, std::wstring>>& addedLibraries() const { return added_; }

  // The selection: a library item, or a drawing material of the in-scene list.
  std::wstring selectedLibrary;
  std::wstring selectedItem;
  IAssetInstance* selectedInScene = nullptr;
  BrowserContext selectionContext() const;

  // The in-scene list, filled by the host with the checked filter.
  CommandGroup filters;
  std::vector<InSceneEntry> inScene;
  void refreshInScene();
  int inSceneRefreshes = 0;

  Command* command(int id) const;
  // The context menu for the selection: the browser's commands for its kind, then the host's.
  std::unique_ptr<Menu> contextMenu();

  // What a user does; each answers what a user sees happen (one line or more).
  std::wstring selectLibraryItem(const std::wstring& library, const std::wstring& item);
  std::wstring selectDrawingMaterial(const std::wstring& name);
  std::wstring checkFilter(const std::wstring& filter);
  // A command of the context menu or of the browser by its text; the rest of the line is its
  // argument (a new name for Rename).
  std::wstring runCommand(const std::wstring& line);
  std::wstring pressKey(UINT key);
  std::wstring describe() const;

  const BrowserItem* intern(const BrowserItem& item) const;

 private:
  std::wstring run(Command* command, const BrowserContext& context, const std::wstring& argument);
  std::wstring runOwn(int id, const BrowserContext& context, const std::wstring& argument);
  std::wstring materialName(const MaterialInfo& material) const;

  MaterialBrowser& browser_;
  std::map<int, std::unique_ptr<Command>> commands_;
  std::vector<std::pair<std::wstring, std::wstring>> added_;  // path, name
  mutable std::map<std::wstring, std::unique_ptr<BrowserItem>> items_;
};

// The live browsers, oldest first (korb finds the one on the screen).
KORB_API std::vector<MaterialBrowser*> liveMaterialBrowsers();

}  // namespace Torvelin::MaterialUI

namespace Korb {

// The host command BROWSER: one line of what a user does at the material browser on the screen
// ("library L > M", "drawing M", "filter F", "run COMMAND [ARGUMENT]", "key K", "list"), and what
// the user then sees.
KORB_API void materialBrowserCommand();
// The host command EDITOR: one line of what a user does at the material editor on the screen
// ("set PROPERTY = VALUE", "tab T", "name N", "description D", "texture PROPERTY", "map FILE",
// "scale W,H", "list").
KORB_API void materialEditorCommand();

}  // namespace Korb
