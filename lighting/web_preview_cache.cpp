/*
 * Draws previews into a caller's device context, either copied whole or with the key colour masked
 * out. The call goes from genWebPreview through drawWebPreview, which squares the rectangle and
 * has the cache build the image before any pixel of the target is touched.
 */
#include "lighting/web_preview_cache.h"

#include "core/resource_string.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/text.h"

namespace {

constexpr unsigned kStrNoWebPreview = 2953;

// White where the image shows the key, black elsewhere.
bool makeMask(CDC& image, int width, int height, CDC& maskDc, CBitmap& mask) {
  if (!maskDc.CreateCompatibleDC(nullptr) || !mask.CreateCompatibleBitmap(&maskDc, width, height))
    return false;
  maskDc.SelectObject(&mask);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The comparison is exact, so a pixel even one shade off the key counts as part of the
      // picture.
      maskDc.SetPixel(x, y, image.GetPixel(x, y) == kWebPreviewKey ? 0xFFFFFF : 0x000000);
    }
  }
  return true;
}

}  // namespace

WebPreviewCache& WebPreviewCache::instance() {
  static WebPreviewCache cache;
  return cache;
}

// The file is read again on every call, so a changed file shows up. A pointer from an earlier call
// with the same name and rectangle dangles afterwards, even when the new build fails. Position
// counts in the comparison: the same size elsewhere is a separate entry.
const WebPreviewEntry* WebPreviewCache::lookup(const std::wstring& fileName, const CRect& rect) {
  entries_.remove_if([&](const std::unique_ptr<WebPreviewEntry>& entry) {
    return entry->rect == rect && Korb::equalsNoCase(entry->fileName, fileName);
  });
  auto entry = std::make_unique<WebPreviewEntry>();
  if (!BuildWebPreviewImage(*entry, fileName, rect)) return nullptr;
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

CRect webPreviewSquare(const CRect& rect) {
  CRect square = rect;
  const int width = rect.Width(), height = rect.Height();
  // For 300 by 200, left moves in by 50 and right becomes left + 200.
  if (width > height) {
    square.left += (width - height) / 2;
    square.right = square.left + height;
  } else {
    square.top += (height - width) / 2;
    square.bottom = square.top + width;
  }
  return square;
}

bool drawWebPreview(const std::wstring& fileName, CDC& dc, const CRect& rect, bool transparent) {
  const CRect square = webPreviewSquare(rect);
  const WebPreviewEntry* entry = WebPreviewCache::instance().lookup(fileName, square);
  if (entry == nullptr) return false;
  CDC& image = const_cast<CDC&>(entry->dc);
  const int width = square.Width(), height = square.Height();
  if (!transparent) return dc.BitBlt(square.left, square.top, width, height, &image, 0, 0, SRCCOPY) != FALSE;
  CDC maskDc;
  CBitmap mask;
  if (!makeMask(image, width, height, maskDc, mask)) return false;
  const COLORREF text = dc.GetTextColor(), background = dc.GetBkColor();
  // Three steps leave the target D where the mask is white and the image S where it is black: D^S,
  // then D^S or 0, then D or S. Their order matters.
  dc.BitBlt(square.left, square.top, width, height, &image, 0, 0, SRCINVERT);
  dc.BitBlt(square.left, square.top, width, height, &maskDc, 0, 0, SRCAND);
  dc.BitBlt(square.left, square.top, width, height, &image, 0, 0, SRCINVERT);
  dc.SetTextColor(text);
  dc.SetBkColor(background);
  return true;
}

void genWebPreview(const wchar_t* fileName, CDC* dc, const RECT* rect, bool transparent) {
  if (dc == nullptr || rect == nullptr) return;
  // A null name becomes an empty one, which ReadIESPhotometry refuses, so it ends in the message;
  // a null context or rectangle returns silently.
  if (!drawWebPreview(fileName != nullptr ? fileName : L"", *dc, CRect(*rect), transparent)) {
    AfxMessageBox(resourceString(kStrNoWebPreview).c_str());
  }
}
