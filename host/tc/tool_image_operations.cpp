// What the tool palette window offers for a tool's picture: the user's own picture from a file, and
// taking it away again so that the picture is made from the tool's material.
#include <algorithm>
#include <string>
#include <vector>

#include "host/img/image_readers.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/nav_dialog.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

// Sides, in pixels, of the square pictures made from the user's file, in their order in the tool's
// list.
constexpr int kPictureSizes[] = {32, 64};

// The checked cast: null for a null item or one that is no tool.
NyTcTool* toolOf(NyTcCatalogItem* item) {
  return item != nullptr && item->GetType() == kNyTcTool ? static_cast<NyTcTool*>(item) : nullptr;
}

// A tool on a palette the user may change.
NyTcTool* changeableTool(NyTcCatalogItem* item) {
  NyTcTool* tool = toolOf(item);
  // NyTcPaletteOf accepts null, so an item that is no tool ends in the same null result as a tool
  // outside any palette.
  const NyTcPalette* palette = NyTcPaletteOf(tool);
  return palette != nullptr && !palette->IsReadOnly() ? tool : nullptr;
}

// The picture squeezed into a square of the size, each pixel the mean of the pixels it covers.
NyTcImage squarePicture(const Korb::Img::DecodedImage& picture, int size) {
  std::vector<std::uint8_t> bgra(std::size_t(size) * std::size_t(size) * 4);
  for (int y = 0; y < size; ++y) {
    const int top = y * picture.height / size;
    // Neighbouring rows share their bounds, so no source row is lost: 100 rows into 32 give 0 to
    // 3, 3 to 6, and last 96 to 100. A picture smaller than the square would give empty ranges, so
    // at least one row is taken; with 16 rows into 32 each is used twice.
    const int bottom = std::max(top + 1, (y + 1) * picture.height / size);
    for (int x = 0; x < size; ++x) {
      const int left = x * picture.width / size;
      const int right = std::max(left + 1, (x + 1) * picture.width / size);
      unsigned sum[4] = {};
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) {
          const std::uint8_t* rgba =
              &picture.rgba[(std::size_t(sy) * std::size_t(picture.width) + std::size_t(sx)) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += rgba[c];
        }
      }
      // At least 1, because both ranges hold at least one pixel, so the divisions below are sound.
      const unsigned count = unsigned((bottom - top) * (right - left));
      std::uint8_t* out = &bgra[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
      // The decoded picture is in RGBA order and the tool's image in BGRA, so red and blue change
      // places.
      out[0] = std::uint8_t(sum[2] / count);
      out[1] = std::uint8_t(sum[1] / count);
      out[2] = std::uint8_t(sum[0] / count);
      out[3] = std::uint8_t(sum[3] / count);
    }
  }
  NyTcImage image;
  image.SetPixels(size, size, std::move(bgra));
  return image;
}

// The file the user chose, or an empty text when the dialog was cancelled.
std::wstring chosenPictureFile(CWnd* parent) {
  CNavDataArray data;
  CNavFilterArray filters;
  CNavFilter* pictures = filters.AddFilter();
  pictures->SetFullDescription(L"Image Files");
  pictures->Add(L"*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.gif");
  CNavDialog dialog(data, filters, 0, parent);
  dialog.SetDialogCaption(L"Specify Image");
  dialog.SetDialogName(L"ToolPalette:SpecifyImage");
  dialog.SetCreatingFile(FALSE);
  // An accepted dialog without any entry counts as cancelled too, which keeps GetAt(0) in range.
  if (dialog.DoModal() != IDOK || data.GetCount() == 0) return {};
  return data.GetAt(0)->GetText().GetString();
}

void tellPictureRefused(CWnd* parent, const std::wstring& file, const std::string& reason) {
  MessageBoxW(parent != nullptr ? parent->GetSafeHwnd() : nullptr,
              Korb::formatText(L"The file %s cannot be the tool's picture: %s.", file.c_str(),
                               Korb::fromUtf8(reason).c_str())
                  .c_str(),
              L"Tool Palettes", MB_OK | MB_ICONEXCLAMATION);
}

void keepPalette(NyTcTool& tool) {
  // The window's manager is told that the palette changed; without a manager nothing is done.
  if (NyTcUiManager* window = NyTcUiGetManager()) window->UpdateView(NyTcPaletteOf(&tool));
}

}  // namespace

NyTcPalette* NyTcPaletteOf(const NyTcCatalogItem* item) {
  // The walk starts at the parent, so a tool inside a group still finds its palette, while a
  // palette passed in does not find itself.
  for (NyTcCatalogItem* parent = item != nullptr ? item->GetParent() : nullptr; parent != nullptr;
       parent = parent->GetParent()) {
    if (parent->GetType() == kNyTcPalette) return static_cast<NyTcPalette*>(parent);
  }
  return nullptr;
}

// A bit set of what the menu can offer: setting a picture for any changeable tool, deleting only
// when the present pictures are the user's own. Other items give 0.
unsigned NyTcUiGetSupportedImageOperation(NyTcCatalogItem* item) {
  NyTcTool* tool = changeableTool(item);
  if (tool == nullptr) return 0;
  const bool users = (tool->GetImageList()->GetOption() & NyTcImageList::kUserImages) != 0;
  return kNyTcImageSet | (users ? kNyTcImageDelete : 0u);
}

// Returns 1 when the pictures were replaced, and 0 when the tool may not be changed, the dialog
// was cancelled or the file could not be decoded.
int NyTcUiPromptAndSetImage(NyTcCatalogItem* item, CWnd* parent) {
  NyTcTool* tool = changeableTool(item);
  if (tool == nullptr) return 0;
  const std::wstring file = chosenPictureFile(parent);
  if (file.empty()) return 0;
  Korb::Img::DecodedImage picture;
  std::string error;
  // Decoding comes before the old pictures are removed, so a refused file leaves the tool as it
  // was.
  if (!Korb::Img::readImageByContent(Korb::nativePath(file), picture, error)) {
    tellPictureRefused(parent, file, error);
    return 0;
  }
  NyTcImageList& images = *tool->GetImageList();
  images.RemoveAllImages();
  for (const int size : kPictureSizes) images.AddImage(squarePicture(picture, size));
  // Only this bit is added and the other options stay. NyTcUiDeleteImage depends on it to tell the
  // user's pictures from made ones.
  images.SetOption(images.GetOption() | NyTcImageList::kUserImages);
  keepPalette(*tool);
  return 1;
}

int NyTcUiDeleteImage(NyTcCatalogItem* item) {
  NyTcTool* tool = changeableTool(item);
  // Pictures without the user's mark are not deleted here.
  if (tool == nullptr || (tool->GetImageList()->GetOption() & NyTcImageList::kUserImages) == 0) return 0;
  NyTcImageList& images = *tool->GetImageList();
  images.RemoveAllImages();
  // The list is now empty and the mark is gone, so the tool no longer counts as having a picture
  // of the user's.
  images.SetOption(images.GetOption() & ~NyTcImageList::kUserImages);
  keepPalette(*tool);
  return 1;
}
