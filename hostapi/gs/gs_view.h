#pragma once
// A view of the graphics system: a camera onto the drawables added to it, shown over a rectangle of
// its device. Its renderToImage renders it with the Glarion renderer into an image.
//
// Threads: everything is called on the main thread. renderToImage reads the drawing on the calling
// thread, then renders on worker threads: it returns true as soon as the render has started, which is
// in general before it ends, and the monitor hears the render from those threads (see
// render_progress_monitor.h), its last notice being kRenderFinished. A render may end, and its last
// notice come, before renderToImage has returned. Deleting the view (or its kernel) stops a render
// still running and waits for its last notice; never do it from a notice.
#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/gs/dc_rect.h"
#include "hostapi/korb_api.h"

namespace Rivo {
class Image;
}
class NyDbObject;
class NyGsDevice;
class NyGsGraphicsKernel;
class NyGsModel;
class NyGsRenderProgressMonitor;
class NyGiVisualStyle;

class KORB_API NyGsView {
 public:
  enum Projection : int { kParallel = 0, kPerspective = 1 };

  virtual ~NyGsView();
  virtual NyGsGraphicsKernel* graphicsKernel() const = 0;
  // The device that shows the view, or null.
  virtual NyGsDevice* device() const = 0;

  // The rectangle of the device the view covers, in device pixels, or as fractions of the device's
  // size (0 to 1, lower left and upper right). A new view covers its whole device.
  virtual void setViewport(const NyGsDCRect& pixels) = 0;
  virtual void setViewport(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight) = 0;
  // The rectangle in device pixels: as set, or the fractions of the device's size (an empty
  // rectangle when given as fractions and the view is on no device).
  virtual NyGsDCRect viewportPixels() const = 0;

  // The camera. The field is the width and height of the view at the target in drawing units (a
  // perspective view takes its angle from them).
  virtual void setView(const NyGePoint3d& position, const NyGePoint3d& target, const NyGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
  // Copies the view parameters of a viewport or view record of the drawing (target, direction, lens
  // length, perspective, width and height; up is the drawing's Z axis made square to the direction,
  // or Y when looking along Z) and takes its background and sun as the render's. False (nothing
  // changes) when the id does not open as a view record.
  virtual bool setViewFromViewport(const NyDbObjectId& viewportId) = 0;
  // The viewport record whose background and sun the view renders with (null: none).
  virtual NyDbObjectId viewportId() const = 0;
  virtual NyGePoint3d position() const = 0;
  virtual NyGePoint3d target() const = 0;
  virtual NyGeVector3d upVector() const = 0;
  virtual double fieldWidth() const = 0;
  virtual double fieldHeight() const = 0;
  virtual bool isPerspective() const = 0;

  // Clipping planes, kept for the callers that set them; the renderer does not clip.
  virtual void setEnableFrontClip(bool enable) = 0;
  virtual void setEnableBackClip(bool enable) = 0;
  virtual void setFrontClip(double distance) = 0;
  virtual void setBackClip(double distance) = 0;
  virtual bool isFrontClipped() const = 0;
  virtual bool isBackClipped() const = 0;
  virtual double frontClip() const = 0;
  virtual double backClip() const = 0;

  // The visual style of shaded draws, kept; the stand-in shades every style alike.
  virtual void setVisualStyle(const NyDbObjectId& visualStyleId) = 0;
  virtual NyDbObjectId visualStyle() const = 0;
  // A visual style by value; its kind is kept (-1 until one is given).
  virtual void setVisualStyle(const NyGiVisualStyle& visualStyle) = 0;
  virtual int visualStyleType() const = 0;

  // What the view's renders show behind the geometry, in place of its viewport record's background:
  // none (a null id: the drawing view's colour) or a background object of the drawing (a sky draws
  // its sun's sky and, without a viewport record, is lit by that sun). Until set, the viewport
  // record's; setViewFromViewport does not change it.
  virtual void setBackground(const NyDbObjectId& backgroundId) = 0;
  virtual bool hasOwnBackground() const = 0;
  virtual NyDbObjectId background() const = 0;
  // A tuning value of the view's renders, which the graphics system keeps as given (0 when new).
  virtual void setRenderTuning(double value) = 0;
  virtual double renderTuning() const = 0;
  // Asks for a redraw, and redraws at once; the stand-in draws on request only (snapshots, renders).
  virtual void invalidate() = 0;
  virtual void update() = 0;

  // Drawables: a block record (all its entities, read when the view is drawn) or single entities of
  // one drawing. The view keeps their ids; the objects need not stay open. add answers false for null,
  // an object that is not in a database, an object of another drawing than those added before, or
  // one added already; erase false when the object was not added.
  virtual bool add(NyDbObject* drawable, NyGsModel* model) = 0;
  virtual bool erase(NyDbObject* drawable) = 0;
  virtual void eraseAll() = 0;
  virtual int drawableCount() const = 0;

  // Renders the view into the image: the drawables' meshes with their materials, the lights among
  // them, the viewport's sun and background. The frame is the view's viewport rectangle (its size in
  // pixels); rect is the part of the frame to render, inclusive, y up from the frame's bottom row.
  // The image is 32 bits a pixel, rect's size, row 0 the top row of rect. The settings are a render
  // settings object of the drawing (see render_settings_source.h) or null for the default quality.
  // True once the render has started (see the top of this file). False, and the monitor hears
  // nothing, when it cannot start: no monitor, no valid image of rect's size, an empty rect or one not
  // inside the frame, no drawable gives a triangle, the camera cannot be made, memory, a render of
  // this view still running.
  virtual bool renderToImage(Rivo::Image* image, NyDbObject* settings, NyGsRenderProgressMonitor* monitor,
                             const NyGsDCRect& rect) = 0;
  // Whether a render started by renderToImage is still running.
  virtual bool isRendering() const = 0;

  // Draws what the view shows, with the fast shaded draw, into a 32-bit image on the calling thread:
  // rows from the top (image row 0 is the view's top row), the image's pixel (0, 0) taking the
  // view's pixel at the offset (measured from the view's top-left corner); pixels beyond the view stay
  // as they are. False for an image that is not a valid 32-bit image or a view of no size.
  virtual bool getSnapShot(Rivo::Image* image, const NyGsDCPoint& offset) = 0;
};
