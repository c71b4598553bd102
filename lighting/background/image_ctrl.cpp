/*
 * Holds the control's picture and paints it. The control hands each paint to its painter, which
 * owns one packed bitmap and one GDI bitmap and shows the packed one when both are set. Two free
 * functions work out the target rectangle, and an empty one means nothing is drawn. A packed
 * bitmap with a colour table has that table selected as a palette while its bits go to the screen.
 */
#include "lighting/background/image_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "hostapi/win/gdi_dib_drawing.h"
#include "hostapi/win/gdi_drawing.h"
#include "lighting/background/scene_db_functions.h"

BEGIN_MESSAGE_MAP(NyImageCtrl, NyBackgroundPreviewBaseStatic)
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

constexpr int kImageMargin = 6;
// A small icon-sized bitmap is enlarged no further than this.
constexpr int kIconSide = 32;
constexpr double kIconMaxScale = 1.6875;
constexpr WORD kPaletteVersion = 0x300;

// Copied out bytewise, so the packed memory need not be aligned for the struct.
BITMAPINFOHEADER headerOf(const void* packedDib) {
  BITMAPINFOHEADER header;
  std::memcpy(&header, packedDib, sizeof header);
  return header;
}

// The number of colours between header and bits. At 8 bits a pixel, biClrUsed 0 means the full 1
// << 8 = 256 and biClrUsed 16 means 16; from 9 bits on no table is counted.
int colourTableSize(const BITMAPINFOHEADER& header) {
  if (header.biBitCount >= 9) return 0;
  return header.biClrUsed != 0 ? int(header.biClrUsed) : 1 << header.biBitCount;
}

// A palette of the bitmap's colour table, selected into the context for as long as it lives.
class ColourTablePalette {
 public:
  ColourTablePalette(CDC& dc, const BITMAPINFO* info, int colours) : dc_(dc) {
    // LOGPALETTE already contains one entry, so the buffer holds one more than is filled.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + size_t(colours) * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = kPaletteVersion;
    logical->palNumEntries = WORD(colours);
    PALETTEENTRY* entries = logical->palPalEntry;
    const RGBQUAD* table = info->bmiColors;
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the channels are copied by name.
    for (int i = 0; i < colours; ++i) entries[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    palette_ = CreatePalette(logical);
    if (palette_ == nullptr) return;
    previous_ = SelectPalette(dc_, palette_, FALSE);
    RealizePalette(dc_);
  }
  ~ColourTablePalette() {
    if (palette_ == nullptr) return;
    // The former palette goes back first, because a GDI object should not be deleted while a
    // context still has it selected.
    SelectPalette(dc_, previous_, FALSE);
    DeleteObject(palette_);
  }
  ColourTablePalette(const ColourTablePalette&) = delete;
  ColourTablePalette& operator=(const ColourTablePalette&) = delete;

 private:
  CDC& dc_;
  HPALETTE palette_ = nullptr;
  HPALETTE previous_ = nullptr;
};

}  // namespace

CRect packedImagePlace(const CRect& client, int width, int height) {
  CRect inner = client;
  inner.DeflateRect(kImageMargin, kImageMargin);
  // A negative height marks a top-down bitmap; only its size matters here.
  height = std::abs(height);
  if (width <= 0 || height == 0) return {};
  // The scale only tests that the margins leave room and does not resize the picture. A client 12
  // pixels wide leaves a width of 0 and so gives the empty rectangle.
  const double scale = std::min(double(inner.Width()) / width, double(inner.Height()) / height);
  if (!(scale > 0)) return {};
  // For a client of 200 by 100 and a picture of 100 by 40 the inner area is 188 by 88, so left is
  // 6 + 44 = 50 and top is 6 + 24 = 30. A larger picture spills evenly over both sides.
  const int left = inner.left + (inner.Width() - width) / 2;
  const int top = inner.top + (inner.Height() - height) / 2;
  return {left, top, left + width, top + height};
}

CRect bitmapPlace(const CRect& client, int width, int height) {
  height = std::abs(height);
  if (width <= 0 || height == 0) return {};
  double scale = std::min(double(client.Width()) / width, double(client.Height()) / height);
  if (!(scale > 0)) return {};
  // A 32 by 32 bitmap in a client of 200 by 100 would fit at 3.125; the cap of 1.6875 makes it 54
  // by 54, at left 73 and top 23.
  if (width == kIconSide && height == kIconSide) scale = std::min(scale, kIconMaxScale);
  const int w = scale > 1 ? int(width * scale) : width;
  const int h = scale > 1 ? int(height * scale) : height;
  const int left = client.left + (client.Width() - w) / 2;
  const int top = client.top + (client.Height() - h) / 2;
  return {left, top, left + w, top + h};
}

NyImageCtrlImp::~NyImageCtrlImp() {
  clear();
}

void NyImageCtrlImp::setImage(const void* packedDib) {
  // Starts as null because CopyPackedDib frees whatever the pointer holds before it allocates.
  void* copy = nullptr;
  CopyPackedDib(packedDib, &copy);
  if (copy != nullptr) image_.reset(copy);
}

void NyImageCtrlImp::setBitmap(HBITMAP bitmap) {
  // Passing the handle already held must not delete it, as it stays in use.
  if (bitmap_ != nullptr && bitmap_ != bitmap) DeleteObject(bitmap_);
  bitmap_ = bitmap;
}

void NyImageCtrlImp::clear() {
  image_.reset();
  setBitmap(nullptr);
}

void NyImageCtrlImp::paint(CDC& dc, const CRect& client) const {
  SetStretchBltMode(dc, HALFTONE);
  if (image_ != nullptr) {
    paintImage(dc, client);
  } else if (bitmap_ != nullptr) {
    paintBitmap(dc, client);
  }
}

void NyImageCtrlImp::paintImage(CDC& dc, const CRect& client) const {
  const BITMAPINFOHEADER header = headerOf(image_.get());
  const auto* info = static_cast<const BITMAPINFO*>(image_.get());
  const int colours = colourTableSize(header);
  // Declared outside the block so that the palette is still selected when the bits are drawn
  // below.
  std::unique_ptr<ColourTablePalette> palette;
  if (colours > 0) {
    SetStretchBltMode(dc, BLACKONWHITE);
    palette = std::make_unique<ColourTablePalette>(dc, info, colours);
  }
  const CRect place = packedImagePlace(client, header.biWidth, header.biHeight);
  if (place.IsRectEmpty()) return;
  // The bits follow the header and 4 bytes for each colour: with a 40-byte header and 256 colours
  // they start at 40 + 1024 = 1064.
  const auto* bits = static_cast<const unsigned char*>(image_.get()) + header.biSize + size_t(colours) * 4;
  const int height = std::abs(header.biHeight);
  StretchDIBits(dc, place.left, place.top, header.biWidth, height, 0, 0, header.biWidth, height, bits, info,
                DIB_RGB_COLORS, SRCCOPY);
}

void NyImageCtrlImp::paintBitmap(CDC& dc, const CRect& client) const {
  BITMAP described;
  if (GetObject(bitmap_, sizeof described, &described) == 0) return;
  const CRect place = bitmapPlace(client, described.bmWidth, described.bmHeight);
  if (place.IsRectEmpty()) return;
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  const HGDIOBJ previous = memory.SelectObject(bitmap_);
  StretchBlt(dc, place.left, place.top, place.Width(), place.Height(), memory, 0, 0, described.bmWidth,
             std::abs(described.bmHeight), SRCCOPY);
  // The memory context gets its own bitmap back, leaving bitmap_ free to be selected at the next
  // paint or deleted.
  memory.SelectObject(previous);
}

NyImageCtrl::NyImageCtrl() : painter_(std::make_unique<NyImageCtrlImp>(*this)) {}
NyImageCtrl::~NyImageCtrl() = default;

void NyImageCtrl::OnPaint() {
  // The static control's own painting runs first and validates the window. The picture is then
  // drawn over it through a client context, since a paint context would by now be clipped to
  // nothing.
  Default();
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  painter_->paint(dc, client);
}

int NyImageCtrl::OnMouseActivate(CWnd* /*desktop*/, UINT hitTest, UINT /*message*/) {
  if (hitTest == HTCLIENT) SetFocus();
  return static_cast<int>(Default());
}

void ResetImageCtrlImage(NyImageCtrl* control) {
  if (control == nullptr) return;
  control->painter().clear();
  // Erasing matters: with both pictures gone the painter draws nothing, so the old one would stay
  // visible.
  if (control->GetSafeHwnd() != nullptr) control->Invalidate(TRUE);
}
