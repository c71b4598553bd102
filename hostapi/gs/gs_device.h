#pragma once
// A device of the graphics system: a surface of a size that shows views. The stand-in makes
// off-screen devices only; their picture is taken with getSnapShot.
#include <vector>

#include "hostapi/gs/dc_rect.h"
#include "hostapi/img/korb_palette.h"
#include "hostapi/korb_api.h"

namespace Rivo {
class Image;
}
class NyGsView;
class NyGsGraphicsKernel;

class KORB_API NyGsDevice {
 public:
  // The renderer type of the device. The stand-in keeps it and draws the same either way: a snapshot
  // is always the fast shaded draw (one sample a pixel, lights without shadows), and a view's
  // renderToImage always renders in full.
  enum RendererType : int { kDefault = 0, kFullRender = 3 };
  // What lies behind the geometry: the background of the view's viewport (the only mode).
  enum BackgroundMode : int { kViewBackground = 0 };

  virtual ~NyGsDevice();
  virtual NyGsGraphicsKernel* graphicsKernel() const = 0;

  // The two setup values of a device. Any value is kept; one the device does not know draws as
  // kViewBackground and kDefault respectively.
  virtual void setBackgroundMode(int mode) = 0;
  virtual int backgroundMode() const = 0;
  virtual void setDeviceRenderer(int rendererType) = 0;
  virtual int deviceRenderer() const = 0;

  // The logical palette of the device, for displays of 256 colours. The stand-in draws in 32 bits and
  // only keeps the entries (at most 256; none when new).
  virtual void setLogicalPalette(const PALETTEENTRY* entries, int count) = 0;
  virtual std::vector<PALETTEENTRY> logicalPalette() const = 0;

  // The device's size in pixels (0 by 0 when new).
  virtual void onSize(int width, int height) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Views shown by the device, in the order added; a view is on one device at a time. add answers
  // false for null, a view of another kernel or one on another device; erase false when the view is
  // not on this device.
  virtual bool add(NyGsView* view) = 0;
  virtual bool erase(NyGsView* view) = 0;
  virtual void eraseAll() = 0;
  virtual int viewCount() const = 0;

  // Draws the device's views (each over its viewport rectangle, the device's background elsewhere)
  // into a 32-bit image, on the calling thread, and returns when done. Rows are filled bottom-up:
  // image row 0 gets the device's bottom row, as a bottom-up bitmap stores its rows. The image's pixel
  // (0, 0) takes the device pixel at the offset; pixels beyond the device stay as they are. False for
  // an image that is not a valid 32-bit image or a device of no size.
  virtual bool getSnapShot(Rivo::Image* image, const NyGsDCPoint& offset) = 0;
};
