// Image lists keep each image as an icon of the list's size.
#include "hostapi/mfc/image_list.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/mfc/list_view_model.h"
#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_icon_object.h"

// Every image has exactly the list's width and height: strips are checked before they are cut, and
// icons are scaled first. Pixels take four bytes each, row by row without padding.
struct IMAGELIST__ final : Korb::GdiObject {
  int width = 0;
  int height = 0;
  std::vector<HICON__> images;
  int describe(int, void*) const override { return 0; }
};

namespace {

IMAGELIST__* findList(HIMAGELIST handle) {
  return Korb::findGdiObjectOf<IMAGELIST__>(handle);
}

bool validIndex(const IMAGELIST__& list, int index) {
  return index >= 0 && index < static_cast<int>(list.images.size());
}

// The part of the strip from x on, one image wide.
HICON__ cut(const HICON__& strip, int x, int width) {
  // The caller makes sure that x + width stays within the strip; nothing is checked here.
  HICON__ image;
  image.width = width;
  image.height = strip.height;
  image.pixels.resize(static_cast<size_t>(width) * strip.height * 4);
  for (int y = 0; y < strip.height; ++y) {
    std::copy_n(&strip.pixels[(static_cast<size_t>(y) * strip.width + x) * 4], static_cast<size_t>(width) * 4,
                &image.pixels[static_cast<size_t>(y) * width * 4]);
  }
  return image;
}

// Scaled to the list's size, nearest pixel.
HICON__ fitted(const HICON__& icon, int width, int height) {
  HICON__ image;
  image.width = width;
  image.height = height;
  // The description survives scaling, so imageDescription can still give it for an image added
  // from an icon.
  image.description = icon.description;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rounds down, so the source pixel always lies inside the icon. Shrinking 32 to 16 takes
      // column 10 for x = 5, and enlarging 16 to 32 takes column 2.
      const int sx = x * icon.width / width;
      const int sy = y * icon.height / height;
      std::copy_n(&icon.pixels[(static_cast<size_t>(sy) * icon.width + sx) * 4], 4,
                  &image.pixels[(static_cast<size_t>(y) * width + x) * 4]);
    }
  }
  return image;
}

// The mutex guards the map, which FromHandle fills and ImageList_Destroy empties.
struct ImageListStandIns {
  std::mutex mutex;
  std::map<HIMAGELIST, std::unique_ptr<CImageList>> lists;
};

ImageListStandIns& standIns() {
  static auto* instance = new ImageListStandIns;
  return *instance;
}

}  // namespace

// Sizes from 1 to 256 are accepted. The flags and both counts are ignored, as the vector grows
// when needed.
HIMAGELIST ImageList_Create(int width, int height, UINT, int, int) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256) {
    return nullptr;
  }
  auto list = std::make_unique<IMAGELIST__>();
  list->width = width;
  list->height = height;
  return static_cast<HIMAGELIST>(Korb::addGdiObject(std::move(list)));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (findList(list) == nullptr) {
    return FALSE;
  }
  {
    const std::lock_guard lock(standIns().mutex);
    standIns().lists.erase(list);
  }
  return Korb::removeGdiObject(list) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  const IMAGELIST__* list = findList(handle);
  return list != nullptr ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* width, int* height) {
  const IMAGELIST__* list = findList(handle);
  if (list == nullptr || width == nullptr || height == nullptr) {
    return FALSE;
  }
  *width = list->width;
  *height = list->height;
  return TRUE;
}

// Cuts the bitmap into as many images as fit side by side and returns the index of the first, or
// -1.
int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  IMAGELIST__* list = findList(handle);
  ICONINFO info;
  info.hbmColor = image;
  info.hbmMask = mask;
  HICON strip = list != nullptr ? Korb::makeIconOfBitmaps(info) : nullptr;
  const HICON__* pixels = Korb::findIcon(strip);
  // The height must match exactly and the width must hold at least one image; nothing is scaled
  // here.
  if (pixels == nullptr || pixels->height != list->height || pixels->width < list->width) {
    DestroyIcon(strip);
    return -1;
  }
  const int first = static_cast<int>(list->images.size());
  // Columns left over at the right are dropped: a strip 50 wide gives a list of width 16 three
  // images, at 0, 16 and 32.
  for (int x = 0; x + list->width <= pixels->width; x += list->width) {
    list->images.push_back(cut(*pixels, x, list->width));
  }
  // The strip is only a temporary icon, and pixels points into it, so it is destroyed after the
  // last cut.
  DestroyIcon(strip);
  return first;
}

// Like ImageList_Add, but transparency comes from a colour instead of a mask bitmap.
int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask) {
  const HBITMAP__* bitmap = Korb::findBitmap(image);
  if (findList(handle) == nullptr || bitmap == nullptr) return -1;
  std::vector<std::uint8_t> pixels(static_cast<size_t>(bitmap->width) * bitmap->height * 4);
  for (int y = 0; y < bitmap->height; ++y) {
    const std::uint8_t* line = bitmap->line(y);
    for (int x = 0; x < bitmap->width; ++x) {
      std::uint8_t* out = &pixels[(static_cast<size_t>(y) * bitmap->width + x) * 4];
      std::copy_n(line + 4 * x, 3, out);
      // Bytes are stored blue, green, red, hence the reversed arguments. With the mask RGB(255, 0,
      // 0), the bytes 0, 0, 255 become transparent; a colour that differs by even one step stays
      // opaque.
      out[3] = RGB(out[2], out[1], out[0]) == mask ? 0 : 255;
    }
  }
  HICON strip = Korb::makeIcon(bitmap->width, bitmap->height, std::move(pixels));
  const HICON__* icon = Korb::findIcon(strip);
  IMAGELIST__* list = findList(handle);
  int first = -1;
  if (icon != nullptr && icon->height == list->height && icon->width >= list->width) {
    first = static_cast<int>(list->images.size());
    for (int x = 0; x + list->width <= icon->width; x += list->width)
      list->images.push_back(cut(*icon, x, list->width));
  }
  DestroyIcon(strip);
  return first;
}

// Unlike ImageList_Add, this scales bitmaps of another size, because it goes through
// ImageList_ReplaceIcon.
BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
  ICONINFO info;
  info.hbmColor = image;
  info.hbmMask = mask;
  HICON icon = Korb::makeIconOfBitmaps(info);
  const int replaced = icon != nullptr ? ImageList_ReplaceIcon(handle, index, icon) : -1;
  // The list holds its own scaled copy by now, so the temporary icon can go.
  DestroyIcon(icon);
  return index >= 0 && replaced == index;
}

// Index -1 appends, any other index must exist already. Returns the index where the image now is,
// or -1 on failure. The icon remains the caller's.
int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON iconHandle) {
  IMAGELIST__* list = findList(handle);
  const HICON__* icon = Korb::findIcon(iconHandle);
  if (list == nullptr || icon == nullptr || (index != -1 && !validIndex(*list, index))) {
    return -1;
  }
  HICON__ image = fitted(*icon, list->width, list->height);
  if (index == -1) {
    list->images.push_back(std::move(image));
    return static_cast<int>(list->images.size()) - 1;
  }
  list->images[static_cast<size_t>(index)] = std::move(image);
  return index;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  IMAGELIST__* list = findList(handle);
  if (list == nullptr || (index != -1 && !validIndex(*list, index))) {
    return FALSE;
  }
  if (index == -1) {
    list->images.clear();
  } else {
    // Later images move down by one, so indexes kept elsewhere for them change.
    list->images.erase(list->images.begin() + index);
  }
  return TRUE;
}

// Draws at the list's own size; the drawing flags are ignored.
BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT) {
  const IMAGELIST__* list = findList(handle);
  if (list == nullptr || !validIndex(*list, index) || Korb::findDc(dc) == nullptr) {
    return FALSE;
  }
  const HICON__& image = list->images[static_cast<size_t>(index)];
  Korb::blendPixels(dc, x, y, image.width, image.height, image);
  return TRUE;
}

// Builds a separate icon from the image's pixels, so later changes to the list do not reach it.
HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
  const IMAGELIST__* list = findList(handle);
  if (list == nullptr || !validIndex(*list, index)) {
    return nullptr;
  }
  const HICON__& image = list->images[static_cast<size_t>(index)];
  return Korb::makeIcon(image.width, image.height, image.pixels);
}

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
  // An object that already holds a list refuses, so that list is not lost.
  if (m_hImageList != nullptr) {
    return FALSE;
  }
  m_hImageList = ImageList_Create(width, height, flags, initial, grow);
  owned_ = m_hImageList != nullptr;
  return owned_ ? TRUE : FALSE;
}

BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) {
    return FALSE;
  }
  // An object that does not own its list merely lets go of it and reports success.
  const BOOL destroyed = owned_ ? ImageList_Destroy(m_hImageList) : TRUE;
  m_hImageList = nullptr;
  owned_ = false;
  return destroyed;
}

// Takes over ownership, so DeleteImageList will destroy the list. Handles that name no list are
// refused.
BOOL CImageList::Attach(HIMAGELIST list) {
  if (m_hImageList != nullptr || findList(list) == nullptr) {
    return FALSE;
  }
  m_hImageList = list;
  owned_ = true;
  return TRUE;
}

// Ownership passes to the caller, who must destroy the list if this object owned it.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  owned_ = false;
  return list;
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
  if (findList(list) == nullptr) {
    return nullptr;
  }
  ImageListStandIns& all = standIns();
  const std::lock_guard lock(all.mutex);
  std::unique_ptr<CImageList>& standIn = all.lists[list];
  if (standIn == nullptr) {
    standIn = std::make_unique<CImageList>();
    // Only the handle is set and not owned_, as the list belongs to someone else.
    standIn->m_hImageList = list;
  }
  return standIn.get();
}

// An unknown list or index gives an empty string, the same as an image without a description.
std::wstring Korb::imageDescription(HIMAGELIST handle, int index) {
  const IMAGELIST__* list = findList(handle);
  return list != nullptr && validIndex(*list, index) ? list->images[static_cast<size_t>(index)].description
                                                     : std::wstring();
}
