#pragma once
// The host's drawing view window and the viewports shown in it. The stand-in has one drawing view
// window, of a client size that the testkit sets (1280 x 720 pixels by default), showing one viewport
// of model space: number 2, the working drawing's "*Active" viewport record, which fills the window.
// Number 1 is paper space, which shows no model.
//
// Pixel extents of a viewport are in pixels of the drawing view window, inclusive, y up from the
// window's bottom row; the client rectangle of the window is in window pixels, y down from its top
// row, right and bottom exclusive, as a window's client rectangle is given.
#include <cstddef>
#include <memory>

#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

class NyGsView;

// The client rectangle of the drawing view window: (0, 0) to (width, height).
KORB_API void nygsGetDrawingViewClientRect(int& left, int& top, int& right, int& bottom);
// Marks a part of the window (window pixels, y down) for repainting, and repaints what is marked.
// The stand-in records both (events "gs.invalidateDrawingView" and "gs.updateDrawingView").
KORB_API void nygsInvalidateDrawingView(int left, int top, int right, int bottom, bool erase);
KORB_API void nygsUpdateDrawingView();

// The viewport record shown by the viewport, or null when there is no such viewport (or no working
// drawing).
KORB_API NyDbObjectId nygsViewportId(int viewportNumber);
// The viewport's pixel extents; false for a viewport that shows no model.
KORB_API bool nygsGetViewportInfo(int viewportNumber, int& left, int& bottom, int& right, int& top);
// Where a point of the drawing (world coordinates) lands in the window through the viewport's
// camera, in window pixels (y down, fractions kept); false for no viewport, or a point behind the
// camera of a perspective view.
KORB_API bool nygsWorldToWindowPixel(int viewportNumber, const NyGePoint3d& point, NyGePoint2d& pixel);
// The other way: the point of the plane through the view's target, square to the view, that lands on
// the window pixel (y down). False for no viewport, or a ray that meets no such plane.
KORB_API bool nygsWindowPixelToWorld(int viewportNumber, const NyGePoint2d& pixel, NyGePoint3d& point);

// Draws a rendered image into the viewport's picture: 32-bit pixels, rows from the top, width * 4
// bytes a row, its top-left pixel at (left, top) of the viewport (viewport pixels, y up, so top is
// the image's top row). Parts outside the viewport are cut off. Mode 2 draws the pixels as they are
// (the stand-in draws every mode so, and records the mode). False for no such viewport, no pixels or
// a size of 0.
KORB_API bool nygsDisplayRenderImage(int viewportNumber, int width, int height, const unsigned char* pixels,
                                     int left, int top, int mode);
// The viewport's "shows a render" mark. A viewport shows its shaded draw again, and loses the mark,
// when the mark is cleared.
KORB_API void nygsSetViewportRendered(int viewportNumber, bool rendered);
KORB_API bool nygsIsViewportRendered(int viewportNumber);
// Short-term and temporary graphics (glyphs, rubber bands) of the viewport: the stand-in draws none,
// and records the calls (events "gs.redrawShortTermGraphics:N:l,b,r,t" and
// "gs.removeTemporaryGraphics:N").
KORB_API void nygsRedrawShortTermGraphics(int viewportNumber, int left, int bottom, int right, int top);
KORB_API void nygsRemoveTemporaryGraphics(int viewportNumber);

// The current 3D view that shows the viewport, or null when it has none. With createIfNone one is
// made (a view of the 3D drawing kind, set from the viewport record, showing model space); it belongs
// to the host, which deletes it when the drawing view is reset.
KORB_API NyGsView* nygsGetCurrentGsView(int viewportNumber, bool createIfNone);

// A picture of what the viewport shows on screen: its shaded draw, with any rendered image drawn
// into it since. Rows from the top, width * 4 bytes each, 32-bit pixels.
class KORB_API NyGsScreenShot {
 public:
  virtual ~NyGsScreenShot();
  virtual int width() const = 0;
  virtual int rowCount() const = 0;
  // Row i from the top; null for a row it cannot give.
  virtual const unsigned char* row(int index) const = 0;
};

// Null for a viewport that shows no model. The caller deletes the screenshot when done.
KORB_API std::unique_ptr<NyGsScreenShot> nygsGetScreenShot(int viewportNumber);
