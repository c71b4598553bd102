#pragma once
// The maker's material user-interface library ("RyMaterialUI.dll"): the manager the module sets up,
// the widgets it hosts (the browser, the appearance, information and texture editors, with their
// commands and menus) and the two host interfaces the module implements. The manager is built here;
// the widgets are declared as the module calls them and behave with the palettes that host them.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/win/types.h"

namespace torvelin::platform::assets {
class IAssetLibraryManager;
struct BrowserItem;
}  // namespace torvelin::platform::assets

namespace VKT::Devices {
class AVirtualDevice;
}

namespace Torvelin::MaterialUI {

using torvelin::platform::assets::BrowserItem;
using torvelin::platform::assets::IAssetInstance;

// A material as the library names it: its asset (null while it exists only in a library) and its
// browser item, in this order.
struct MaterialInfo {
  IAssetInstance* asset = nullptr;
  const BrowserItem* item = nullptr;
  bool empty() const { return asset == nullptr && item == nullptr; }
};

// What the library was told, as a test reads it.
struct DistanceUnits {
  int type = 0;
  int symbol = 0;
  int precision = 0;
  int format = 0;
  bool flag = false;
};

class KORB_API MaterialUIManager {
 public:
  // Makes the one manager over the asset library manager (null: refused) and the device (may be null).
  static bool Initialize(torvelin::platform::assets::IAssetLibraryManager* assets,
                         VKT::Devices::AVirtualDevice* device);
  static void Uninitialize();
  // Null before Initialize and after Uninitialize.
  static MaterialUIManager* Instance();

  void SetThumbnailRenderer(int renderer, bool immediate);
  void UseBackupLibrary(bool use);
  void EnableLibraryCaching(bool enable, const std::wstring& folder);
  void SetDistanceUnits(int type, int symbol, int precision, int format, bool flag);
  void SetAngleUnits(int type, int unitCode, int precision, int format, bool flag);
  std::wstring GetCurrentTheme() const { return theme_; }
  void SetCurrentTheme(const std::wstring& theme);
  VKT::Devices::AVirtualDevice* GetVirtualDevice() const { return device_.get(); }
  // The manager owns the device from then on.
  void SetVirtualDevice(VKT::Devices::AVirtualDevice* device);
  bool CanYieldFocus() const { return true; }
  // A new asset with the source's content; the caller owns it. Null for no source.
  IAssetInstance* DeepClone(const IAssetInstance* asset) const;
  // The destination takes every property of the source (appearance, category, description,
  // thumbnail); its id, names, definition and indexed names stay its own. False for a null one.
  static bool CopyProperties(IAssetInstance* destination, const IAssetInstance* source);

  // What it holds.
  torvelin::platform::assets::IAssetLibraryManager* assetLibraryManager() const { return assets_; }
  int thumbnailRenderer() const { return thumbnailRenderer_; }
  bool thumbnailsImmediate() const { return thumbnailsImmediate_; }
  bool backupLibraryUsed() const { return backupLibrary_; }
  bool libraryCachingEnabled() const { return caching_; }
  const std::wstring& libraryCacheFolder() const { return cacheFolder_; }
  const DistanceUnits& distanceUnits() const { return distance_; }
  // The angle units as last set: type, unit code (in `symbol`), precision, format and flag.
  const DistanceUnits& angleUnits() const { return angle_; }
  int themeChanges() const { return themeChanges_; }

  ~MaterialUIManager();

 private:
  MaterialUIManager(torvelin::platform::assets::IAssetLibraryManager* assets,
                    VKT::Devices::AVirtualDevice* device);

  torvelin::platform::assets::IAssetLibraryManager* assets_;
  std::unique_ptr<VKT::Devices::AVirtualDevice> device_;
  int thumbnailRenderer_ = 0;
  bool thumbnailsImmediate_ = true;
  bool backupLibrary_ = true;
  bool caching_ = false;
  std::wstring cacheFolder_;
  DistanceUnits distance_;
  DistanceUnits angle_;
  std::wstring theme_ = L"Light";
  int themeChanges_ = 0;
};

class MaterialBrowserHost;
class MaterialEditorHost;

// What the browser's in-scene list is filled through: one call a material, with a key that tells
// the materials apart.
class InSceneMaterialsSink {
 public:
  virtual void AddMaterial(IAssetInstance* asset, const std::wstring& key) = 0;

 protected:
  ~InSceneMaterialsSink() = default;
};

// The library's commands, their groups and menus, and what the browser says a command is applied to.
// A command made by the host (Create) is the host's until it adds it to a group or a menu, which then
// holds it; Release deletes one the host still holds.
class KORB_API Command {
 public:
  static Command* Create(int id, const std::wstring& text);
  void Release();
  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  std::wstring GetText() const { return text_; }
  void SetText(const std::wstring& text) { text_ = text; }
  bool IsCheckable() const { return checkable_; }
  void SetCheckable(bool checkable) { checkable_ = checkable; }
  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked);
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Runs what the command is wired to (the browser's own commands: their action).
  void Activate();
  int activations() const { return activations_; }

  // Used by the library.
  Command(int id, std::wstring text) : id_(id), text_(std::move(text)) {}
  void setGroup(class CommandGroup* group) { group_ = group; }
  void setAction(void (*action)(void* owner, Command* command), void* owner) {
    action_ = action;
    owner_ = owner;
  }

 private:
  int id_;
  std::wstring text_;
  bool checkable_ = false;
  bool checked_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  int activations_ = 0;
  class CommandGroup* group_ = nullptr;
  void (*action_)(void*, Command*) = nullptr;
  void* owner_ = nullptr;
};

// Commands of which one is checked at a time (checking one clears the others).
class KORB_API CommandGroup {
 public:
  ~CommandGroup();
  std::vector<Command*> GetCommands() const { return commands_; }
  void AddCommand(Command* command);
  // Gives the command back to the caller (who deletes it); false when it is not in the group.
  bool RemoveCommand(Command* command);
  // Null when none is checked.
  Command* GetCheckedCommand() const;
  void uncheckOthers(const Command* checked);

 private:
  std::vector<Command*> commands_;
};

class KORB_API Menu {
 public:
  ~Menu();
  // The menu holds the command from then on.
  void AddCommand(Command* command);
  void AddSeparator();
  // The command of the id; `deep` also looks into the menu's submenus (this menu has none).
  Command* FindCommand(int id, bool deep) const;
  // The items in order; null for a separator.
  const std::vector<Command*>& items() const { return items_; }
  // Used by the library: one of its own commands, which it keeps.
  void addBorrowed(Command* command);

 private:
  std::vector<Command*> items_;
  std::vector<std::unique_ptr<Command>> owned_;
};

// What a command or menu is about: a library (type 1), a drawing material of the in-scene list
// (type 4) or a library material (type 7).
class KORB_API BrowserContext {
 public:
  enum Type : int { kNone = 0, kLibrary = 1, kInSceneMaterial = 4, kLibraryMaterial = 7 };
  BrowserContext() = default;
  BrowserContext(int type, MaterialInfo material) : type_(type), material_(material) {}
  int GetType() const { return type_; }
  MaterialInfo GetMaterial() const { return material_; }

 private:
  int type_ = kNone;
  MaterialInfo material_;
};

// What every widget of the library does as a child of a host window: the widget has a window of its
// own inside the host's, which takes the keys the host forwards.
class KORB_API Widget {
 public:
  void Resize(int width, int height);
  void Show(bool show);
  bool IsVisible() const;
  void SetFocus();
  HWND GetWindowId() const { return window_; }
  // Used by the library when it makes the widget.
  void attachWindow(HWND window) { window_ = window; }

 protected:
  HWND window_ = nullptr;
};

class MaterialBrowserModel;

// The browser: the library tree (the registered libraries, the favourites, the libraries added),
// the items of the selected library, the in-scene list of the drawing's materials that the host fills
// by the checked filter, the commands and context menus that ask the host.
class KORB_API MaterialBrowser : public Widget {
 public:
  static MaterialBrowser* Create(HWND parent) { return Create(parent, false, true); }
  // `floating` and `showInScene` as the host wants the browser laid out.
  static MaterialBrowser* Create(HWND parent, bool floating, bool showInScene);
  ~MaterialBrowser();
  void SetHost(MaterialBrowserHost* host);
  // The favourites library file; one that is missing is made empty, one that is no library is
  // named on the command line and left as it is (the browser goes on without favourites).
  void SetFavoritesLibraryFile(const std::wstring& path);
  // The state as a text the host keeps unchanged; a text that cannot be read leaves the defaults.
  bool LoadState(const std::wstring& state);
  std::wstring SaveState() const;
  void Select(const MaterialInfo& material);
  // Selects a library (by its file path) and an item of it (by name); three empty texts select the
  // default: the first library's first item. `inScene` names a drawing material instead.
  void Select(const std::wstring& library, const std::wstring& item, const std::wstring& inScene);
  std::wstring GetSelectedLibraryFile() const;
  // False when nothing is selected; the item is empty when only a library is.
  bool GetSelectedLibraryFileAndItem(std::wstring& library, std::wstring& item) const;
  bool AddLibraryFile(const std::wstring& path);
  bool AddLibraryFile(const std::wstring& path, const std::wstring& name, bool select);
  CommandGroup* GetInSceneMaterialsViewFilters() const;
  bool IsInSceneMaterialsViewFilterEnabled(int commandId) const;
  bool IsInSceneMaterialsViewFilterEnabled() const;
  void EnableInSceneMaterialsViewFilter(int commandId, bool enable);
  void EnableInSceneMaterialsViewFilter(bool enable);
  void InvalidateInSceneMaterials();
  Command* GetCommandFromId(int commandId) const;
  bool CanYieldFocus() const;
  // A material of a registered library by the library's and the material's names; empty otherwise.
  MaterialInfo FindMaterial(const std::wstring& libraryName, const std::wstring& materialName) const;
  bool IsDragging() const;

  // What the user does and sees (korb and tests).
  MaterialBrowserModel& model() const { return *model_; }

 private:
  MaterialBrowser() = default;
  std::unique_ptr<MaterialBrowserModel> model_;
};

// The appearance, information and texture editors: their host, the material they edit with its
// state (0 editable, 1 converted from a legacy material, 2 saved by a newer version), whether its
// name may be edited, the preview's render types, and their state text.
class KORB_API MaterialEditor : public Widget {
 public:
  MaterialEditor();
  virtual ~MaterialEditor();
  MaterialEditor(const MaterialEditor&) = delete;
  MaterialEditor& operator=(const MaterialEditor&) = delete;
  void SetHost(MaterialEditorHost* host);
  MaterialEditorHost* GetHost() const { return host_; }
  void SetMaterial(const MaterialInfo& material, int state, bool futureData);
  IAssetInstance* GetMaterial() const;
  void ClearMaterial();
  void EnableNameEditing(bool enable);
  virtual bool LoadState(const std::wstring& state);
  virtual std::wstring SaveState() const;

  // What it holds, as a test reads it.
  int materialState() const { return state_; }
  bool futureData() const { return futureData_; }
  bool isNameEditable() const { return nameEditable_; }

 protected:
  MaterialEditorHost* host_ = nullptr;
  IAssetInstance* asset_ = nullptr;
  int state_ = 0;
  bool futureData_ = false;
  bool nameEditable_ = true;
  std::wstring stateText_;
};

// The appearance editor: the material's colour, texture file, opacity, bump and reflectance, each
// edit written to the asset and committed through the host; a rendered preview of two render types.
class KORB_API AppearanceEditor : public MaterialEditor {
 public:
  // The preview's second render type and its render type (quality 1).
  static AppearanceEditor* Create(HWND parent, int secondRenderType, int renderType);
  void GetRenderType(int& renderType, int& quality, int& secondRenderType) const;
  void SetRenderType(int renderType, int quality, int secondRenderType);
  void EnableColorByObject(bool enable) { colorByObject_ = enable; }
  void SetPhotometricScale(double scale) { photometricScale_ = scale; }
  // What the editor shows beside the properties: its preview, the material's name, a button to the
  // material browser and one that makes a new material; all shown by default.
  void ShowMaterialPreview(bool show) { previewShown_ = show; }
  void ShowMaterialName(bool show) { nameShown_ = show; }
  void ShowMaterialBrowserButton(bool show) { browserButtonShown_ = show; }
  void EnableMaterialCreation(bool enable) { creationEnabled_ = enable; }
  bool materialPreviewShown() const { return previewShown_; }
  bool materialNameShown() const { return nameShown_; }
  bool materialBrowserButtonShown() const { return browserButtonShown_; }
  bool materialCreationEnabled() const { return creationEnabled_; }
  ~AppearanceEditor() override;
  // The state text keeps the render types; Load takes them back.
  bool LoadState(const std::wstring& state) override;
  std::wstring SaveState() const override;

  // What a user does: sets a property by name ("Color", "Image", "Opacity", "Bump Image",
  // "Bump Amount", "Reflectance") from its text; false with a reason, the old value kept.
  bool SetProperty(const std::wstring& property, const std::wstring& value, std::wstring& error);
  std::wstring GetProperty(const std::wstring& property) const;
  static const std::vector<std::wstring>& PropertyNames();
  // The user's requests, through the host: a colour picked for the diffuse colour, a file for the
  // image, the texture editor on a map property, a duplicate.
  bool PickColor();
  bool BrowseForImage();
  bool EditTexture(const std::wstring& property);
  MaterialInfo Duplicate();
  // The map property the texture editor was last opened on.
  const std::wstring& editedTexture() const { return editedTexture_; }

  bool colorByObject() const { return colorByObject_; }
  double photometricScale() const { return photometricScale_; }

 private:
  friend class TextureEditor;
  bool commit(const torvelin::platform::assets::Appearance& changed);

  int renderType_ = 4;
  int quality_ = 1;
  int secondRenderType_ = 4;
  bool colorByObject_ = false;
  double photometricScale_ = 1.0;
  bool previewShown_ = true;
  bool nameShown_ = true;
  bool browserButtonShown_ = true;
  bool creationEnabled_ = true;
  std::wstring editedTexture_;
};

// The information editor: the name and description, written to the asset (whose observers hear it).
class KORB_API InformationEditor : public MaterialEditor {
 public:
  static InformationEditor* Create(HWND parent);
  // False when there is no material or its name may not be edited.
  bool TypeName(const std::wstring& name);
  bool TypeDescription(const std::wstring& description);
};

// The texture editor: the map of one property of an appearance editor's material, its file, scale
// and offset.
class KORB_API TextureEditor : public MaterialEditor {
 public:
  static TextureEditor* Create(HWND parent);
  void ShowDoneButton(bool show) { doneShown_ = show; }
  void ShowHelpButton(bool show) { helpShown_ = show; }
  void AllowResizePreview(bool width, bool height) {
    resizeWidth_ = width;
    resizeHeight_ = height;
  }
  // The property whose map is edited ("" for none): the one an appearance editor last opened.
  std::wstring GetCurrentTextureAttribute() const;
  // What a user does: a new map file, scale or offset; false with a reason, nothing changed.
  bool SetMapFile(const std::wstring& file, std::wstring& error);
  bool SetScale(double width, double height, std::wstring& error);

  bool doneShown() const { return doneShown_; }
  bool helpShown() const { return helpShown_; }
  bool previewResizable() const { return resizeWidth_ && resizeHeight_; }

 private:
  bool doneShown_ = true;
  bool helpShown_ = true;
  bool resizeWidth_ = true;
  bool resizeHeight_ = true;
};

// The live editors, oldest first (korb finds those on the screen).
KORB_API std::vector<MaterialEditor*> liveMaterialEditors();

// The browser's host, implemented by the module. 32 operations and, as the library declares it, no
// virtual destructor: the library never deletes a host through it.
class MaterialBrowserHost {
 public:
  virtual void OnBrowserReady() = 0;                                                            // 0
  virtual bool EnumerateInSceneMaterials(int filterCommandId, InSceneMaterialsSink* sink) = 0;  // 1
  virtual bool UpdateCommandState(Command* command, BrowserContext* context) = 0;               // 2
  virtual bool IsMaterialEditorVisible() = 0;                                                   // 3
  virtual bool IsTextureEditorVisible() = 0;                                                    // 4
  virtual void EditMaterial(bool show, const MaterialInfo& material, bool setMaterial) = 0;     // 5
  virtual IAssetInstance* AddToDrawing(const BrowserItem* item, bool edit) = 0;                 // 6
  virtual IAssetInstance* DuplicateMaterial(IAssetInstance* asset) = 0;                         // 7
  virtual IAssetInstance* DuplicateLibraryMaterial(const BrowserItem* item) = 0;                // 8
  virtual IAssetInstance* AssignToSelection(const MaterialInfo& material) = 0;                  // 9
  virtual void AssignToLayer(const MaterialInfo& material) = 0;                                 // 10
  virtual IAssetInstance* GetDrawingAsset(const MaterialInfo& material) = 0;                    // 11
  virtual bool CanAssign(const MaterialInfo& material) = 0;                                     // 12
  virtual bool CanSelectObjects(const MaterialInfo& material) = 0;                              // 13
  virtual void OnSelectionChanged(const MaterialInfo& material) = 0;                            // 14
  virtual bool SelectObjects(IAssetInstance* asset) = 0;                                        // 15
  virtual bool CanDelete(IAssetInstance* asset) = 0;                                            // 16
  virtual bool CanRename(IAssetInstance* asset) = 0;                                            // 17
  virtual IAssetInstance* GetLibraryAsset(const BrowserItem* item) = 0;                         // 18
  virtual bool DeleteMaterial(IAssetInstance* asset) = 0;                                       // 19
  virtual bool RenameMaterial(IAssetInstance* asset, const std::wstring& newName) = 0;          // 20
  virtual bool AddContextMenuItems(Menu* menu, BrowserContext* context) = 0;                    // 21
  virtual bool ExecuteCommand(Command* command, BrowserContext* context) = 0;                   // 22
  virtual bool BrowseForLibrary(const std::wstring& caption, const std::vector<std::wstring>& filters,
                                int filterCount, int defaultFilter, std::wstring& path,
                                bool openExisting) = 0;          // 23
  virtual void OnLibraryOpened(const std::wstring& path) = 0;    // 24
  virtual void OnLibraryClosed(const std::wstring& path) = 0;    // 25
  virtual void OnLibraryChanged(const std::wstring& path) = 0;   // 26
  virtual bool IsLibraryReadOnly(const std::wstring& path) = 0;  // 27
  virtual void OnDragStarted(const MaterialInfo& material) = 0;  // 28
  virtual void OnDragEnded(const MaterialInfo& material) = 0;    // 29
  virtual void OnThemeChanged() = 0;                             // 30
  virtual void OnBrowserClosed() = 0;                            // 31

 protected:
  ~MaterialBrowserHost() = default;
};

// The editors' host, implemented by the module: 32 operations, the first the virtual destructor, the
// last the library's own tooltip of a customized path.
class KORB_API MaterialEditorHost {
 public:
  virtual ~MaterialEditorHost();  // 0
  virtual bool BrowseForFile(const std::wstring& caption, const std::vector<std::wstring>& filters,
                             int filterCount, int defaultFilter, std::wstring& path) = 0;  // 1
  virtual bool PickColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                         void (*preview)(unsigned char, unsigned char, unsigned char)) = 0;  // 2
  virtual void ShowMaterialBrowser(bool show) = 0;                                           // 3
  virtual void ShowTextureEditor(bool show) = 0;                                             // 4
  virtual void SetTextureEditorWidth(int width) = 0;                                         // 5
  virtual void OnTextureEditorClosed() = 0;                                                  // 6
  virtual bool IsMaterialBrowserVisible() = 0;                                               // 7
  virtual bool ShowTextureEditorHelp() = 0;                                                  // 8
  virtual void ShowHelp() = 0;                                                               // 9
  virtual void CommitAsset(IAssetInstance* asset) = 0;                                       // 10
  virtual void CommitAssetAndRefresh(IAssetInstance* asset) = 0;                             // 11
  virtual void OnEditStarted() = 0;                                                          // 12
  virtual void OnEditEnded() = 0;                                                            // 13
  virtual void OnPreviewRendered() = 0;                                                      // 14
  virtual void OnNameChanged() = 0;                                                          // 15
  virtual void OnDescriptionChanged() = 0;                                                   // 16
  virtual void OnPropertyChanged() = 0;                                                      // 17
  virtual MaterialInfo DuplicateMaterial(IAssetInstance* asset) = 0;                         // 18
  virtual MaterialInfo DuplicateEditedMaterial(IAssetInstance* asset) = 0;                   // 19
  virtual bool RenameMaterial(IAssetInstance* asset, const std::wstring& newName) = 0;       // 20
  virtual bool IsReadOnly() = 0;                                                             // 21
  virtual void OnThemeChanged() = 0;                                                         // 22
  virtual bool ClearConvertedFlag(IAssetInstance* asset, int requestKind) = 0;               // 23
  virtual IAssetInstance* AddToDrawing(const BrowserItem* item, bool edit) = 0;              // 24
  virtual void OnTextureChanged() = 0;                                                       // 25
  virtual bool CanDuplicate() = 0;                                                           // 26
  virtual bool CanShowBrowser() = 0;                                                         // 27
  virtual bool CanAddToDrawing() = 0;                                                        // 28
  virtual IAssetInstance* GetDrawingAsset(const MaterialInfo& material) = 0;                 // 29
  virtual bool IsInSideDatabase() = 0;                                                       // 30
  // The library's own: the path as given.
  virtual std::wstring GetCustomizedPathTooltip(const std::wstring& path);  // 31
};

}  // namespace Torvelin::MaterialUI
