#pragma once
// A static control that shows a picture: a packed device-independent bitmap at its own size, centred
// inside a margin, or a GDI bitmap scaled to the control, drawn by its painter.
#include <cstdlib>
#include <memory>

#include "hostapi/mfc/gdi.h"
#include "lighting/background/background_preview_base_static.h"

class NyImageCtrl;

// A packed device-independent bitmap (header, colour table, bits) in memory of malloc.
struct PackedDibFree {
  void operator()(void* dib) const { std::free(dib); }
};
using PackedDib = std::unique_ptr<void, PackedDibFree>;

class NyImageCtrlImp : public CObject {
 public:
  explicit NyImageCtrlImp(NyImageCtrl& owner) : owner_(owner) {}
  ~NyImageCtrlImp() override;
  NyImageCtrlImp(const NyImageCtrlImp&) = delete;
  NyImageCtrlImp& operator=(const NyImageCtrlImp&) = delete;

  // A copy of the packed bitmap (CopyPackedDib); the earlier image stays when none can be made.
  void setImage(const void* packedDib);
  // The bitmap to show when there is no image; the painter deletes it.
  void setBitmap(HBITMAP bitmap);
  // Frees the image and the bitmap.
  void clear();
  const void* image() const { return image_.get(); }
  HBITMAP bitmap() const { return bitmap_; }

  // Draws into the owner's window, over its client rectangle.
  void paint(CDC& dc, const CRect& client) const;

 private:
  void paintImage(CDC& dc, const CRect& client) const;
  void paintBitmap(CDC& dc, const CRect& client) const;

  PackedDib image_;
  HBITMAP bitmap_ = nullptr;
  NyImageCtrl& owner_;
};

class NyImageCtrl : public NyBackgroundPreviewBaseStatic {
 public:
  NyImageCtrl();
  ~NyImageCtrl() override;
  NyImageCtrlImp& painter() { return *painter_; }

 protected:
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<NyImageCtrlImp> painter_;
};

// Frees what the control shows and has it repainted, its background erased.
void ResetImageCtrlImage(NyImageCtrl* control);

// Where the painter puts a picture of the size in the client rectangle; an empty rectangle when it
// draws nothing. A packed image keeps its size, centred inside a margin of 6 pixels; a bitmap is
// scaled to fit (a 32 by 32 one at most 1.6875 times), never made smaller.
CRect packedImagePlace(const CRect& client, int width, int height);
CRect bitmapPlace(const CRect& client, int width, int height);
