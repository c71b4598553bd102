/*
 * Declares a view that belongs to one kernel and sits on at most one device. Setting a value draws
 * nothing: a snapshot, shaded picture or render builds its scene from the values held at that
 * moment. The camera, viewport, viewport id, drawables and own background go into that scene
 * request, while the clips, visual style and tuning are kept for their getters.
 */
#pragma once
// The stand-in's graphics view (see hostapi/gs/gs_view.h).
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "host/gs/drawing_scene.h"
#include "host/gs/render_engine.h"
#include "host/gs/view_camera.h"
#include "hostapi/gs/gs_view.h"

namespace Korb::Gs {

class GraphicsKernel;

class GraphicsView final : public NyGsView {
 public:
  explicit GraphicsView(GraphicsKernel& kernel);
  // Off its device, its render stopped and waited for.
  ~GraphicsView() override;

  NyGsGraphicsKernel* graphicsKernel() const override;
  NyGsDevice* device() const override { return device_; }
  // Used by the device that takes the view or lets it go.
  void attachTo(NyGsDevice* device) { device_ = device; }

  // The last call of either overload wins, since the variant holds pixels or fractions but not
  // both. Pixels stay fixed when the device is resized, while fractions follow its size.
  void setViewport(const NyGsDCRect& pixels) override { viewport_ = pixels; }
  void setViewport(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight) override {
    viewport_ = Fractions{lowerLeft, upperRight};
  }
  NyGsDCRect viewportPixels() const override;

  void setView(const NyGePoint3d& position, const NyGePoint3d& target, const NyGeVector3d& upVector,
               double fieldWidth, double fieldHeight, Projection projection) override;
  bool setViewFromViewport(const NyDbObjectId& viewportId) override;
  NyDbObjectId viewportId() const override { return viewportId_; }
  NyGePoint3d position() const override { return camera_.position; }
  NyGePoint3d target() const override { return camera_.target; }
  NyGeVector3d upVector() const override { return camera_.up; }
  double fieldWidth() const override { return camera_.fieldWidth; }
  double fieldHeight() const override { return camera_.fieldHeight; }
  bool isPerspective() const override { return camera_.perspective; }
  // The renderer's view parameters for the view's frame.
  Render::ViewParameters frameParameters() const;

  // Switches and distances are independent: setting a distance does not turn its clip on, and
  // turning a clip off keeps the distance.
  void setEnableFrontClip(bool enable) override { frontClipped_ = enable; }
  void setEnableBackClip(bool enable) override { backClipped_ = enable; }
  void setFrontClip(double distance) override { frontClip_ = distance; }
  void setBackClip(double distance) override { backClip_ = distance; }
  bool isFrontClipped() const override { return frontClipped_; }
  bool isBackClipped() const override { return backClipped_; }
  double frontClip() const override { return frontClip_; }
  double backClip() const override { return backClip_; }

  // The two overloads fill separate fields, the id here and the type number in the other, and
  // neither resets the other's.
  void setVisualStyle(const NyDbObjectId& visualStyleId) override { visualStyle_ = visualStyleId; }
  NyDbObjectId visualStyle() const override { return visualStyle_; }
  void setVisualStyle(const NyGiVisualStyle& visualStyle) override;
  int visualStyleType() const override { return visualStyleType_; }

  // Any id passed here marks the view as having its own background, even a default one, for which
  // background() reads the same as when none was set.
  void setBackground(const NyDbObjectId& backgroundId) override { ownBackground_ = backgroundId; }
  bool hasOwnBackground() const override { return ownBackground_.has_value(); }
  NyDbObjectId background() const override { return ownBackground_.value_or(NyDbObjectId()); }
  void setRenderTuning(double value) override { renderTuning_ = value; }
  double renderTuning() const override { return renderTuning_; }
  // Nothing to do here or in update(): each picture is drawn afresh on request, so the view holds
  // no old picture to drop.
  void invalidate() override {}
  void update() override {}

  bool add(NyDbObject* drawable, NyGsModel* model) override;
  bool erase(NyDbObject* drawable) override;
  void eraseAll() override { drawables_.clear(); }
  int drawableCount() const override { return int(drawables_.size()); }

  bool renderToImage(Rivo::Image* image, NyDbObject* settings, NyGsRenderProgressMonitor* monitor,
                     const NyGsDCRect& rect) override;
  bool isRendering() const override;

  bool getSnapShot(Rivo::Image* image, const NyGsDCPoint& offset) override;
  // The fast shaded draw of the view's frame, rows from the top; empty for a view of no size.
  Render::RenderImage shadedPicture() const;

 private:
  // Corners as parts of the device's size, 0 to 1, counted from the lower left. Values outside
  // that range are clamped when they are turned into pixels.
  struct Fractions {
    NyGePoint2d lowerLeft;
    NyGePoint2d upperRight;
  };
  void stopRender();
  DrawingSceneRequest sceneRequest(bool shadows) const;

  GraphicsKernel& kernel_;
  // Not owned; null while the view is on no device.
  NyGsDevice* device_ = nullptr;
  // Covers the whole device until a viewport is set.
  std::variant<Fractions, NyGsDCRect> viewport_ = Fractions{{0, 0}, {1, 1}};
  ViewCamera camera_;
  // Set by setViewFromViewport() and left alone by setView(), so a scene still names this viewport
  // after the camera has been moved by hand.
  NyDbObjectId viewportId_;
  bool frontClipped_ = false;
  bool backClipped_ = false;
  double frontClip_ = 0;
  double backClip_ = 0;
  NyDbObjectId visualStyle_;
  // Stays -1 until a visual style object is given.
  int visualStyleType_ = -1;
  std::optional<NyDbObjectId> ownBackground_;
  double renderTuning_ = 0;
  // No id appears twice and all are of one database; add() keeps both rules, so nothing else
  // should insert here.
  std::vector<NyDbObjectId> drawables_;
  // Null until the first render that passes the checks in renderToImage(), so users must test it
  // first.
  std::shared_ptr<Render::RenderEngine> engine_;
};

}  // namespace Korb::Gs
