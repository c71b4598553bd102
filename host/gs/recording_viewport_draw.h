#pragma once
// A viewport draw context that records what a drawable draws, in world coordinates, with the traits
// in force and the model transforms pushed; its viewport is the drawing view's (or one a test sets),
// and a window pixel finds the selection marker drawn nearest to it, as the host's picking does.
#include <optional>
#include <vector>

#include "hostapi/gs/viewport_draw.h"

namespace Korb::Gs {

struct RecordedTraits {
  long marker = 0;
  NyCmEntityColor trueColor;
  // Set by setColor, cleared by setTrueColor.
  std::optional<unsigned short> colorIndex;
  NyGiFillType fill = kNyGiFillNever;
  int lineWeight = 0;
};

struct RecordedPrimitive {
  enum Kind { kPolyline, kPolygon, kCircle, kArc, kShell, kPush, kPop };
  Kind kind = kPolyline;
  RecordedTraits traits;
  // Polylines, polygons and shells: their vertices in the world.
  std::vector<NyGePoint3d> points;
  std::vector<int> faceList;
  // Circles and arcs in the world (the radius scaled by the model transform).
  NyGePoint3d center;
  double radius = 0;
  NyGeVector3d normal;
  NyGeVector3d startVector;
  double sweepAngle = 0;
  // Pushes: the whole model transform in force after the push.
  NyGeMatrix3d transform;
  // The points a curve passes through, in the world (circles and arcs sampled).
  std::vector<NyGePoint3d> outline() const;
};

class KORB_API RecordingViewport : public NyGiViewport {
 public:
  // A parallel view from above (the eye looks down world -Z) at the given scale.
  explicit RecordingViewport(double pixelsPerUnit = 1.0);
  // The drawing view's viewport of that number, as its camera stands now.
  static RecordingViewport ofDrawingView(int viewportNumber);

  void setPerspective(bool perspective, const NyGePoint3d& camera);
  void setEyeToWorld(const NyGeMatrix3d& eyeToWorld) { eyeToWorld_ = eyeToWorld; }
  void setPixelsPerUnit(double pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit; }

  void getEyeToWorldTransform(NyGeMatrix3d& transform) const override { transform = eyeToWorld_; }
  void getCameraLocation(NyGePoint3d& location) const override { location = camera_; }
  bool isPerspective() const override { return perspective_; }
  void getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixels,
                                bool includePerspective = true) const override;
  // Where a world point lands in the window (y down); false behind the camera.
  bool toPixel(const NyGePoint3d& point, NyGePoint2d& pixel) const;

 private:
  int viewportNumber_ = 0;
  NyGeMatrix3d eyeToWorld_;
  NyGePoint3d camera_{0, 0, 1};
  bool perspective_ = false;
  double pixelsPerUnit_ = 1.0;
};

class KORB_API RecordingViewportDraw : public NyGiViewportDraw,
                                       private NyGiViewportGeometry,
                                       private NyGiSubEntityTraits {
 public:
  explicit RecordingViewportDraw(RecordingViewport viewport = RecordingViewport());

  NyGiViewportGeometry* geometry() override { return this; }
  NyGiSubEntityTraits* subEntityTraits() override { return this; }
  const NyGiViewport* viewport() const override { return &viewport_; }

  const std::vector<RecordedPrimitive>& primitives() const { return primitives_; }
  // Only what is drawn (no pushes and pops).
  std::vector<RecordedPrimitive> drawn() const;
  int transformDepth() const { return static_cast<int>(stack_.size()); }
  const RecordedTraits& traits() const { return traits_; }
  void clear();
  // The marker of what is drawn nearest the pixel (window pixels, y down) within the distance, what
  // is drawn last winning a tie; 0 when nothing marked lies that near. A filled polygon holds the
  // pixels inside it.
  long markerAtPixel(const NyGePoint2d& pixel, double within = 4.0) const;

 private:
  bool pushModelTransform(const NyGeMatrix3d& transform) override;
  bool popModelTransform() override;
  bool polyline(int count, const NyGePoint3d* points) override;
  bool polygon(int count, const NyGePoint3d* points) override;
  bool circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) override;
  bool circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType) override;
  bool shell(int vertexCount, const NyGePoint3d* vertices, int faceListSize, const int* faceList) override;
  void setSelectionMarker(long marker) override { traits_.marker = marker; }
  void setTrueColor(const NyCmEntityColor& color) override {
    traits_.trueColor = color;
    traits_.colorIndex.reset();
  }
  void setColor(unsigned short colorIndex) override { traits_.colorIndex = colorIndex; }
  void setFillType(NyGiFillType fill) override { traits_.fill = fill; }
  void setLineWeight(int weight) override { traits_.lineWeight = weight; }

  NyGeMatrix3d current() const { return stack_.empty() ? NyGeMatrix3d() : stack_.back(); }
  RecordedPrimitive start(RecordedPrimitive::Kind kind) const;
  bool points(RecordedPrimitive::Kind kind, int count, const NyGePoint3d* points);

  RecordingViewport viewport_;
  RecordedTraits traits_;
  std::vector<NyGeMatrix3d> stack_;
  std::vector<RecordedPrimitive> primitives_;
};

}  // namespace Korb::Gs
