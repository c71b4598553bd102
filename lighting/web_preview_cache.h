#pragma once
// The web previews made so far, one for each file name (any case) and rectangle, kept until the
// process ends; and the export that draws one into any device context.
#include <list>
#include <memory>
#include <string>

#include "hostapi/korb_api.h"
#include "lighting/web_preview.h"

class WebPreviewCache {
 public:
  static WebPreviewCache& instance();
  // Makes the entry for the name and rectangle anew (dropping the old one); null when the file gives
  // no preview.
  const WebPreviewEntry* lookup(const std::wstring& fileName, const CRect& rect);
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  std::list<std::unique_ptr<WebPreviewEntry>> entries_;
};

// The largest square centred in the rectangle (the longer side shortened equally on both sides).
CRect webPreviewSquare(const CRect& rect);
// Draws the preview of the file into the square of the rectangle: a plain copy, or with the grey key
// left out when `transparent`. False when the file gives no preview (nothing is drawn then).
bool drawWebPreview(const std::wstring& fileName, CDC& dc, const CRect& rect, bool transparent);

// The same; a file that gives no preview is told with message 2953, each time.
KORB_EXPORT void genWebPreview(const wchar_t* fileName, CDC* dc, const RECT* rect, bool transparent);
