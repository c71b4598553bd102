/*
 * Answers what the material editor widgets ask of the program around them: file and colour
 * dialogs, showing palettes, help, committing edits and making drawing materials. Requests come in
 * through the two host classes; the helpers at the top do the dialog and sizing work for both,
 * while commits, duplicates and renames are passed on to the material services. The palette's host
 * acts through palette_ and the global materialPalettesCommand, the dialog's host through dialog_.
 * These are tested before use, so a window request without them does nothing or answers false.
 */
#include "materials/material_editor_host.h"

#include "core/dovrane.h"
#include "hostapi/db/cm_color.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/ui/true_color_dialog.h"
#include "materials/material_browser_palette.h"
#include "materials/material_editor_palette.h"
#include "materials/material_library_dialog.h"
#include "materials/material_palettes_command.h"
#include "materials/material_services.h"
#include "materials/material_tool_property_dialog.h"
#include "materials/material_utilities.h"
#include "materials/texture_editor_palette.h"

namespace {

using Preview = void (*)(unsigned char, unsigned char, unsigned char);

// The colour dialog's live callback: what its field names, handed to the library's preview.
void previewPickedColor(void* context, const NyCmColor& color) {
  // The context is the address of pickEditorColor's own parameter, so it is good only while that
  // call is running.
  const auto* preview = static_cast<const Preview*>(context);
  if (preview == nullptr || *preview == nullptr) return;
  unsigned red = 0;
  unsigned green = 0;
  unsigned blue = 0;
  // An index beyond the host's palette has no colour to show.
  if (color.isByACI() && (color.colorIndex() < 0 || color.colorIndex() > 255)) return;
  // A colour without an RGB value leaves the last preview standing.
  if (!colorToRgb(color, red, green, blue)) return;
  (*preview)(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
             static_cast<unsigned char>(blue));
}

// The path is replaced only when the dialog filled in a name, so an empty result keeps the
// caller's path. The answer comes from the dialog's return value, not from whether the path
// changed.
bool browseForFile(const std::wstring& caption, const std::vector<std::wstring>& filters, int filterCount,
                   int defaultFilter, std::wstring& path, const std::wstring& folder) {
  std::wstring chosen;
  const int answer = showMaterialLibraryFileDialog(
      caption, filters, filterCount, static_cast<unsigned>(defaultFilter), chosen, true, folder, false);
  if (!chosen.empty()) path = chosen;
  return answer != 0;
}

// A set can exist without a window, before creation or after destruction, so the handle is tested
// before the window is asked.
bool visible(const CRyUiPaletteSet* set) {
  return set != nullptr && set->GetSafeHwnd() != nullptr && set->IsWindowVisible();
}

}  // namespace

bool pickEditorColor(unsigned char& red, unsigned char& green, unsigned char& blue, Preview preview) {
  NyCmColor color = NyCmColor::fromRGB(red, green, blue);
  const NyCmColor current = color;
  // The callback is passed only when there is a preview to call. The dialog writes the choice into
  // color, while current keeps the starting colour.
  if (!nyedSetColorDialogTrueColorEx(color, false, current, 7,
                                     preview != nullptr ? &previewPickedColor : nullptr, &preview)) {
    return false;
  }
  unsigned r = 0;
  unsigned g = 0;
  unsigned b = 0;
  // The caller's channels are written together and last, so a cancel or a failed conversion leaves
  // all three as they were.
  if (!colorToRgb(color, r, g, b)) return false;
  red = static_cast<unsigned char>(r);
  green = static_cast<unsigned char>(g);
  blue = static_cast<unsigned char>(b);
  return true;
}

BOOL fitPaletteFrameToWidth(CRyUiPaletteSet* set, int width) {
  if (set == nullptr || set->GetSafeHwnd() == nullptr) return FALSE;
  CRect window;
  set->GetWindowRect(&window);
  // A floating set is its own frame in the host; a docked one is laid out by the host's frame.
  if ((window.left == 0 && window.top == 0 && window.right == 0 && window.bottom == 0) ||
      !set->IsFloating()) {
    return FALSE;
  }
  CRect client;
  set->GetClientRect(&client);
  // Window width less client width is the frame's border, which is added to the wanted client
  // width: a window of 316 with a client of 300, asked for 400, becomes 416. The height stays, and
  // SWP_NOMOVE makes the zero position count for nothing.
  return SetWindowPos(set->m_hWnd, nullptr, 0, 0, window.Width() - client.Width() + width, window.Height(),
                      SWP_NOMOVE | SWP_NOZORDER);
}

// The material editor palette's host.

bool CMaterialEditorHost::BrowseForFile(const std::wstring& caption, const std::vector<std::wstring>& filters,
                                        int filterCount, int defaultFilter, std::wstring& path) {
  // The current directory stands in when there is no library manager or it reports no texture
  // folder.
  std::wstring folder = L".";
  if (auto* manager = torvelin::platform::assets::GetIAssetLibraryManager()) {
    std::wstring reported;
    if (manager->folder(torvelin::platform::assets::IAssetLibraryManager::kTextureFolder, reported))
      folder = reported;
  }
  return browseForFile(caption, filters, filterCount, defaultFilter, path, folder);
}

bool CMaterialEditorHost::PickColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                                    Preview preview) {
  return pickEditorColor(red, green, blue, preview);
}

// The request is dropped while the main frame is minimised; a missing frame alone does not stop
// it.
void CMaterialEditorHost::ShowMaterialBrowser(bool show) {
  CFrameWnd* frame = nyedGetMainFrame();
  if (palette_ == nullptr || (frame != nullptr && IsIconic(frame->m_hWnd)) ||
      materialPalettesCommand == nullptr) {
    return;
  }
  materialPalettesCommand->ShowMaterialBrowser(show);
  // Fetched after the show request, so the tests below see the state that request left.
  const CMaterialBrowserPaletteSet* set = materialPalettesCommand->browserPaletteSet();
  Dovrane* app = dovraneApp();
  if (app != nullptr && set != nullptr && set->GetSafeHwnd() != nullptr && set->IsFloating()) {
    // The host's next palette refresh shows the floating browser once more, above the editor.
    app->materialReactor().setDirty(true);
    app->materialReactor().setRefreshPending(true);
  }
}

// The second argument lets the palette create the texture editor on the first request.
void CMaterialEditorHost::ShowTextureEditor(bool show) {
  if (palette_ != nullptr) palette_->ShowTextureEditor(show, true);
}

// The width is that of the client area. A hidden texture editor is left alone here, a docked one
// by fitPaletteFrameToWidth.
void CMaterialEditorHost::SetTextureEditorWidth(int width) {
  if (palette_ != nullptr && visible(palette_->textureEditorPaletteSet())) {
    fitPaletteFrameToWidth(palette_->textureEditorPaletteSet(), width);
  }
}

bool CMaterialEditorHost::IsMaterialBrowserVisible() {
  return palette_ != nullptr && materialPalettesCommand != nullptr &&
         visible(materialPalettesCommand->browserPaletteSet());
}

bool CMaterialEditorHost::ShowTextureEditorHelp() {
  return nyedHelp(L"", L"TextureEditor", 0) != 0;
}

void CMaterialEditorHost::ShowHelp() {
  nyedHelp(L"", L"Modify Materials", 0);
}

void CMaterialEditorHost::CommitAsset(IAssetInstance* asset) {
  commitEditedAsset(asset, false);
}

void CMaterialEditorHost::CommitAssetAndRefresh(IAssetInstance* asset) {
  commitEditedAsset(asset, false);
}

// A null asset in the answer tells the widget that no duplicate was made.
CMaterialEditorHost::MaterialInfo CMaterialEditorHost::DuplicateMaterial(IAssetInstance* asset) {
  return {duplicateMaterial(asset), nullptr};
}

CMaterialEditorHost::MaterialInfo CMaterialEditorHost::DuplicateEditedMaterial(IAssetInstance* asset) {
  return {duplicateEditedMaterial(asset), nullptr};
}

bool CMaterialEditorHost::RenameMaterial(IAssetInstance* asset, const std::wstring& newName) {
  return renameDrawingMaterial(asset, newName) != 0;
}

// A null asset is refused before the kind is looked at. Of the kinds, only the clearing one
// touches the asset; an unknown kind, such as 3, answers false.
bool CMaterialEditorHost::ClearConvertedFlag(IAssetInstance* asset, int requestKind) {
  if (asset == nullptr) return false;
  if (requestKind == kClearConvertedMark) return clearConvertedFlag(asset) != 0;
  return requestKind == kKeepConvertedMark;
}

// The asset returned is the one the drawing holds for the new material, not the library's. It is
// null when the item is null or the material could not be made.
IAssetInstance* CMaterialEditorHost::AddToDrawing(const BrowserItem* item, bool) {
  return addLibraryMaterialAndEdit(item, L"");
}

// An asset reported as newly created must first become a drawing material; if that answers 0, null
// is returned. One that already existed is passed through. ObserveMaterial ignores null, so a
// failure leaves the palette's present observer in place.
IAssetInstance* CMaterialEditorHost::GetDrawingAsset(const MaterialInfo& material) {
  bool created = false;
  IAssetInstance* asset = getOrCreateAssetFromBrowserItem(material, created, false);
  if (created && createDrawingMaterialFromAsset(asset, L"") == 0) asset = nullptr;
  if (palette_ != nullptr) palette_->ObserveMaterial(asset);
  return asset;
}

// The tool property dialog's appearance editor's host.

bool CMaterialAppearanceEditorHost::BrowseForFile(const std::wstring& caption,
                                                  const std::vector<std::wstring>& filters, int filterCount,
                                                  int defaultFilter, std::wstring& path) {
  // Starts in the current directory, without asking the library manager for its texture folder as
  // the palette's host does.
  return browseForFile(caption, filters, filterCount, defaultFilter, path, L".");
}

// The library's preview is dropped, so no live callback is registered and only the final colour
// reaches the caller.
bool CMaterialAppearanceEditorHost::PickColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                                              Preview) {
  return pickEditorColor(red, green, blue, nullptr);
}

void CMaterialAppearanceEditorHost::ShowTextureEditor(bool show) {
  if (dialog_ != nullptr) showTextureEditorForToolDialog(dialog_, show);
}

void CMaterialAppearanceEditorHost::SetTextureEditorWidth(int width) {
  if (dialog_ != nullptr && visible(dialog_->textureEditorPaletteSet())) {
    fitPaletteFrameToWidth(dialog_->textureEditorPaletteSet(), width);
  }
}

bool CMaterialAppearanceEditorHost::ShowTextureEditorHelp() {
  return nyedHelp(L"", L"TextureEditor", 0) != 0;
}

void CMaterialAppearanceEditorHost::CommitAsset(IAssetInstance* asset) {
  // The commit comes first, so that the picture is renewed from the committed asset.
  commitEditedAsset(asset, false);
  // Also a commit that only marked a change renews the tool's picture.
  if (dialog_ != nullptr) updateToolSwatchImage(dialog_, true);
}

// Goes through CommitAsset so that the tool's picture is renewed here too.
void CMaterialAppearanceEditorHost::CommitAssetAndRefresh(IAssetInstance* asset) {
  CommitAsset(asset);
}

// Keeps the same rules for null and unknown kinds as the palette's host.
bool CMaterialAppearanceEditorHost::ClearConvertedFlag(IAssetInstance* asset, int requestKind) {
  if (asset == nullptr) return false;
  if (requestKind == kClearConvertedMark) return clearConvertedFlag(asset) != 0;
  return requestKind == kKeepConvertedMark;
}
