#pragma once
// The host's tool catalog: the scheme "ToolPaletteScheme" with its catalog sets, catalogs, palettes
// (links to their files, loaded on demand), groups, stock tools and tools (name, description, ids,
// images and tool data), and the tool palette window with its active palette, view and image menu.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/com/guid.h"
#include "hostapi/com/hresult.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

struct IXMLDOMDocument;
class CWnd;

// A tool's picture: 32-bit pixels, top row first, blue green red alpha.
class KORB_API NyTcImage {
 public:
  // Takes the pixels of a 32-bit bitmap; false (the image stays as it was) for any other handle.
  bool Load(HBITMAP bitmap);
  // Takes pixels given top row first, blue green red alpha; false (unchanged) for a wrong size.
  bool SetPixels(int width, int height, std::vector<std::uint8_t> bgra);
  // Kept for the catalog's callers; the pixels are already in the one format the catalog keeps.
  int ConvertTo(int format, int option);
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// A tool's pictures, one a size, kept as PNG files beside the tool's palette file.
class KORB_API NyTcImageList {
 public:
  // Option bit 2: the pictures are the user's and are not made anew from the tool's material.
  static constexpr unsigned kUserImages = 2;

  int GetImageCount() const { return static_cast<int>(images_.size()); }
  const NyTcImage* GetImage(int index) const;
  // The image of the size (width) or null.
  const NyTcImage* GetImageOfSize(int size) const;
  // false for an index outside the list.
  bool SetImage(int index, const NyTcImage& image);
  int AddImage(const NyTcImage& image);
  void RemoveAllImages() { images_.clear(); }
  unsigned GetOption() const { return option_; }
  void SetOption(unsigned option) { option_ = option; }

 private:
  std::vector<NyTcImage> images_;
  unsigned option_ = 0;
};

// The kinds of catalog items, as GetType answers them.
enum NyTcItemType : int {
  kNyTcTool = 1,
  kNyTcPalette = 2,
  kNyTcGroup = 4,
  kNyTcCatalog = 8,
  kNyTcStockTool = 16,
};

class KORB_API NyTcCatalogItem {
 public:
  virtual ~NyTcCatalogItem();
  virtual NyTcItemType GetType() const = 0;
  const std::wstring& GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  const std::wstring& GetDescription() const { return description_; }
  void SetDescription(std::wstring description) { description_ = std::move(description); }
  const GUID& GetID() const { return id_; }
  // An item read back from where the catalog keeps it takes its old id again.
  void SetID(const GUID& id) { id_ = id; }
  NyTcCatalogItem* GetParent() const { return parent_; }
  // The children in their order; items that hold none answer 0 and null.
  virtual int GetChildCount() const { return 0; }
  virtual NyTcCatalogItem* GetChild(int index) const;
  // A link stands for items kept elsewhere (a palette for its file) and holds no children until
  // loaded. LoadLink reads them in once: true when the item is loaded (or no link), false when its
  // source cannot be read (then it stays an empty link and is never written).
  virtual bool IsLink() const { return false; }
  virtual bool IsLinkLoaded() const { return true; }
  virtual bool LoadLink() { return true; }

 protected:
  NyTcCatalogItem();

 private:
  friend class NyTcContainer;
  std::wstring name_;
  std::wstring description_;
  GUID id_{};
  NyTcCatalogItem* parent_ = nullptr;
};

// An item that owns children in order: catalogs, palettes and groups.
class KORB_API NyTcContainer : public NyTcCatalogItem {
 public:
  ~NyTcContainer() override;
  // Takes the item; false (the item is not taken) for null, itself, or an item that has a parent.
  bool AddChild(NyTcCatalogItem* item);
  int GetChildCount() const override { return static_cast<int>(children_.size()); }
  NyTcCatalogItem* GetChild(int index) const override;

 private:
  std::vector<std::unique_ptr<NyTcCatalogItem>> children_;
};

// A tool: what it is made from (its stock tool id), its pictures and its tool data, an XML document.
class KORB_API NyTcTool : public NyTcCatalogItem {
 public:
  NyTcTool();
  ~NyTcTool() override;
  NyTcItemType GetType() const override { return kNyTcTool; }
  const GUID& GetStockToolID() const { return stockToolId_; }
  void SetStockToolID(const GUID& id) { stockToolId_ = id; }
  NyTcImageList* GetImageList() { return &images_; }
  // The tool data as the interface asked for (IXMLDOMNode, IXMLDOMDocument); E_NOINTERFACE for
  // any other. The document is made on the first ask; a failure to make it is passed on.
  HRESULT GetToolData(const IID& iid, void** data);

 private:
  GUID stockToolId_{};
  NyTcImageList images_;
  IXMLDOMDocument* toolData_ = nullptr;
};

// A group of tools on a palette, under its own name.
class KORB_API NyTcGroup : public NyTcContainer {
 public:
  NyTcItemType GetType() const override { return kNyTcGroup; }
};

// A palette: its tools and groups in order, and whether the user may change it. A palette read from
// the profile folder is a link to its file until first needed.
class KORB_API NyTcPalette : public NyTcContainer {
 public:
  NyTcPalette() = default;
  // A palette that stands for its file, not read yet.
  explicit NyTcPalette(std::filesystem::path file);
  NyTcItemType GetType() const override { return kNyTcPalette; }
  // A link not read yet, or whose file cannot be read, is read-only, so that nothing writes over its
  // file.
  bool IsReadOnly() const { return readOnly_ || !IsLinkLoaded(); }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool IsLink() const override { return !file_.empty(); }
  bool IsLinkLoaded() const override { return file_.empty() || loaded_; }
  bool LoadLink() override;
  const std::filesystem::path& linkFile() const { return file_; }

 private:
  std::filesystem::path file_;
  bool loaded_ = false;
  bool unreadable_ = false;
  bool readOnly_ = false;
};

// A catalog: palettes (of set 1) or stock tools (of set 4).
class KORB_API NyTcCatalog : public NyTcContainer {
 public:
  NyTcItemType GetType() const override { return kNyTcCatalog; }
};

// What a tool is made from: its id is the stock tool id its tools carry.
class KORB_API NyTcStockTool : public NyTcCatalogItem {
 public:
  NyTcItemType GetType() const override { return kNyTcStockTool; }
};

// The catalog sets of a scheme, by their number.
enum NyTcCatalogSetType : int {
  kNyTcToolCatalogSet = 1,       // the catalogs of the palettes the user sees
  kNyTcStockToolCatalogSet = 4,  // the catalogs of the stock tools that tools are made from
};

// One catalog set: its catalogs in order.
class KORB_API NyTcCatalogSet {
 public:
  explicit NyTcCatalogSet(int type) : type_(type) {}
  int GetType() const { return type_; }
  int GetCatalogCount() const { return static_cast<int>(catalogs_.size()); }
  NyTcCatalog* GetCatalog(int index) const;
  NyTcCatalog* AddCatalog(std::wstring name);

 private:
  int type_;
  std::vector<std::unique_ptr<NyTcCatalog>> catalogs_;
};

// A scheme: the catalog sets one tool palette window shows.
class KORB_API NyTcScheme {
 public:
  explicit NyTcScheme(std::wstring name);
  const std::wstring& GetName() const { return name_; }
  // The set of that number, or null (the testkit can take a set away: "NyTcScheme::GetCatalogSet:N").
  NyTcCatalogSet* GetCatalogSet(int type) const;
  // The same for the host's own use, which no testkit failure takes away.
  NyTcCatalogSet* catalogSet(int type) const;

 private:
  std::wstring name_;
  std::unique_ptr<NyTcCatalogSet> tools_;
  std::unique_ptr<NyTcCatalogSet> stockTools_;
};

// The catalogs of the host: the scheme "ToolPaletteScheme". Its tool catalog set holds one catalog,
// the palettes of the profile folder; its stock tool set holds the stock tools the host knows.
class KORB_API NyTcManager {
 public:
  NyTcManager();
  ~NyTcManager();
  // The scheme of that name (ignoring case), or null (the testkit can take it away:
  // "NyTcManager::GetScheme").
  NyTcScheme* GetScheme(const wchar_t* name) const;
  // The catalog of the profile's palettes (the first catalog of the tool catalog set).
  NyTcCatalog* toolCatalog() const;
  // The stock tool of that id, or null.
  const NyTcStockTool* stockTool(const GUID& id) const;
  // A new empty palette at the end of the tool catalog.
  NyTcPalette* AddPalette(std::wstring name);
  // Takes a palette made elsewhere (a link to its file); null for null.
  NyTcPalette* takePalette(std::unique_ptr<NyTcPalette> palette);
  // The palettes of the tool catalog in their order, links not loaded included.
  std::vector<NyTcPalette*> palettes() const;
  // The palettes and the stock tools as a fresh host has them.
  void clear();

 private:
  std::unique_ptr<NyTcScheme> scheme_;
};

KORB_API NyTcManager* NyTcGetManager();

// The image operations the tool palette window offers for a tool (bits of
// NyTcUiGetSupportedImageOperation).
inline constexpr unsigned kNyTcImageSet = 2;     // the user may give the tool a picture file
inline constexpr unsigned kNyTcImageDelete = 4;  // the tool has the user's picture, which may go

// The tool palette window: the scheme it shows, its active palette, and what its view was told.
class KORB_API NyTcUiManager {
 public:
  // The window, made hidden when first asked for.
  HWND GetToolPaletteWindow();
  // Shows or hides the window with the palettes of the scheme; false for a scheme the host does not
  // know (only "ToolPaletteScheme").
  bool ShowScheme(const wchar_t* scheme, bool show);
  NyTcPalette* GetActivePalette() const { return active_; }
  void SetActivePalette(NyTcPalette* palette) { active_ = palette; }
  // The view draws the palette's tools again (the palette has changed, and the catalog keeps it in
  // the profile folder); scrolls so that the item is seen.
  void UpdateView(NyTcPalette* palette);
  void ScrollToItem(const NyTcCatalogItem* item);
  int viewUpdates() const { return viewUpdates_; }
  const NyTcCatalogItem* scrolledTo() const { return scrolledTo_; }
  void reset();

 private:
  HWND window_ = nullptr;
  NyTcPalette* active_ = nullptr;
  int viewUpdates_ = 0;
  const NyTcCatalogItem* scrolledTo_ = nullptr;
};

// Null when the tool palettes are not there (the testkit can take them away: "NyTcUiGetManager").
KORB_API NyTcUiManager* NyTcUiGetManager();
// The palette the tool palette window shows, or null.
KORB_API NyTcPalette* NyTcUiGetActivePalette();

// The palette (or group's palette) a tool lies on, or null.
KORB_API NyTcPalette* NyTcPaletteOf(const NyTcCatalogItem* item);
// kNyTcImageSet for a tool on a palette the user may change, with kNyTcImageDelete when the tool
// shows the user's picture; 0 for anything else.
KORB_API unsigned NyTcUiGetSupportedImageOperation(NyTcCatalogItem* item);
// Asks for a picture file with the host's file dialog (parent: the asking window, may be null) and
// makes it the tool's picture at 32 and 64 pixels, the user's from now on, kept with its palette.
// 1 when set; 0 when cancelled, refused, or the file is no picture (a message box says which).
KORB_API int NyTcUiPromptAndSetImage(NyTcCatalogItem* item, CWnd* parent);
// Takes the user's picture away (the pictures are made from the tool's material again); 1 when it
// was taken, 0 when the tool had none or may not be changed.
KORB_API int NyTcUiDeleteImage(NyTcCatalogItem* item);

// The stock tool id of material tools.
inline constexpr GUID kNyTcMaterialStockToolId{
    0xE04B3676, 0xCBB7, 0x454C, {0x9C, 0xDB, 0xA5, 0x5A, 0xCA, 0x81, 0xC4, 0x1F}};
// The scheme the host's tool palette window shows.
inline constexpr const wchar_t* kNyTcToolPaletteScheme = L"ToolPaletteScheme";
// The name of the tool palette service and the function it offers to show a scheme:
// int NyTpShowScheme(const wchar_t* scheme, int show), 1 when shown or hidden.
inline constexpr const wchar_t* kNyToolPaletteServiceName = L"KorbToolPalette";
using NyTpShowSchemeFunction = int (*)(const wchar_t* scheme, int show);
