#pragma once
// The host's tool catalog: tool palettes and their tools (name, description, ids, images and tool
// data), the catalog manager that holds the palettes, and the tool palette window with its active
// palette, its view and the scheme it shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/com/guid.h"
#include "hostapi/com/hresult.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

struct IXMLDOMDocument;

// A tool's picture: 32-bit pixels, top row first, blue green red alpha.
class KORB_API NyTcImage {
 public:
  // Takes the pixels of a 32-bit bitmap; false (the image stays as it was) for any other handle.
  bool Load(HBITMAP bitmap);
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

// A tool's pictures, one a size. Option bit 2: the pictures are the user's and are not made anew.
class KORB_API NyTcImageList {
 public:
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  const NyTcImage* GetImage(int index) const;
  // The image of the size (width) or null.
  const NyTcImage* GetImageOfSize(int size) const;
  // false for an index outside the list.
  bool SetImage(int index, const NyTcImage& image);
  int AddImage(const NyTcImage& image);
  unsigned GetOption() const { return option_; }
  void SetOption(unsigned option) { option_ = option; }

 private:
  std::vector<NyTcImage> images_;
  unsigned option_ = 0;
};

enum NyTcItemType : int { kNyTcTool = 1, kNyTcPalette = 2 };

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

 protected:
  NyTcCatalogItem();

 private:
  friend class NyTcPalette;
  std::wstring name_;
  std::wstring description_;
  GUID id_{};
  NyTcCatalogItem* parent_ = nullptr;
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

// A palette: its tools in order, and whether the user may add to it.
class KORB_API NyTcPalette : public NyTcCatalogItem {
 public:
  NyTcItemType GetType() const override { return kNyTcPalette; }
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Takes the item; false (the item is not taken) for null or an item that has a parent already.
  bool AddChild(NyTcCatalogItem* item);
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  NyTcCatalogItem* GetChild(int index) const;

 private:
  std::vector<std::unique_ptr<NyTcCatalogItem>> children_;
  bool readOnly_ = false;
};

// The catalogs of the host: its tool palettes.
class KORB_API NyTcManager {
 public:
  NyTcPalette* AddPalette(std::wstring name);
  // Takes a palette made elsewhere (one read back from its file); null for null.
  NyTcPalette* takePalette(std::unique_ptr<NyTcPalette> palette);
  const std::vector<std::unique_ptr<NyTcPalette>>& palettes() const { return palettes_; }
  void clear() { palettes_.clear(); }

 private:
  std::vector<std::unique_ptr<NyTcPalette>> palettes_;
};

KORB_API NyTcManager* NyTcGetManager();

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

// The stock tool id of material tools.
inline constexpr GUID kNyTcMaterialStockToolId{
    0xE04B3676, 0xCBB7, 0x454C, {0x9C, 0xDB, 0xA5, 0x5A, 0xCA, 0x81, 0xC4, 0x1F}};
// The name of the tool palette service and the function it offers to show a scheme:
// int NyTpShowScheme(const wchar_t* scheme, int show), 1 when shown or hidden.
inline constexpr const wchar_t* kNyToolPaletteServiceName = L"KorbToolPalette";
using NyTpShowSchemeFunction = int (*)(const wchar_t* scheme, int show);
