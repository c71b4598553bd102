#pragma once
// Image lists: pictures of one size kept by index, which list views, headers and menus draw; and
// MFC's CImageList over them.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/gdi_icon.h"
#include "hostapi/win/types.h"

struct IMAGELIST__;
using HIMAGELIST = IMAGELIST__*;

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR32 = 0x0020;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_SELECTED = 0x0004;

// `initial` and `grow` are hints of how many images it will hold.
KORB_API HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
KORB_API BOOL ImageList_Destroy(HIMAGELIST list);
KORB_API int ImageList_GetImageCount(HIMAGELIST list);
KORB_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// Adds the images of a bitmap as wide as several images; the mask is white where they do not show
// (null: the colours' alpha says it). Answers the first new index, -1 on failure.
KORB_API int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Adds the images of the bitmap, its pixels of the mask colour left out; -1 on failure.
KORB_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Replaces the image at `index` with the bitmap (its mask as ImageList_Add takes it); FALSE outside
// the list.
KORB_API BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Replaces the image at `index` with the icon, or adds it for -1; answers its index, -1 on failure.
KORB_API int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) {
  return ImageList_ReplaceIcon(list, -1, icon);
}
// -1 removes every image.
KORB_API BOOL ImageList_Remove(HIMAGELIST list, int index);
KORB_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// A new icon the caller destroys.
KORB_API HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

class KORB_API CImageList {
 public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int width, int height, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
  int Add(HBITMAP image, HBITMAP mask) { return ImageList_Add(m_hImageList, image, mask); }
  int Add(HBITMAP image, COLORREF mask) { return ImageList_AddMasked(m_hImageList, image, mask); }
  BOOL Replace(int index, HBITMAP image, HBITMAP mask) {
    return ImageList_Replace(m_hImageList, index, image, mask);
  }
  int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
  BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
  BOOL Draw(HDC dc, int index, POINT at, UINT style) {
    return ImageList_Draw(m_hImageList, index, dc, at.x, at.y, style);
  }
  HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }
  // The object for a handle; one this object did not make is not destroyed by it.
  static CImageList* FromHandle(HIMAGELIST list);

  HIMAGELIST m_hImageList = nullptr;

 private:
  bool owned_ = false;
};
