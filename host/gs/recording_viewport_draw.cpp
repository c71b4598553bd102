/*
 * Records drawing calls as primitives in world coordinates, which can then be listed, outlined and
 * picked by pixel. Each primitive is stored with the transform already applied and a copy of the
 * traits of that moment, so later changes leave it alone. The viewport maps world points to
 * pixels, through a drawing view when it has a number and otherwise by its own eye frame and
 * scale. markerAtPixel joins the two: it outlines each primitive, projects the points and measures
 * their distance to the pixel.
 */
#include "host/gs/recording_viewport_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "host/gs/view_camera.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/gs/viewport_display.h"

namespace Korb::Gs {

namespace {

constexpr int kCurveSegments = 64;

NyGeVector3d rotated(const NyGeVector3d& v, const NyGeVector3d& axis, double angle) {
  // Rodrigues' rotation about a unit axis.
  const NyGeVector3d k = axis.normal();
  // Turning (1, 0, 0) by 90 degrees about z leaves only the cross product, (0, 1, 0). The last
  // term keeps the part of v that lies along the axis.
  return v * std::cos(angle) + k.crossProduct(v) * std::sin(angle) +
         k * (k.dotProduct(v) * (1 - std::cos(angle)));
}

double distanceToSegment(const NyGePoint2d& p, const NyGePoint2d& a, const NyGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // A segment of no length takes t = 0 and measures to a. Clamping makes a point past an end
  // measure to that end: from (5, 3) to the segment (0, 0)-(4, 0), t = 20 / 16 = 1.25 becomes 1
  // and the distance is hypot(1, 3), about 3.16.
  double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule: each edge crossed to the right of p flips the answer, so the winding direction
// does not matter.
bool inside(const NyGePoint2d& p, const std::vector<NyGePoint2d>& polygon) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const NyGePoint2d& a = polygon[i];
    const NyGePoint2d& b = polygon[j];
    // The first test passes only when the ends lie on different sides of p.y, so the division
    // never meets a zero height. A repeated closing point adds an edge that is simply skipped.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

std::vector<NyGePoint3d> RecordedPrimitive::outline() const {
  if (kind != kCircle && kind != kArc) {
    std::vector<NyGePoint3d> closed = points;
    // The first point is repeated so that the closing edge counts in distance tests. A shell gives
    // its vertices in order, without regard to its faces.
    if (kind == kPolygon && !closed.empty()) closed.push_back(closed.front());
    return closed;
  }
  // A full turn covers the same circle from any start, so a circle's recorded start vector is not
  // needed.
  const NyGeVector3d start = kind == kCircle ? normal.perpVector() : startVector.normal();
  const double sweep = kind == kCircle ? 2 * std::numbers::pi : sweepAngle;
  std::vector<NyGePoint3d> sampled;
  // 64 segments need 65 samples; the last one ends the arc, or closes the circle on its first
  // point.
  for (int i = 0; i <= kCurveSegments; ++i) {
    sampled.push_back(center + rotated(start, normal, sweep * i / kCurveSegments) * radius);
  }
  return sampled;
}

RecordingViewport::RecordingViewport(double pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit) {}

RecordingViewport RecordingViewport::ofDrawingView(int viewportNumber) {
  RecordingViewport viewport;
  // Set before the record is opened, so that a viewport returned early still projects through its
  // number, with the default eye frame.
  viewport.viewportNumber_ = viewportNumber;
  NyDbObjectPointer<NyDbAbstractViewTableRecord> record(nygsViewportId(viewportNumber), NyDb::kForRead);
  if (record.openStatus() != Korb::eOk) return viewport;
  const ViewCamera camera = cameraOfViewRecord(*record.object());
  const NyGeVector3d z = (camera.position - camera.target).normal();
  // Takes out the part of up that lies along the view direction, so the axes are perpendicular. If
  // nothing is left, up was parallel to the view and any perpendicular serves.
  const NyGeVector3d up = camera.up - z * camera.up.dotProduct(z);
  const NyGeVector3d y = up.length() > 0 ? up.normal() : z.perpVector();
  viewport.eyeToWorld_ = NyGeMatrix3d::alignCoordSys(camera.target, y.crossProduct(z), y, z);
  viewport.camera_ = camera.position;
  viewport.perspective_ = camera.perspective;
  return viewport;
}

void RecordingViewport::setPerspective(bool perspective, const NyGePoint3d& camera) {
  perspective_ = perspective;
  camera_ = camera;
}

bool RecordingViewport::toPixel(const NyGePoint3d& point, NyGePoint2d& pixel) const {
  // A numbered view does its own projection; the eye frame, scale and camera below serve only
  // number 0.
  if (viewportNumber_ != 0) return nygsWorldToWindowPixel(viewportNumber_, point, pixel);
  const NyGePoint3d eye = eyeToWorld_.inverse() * point;
  double scale = pixelsPerUnit_;
  if (perspective_) {
    // The set scale holds at the eye origin; nearer points grow.
    const double atOrigin = (eyeToWorld_.inverse() * camera_).z;
    // The point's distance in front of the camera along eye z; a point level with the camera or
    // behind it has no pixel. With the camera at z = 10, a point at z = 5 has depth 5 and is drawn
    // at twice the set scale.
    const double depth = atOrigin - eye.z;
    if (!(depth > 0)) return false;
    scale *= atOrigin / depth;
  }
  // Pixel y grows downwards while eye y grows upwards, hence the sign.
  pixel = {eye.x * scale, -eye.y * scale};
  return true;
}

void RecordingViewport::getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixels,
                                                 bool includePerspective) const {
  // Without perspective the set scale holds everywhere. Otherwise the size is measured by
  // projecting the point and its neighbours one unit along eye x and y, with 0 by 0 as the answer
  // if one of them has no pixel.
  if (viewportNumber_ == 0 && !(perspective_ && includePerspective)) {
    pixels = {pixelsPerUnit_, pixelsPerUnit_};
    return;
  }
  NyGePoint3d originEye;
  NyGeVector3d eyeX, eyeY, eyeZ;
  eyeToWorld_.getCoordSystem(originEye, eyeX, eyeY, eyeZ);
  NyGePoint2d at, alongX, alongY;
  if (!toPixel(point, at) || !toPixel(point + eyeX.normal(), alongX) ||
      !toPixel(point + eyeY.normal(), alongY)) {
    pixels = {0, 0};
    return;
  }
  pixels = {std::hypot(alongX.x - at.x, alongX.y - at.y), std::hypot(alongY.x - at.x, alongY.y - at.y)};
}

RecordingViewportDraw::RecordingViewportDraw(RecordingViewport viewport) : viewport_(std::move(viewport)) {}

std::vector<RecordedPrimitive> RecordingViewportDraw::drawn() const {
  std::vector<RecordedPrimitive> result;
  for (const RecordedPrimitive& primitive : primitives_) {
    if (primitive.kind != RecordedPrimitive::kPush && primitive.kind != RecordedPrimitive::kPop) {
      result.push_back(primitive);
    }
  }
  return result;
}

void RecordingViewportDraw::clear() {
  // Open transforms and traits go with the primitives, so nothing carries over into the next
  // recording; the viewport stays.
  primitives_.clear();
  stack_.clear();
  traits_ = {};
}

long RecordingViewportDraw::markerAtPixel(const NyGePoint2d& pixel, double within) const {
  long best = 0;
  double bestDistance = within;
  for (const RecordedPrimitive& primitive : drawn()) {
    // These two marker values can never be picked, and 0 is also the answer when nothing is near
    // enough.
    if (primitive.traits.marker == 0 || primitive.traits.marker == -1) continue;
    std::vector<NyGePoint2d> projected;
    for (const NyGePoint3d& point : primitive.outline()) {
      NyGePoint2d p;
      if (viewport_.toPixel(point, p)) projected.push_back(p);
    }
    if (projected.empty()) continue;
    double distance = std::numeric_limits<double>::infinity();
    // Only a polygon that is always filled can be hit in its interior; others must be hit near an
    // edge.
    if (primitive.kind == RecordedPrimitive::kPolygon && primitive.traits.fill == kNyGiFillAlways &&
        inside(pixel, projected)) {
      distance = 0;
    }
    for (size_t i = 0; i + 1 < projected.size(); ++i) {
      distance = std::min(distance, distanceToSegment(pixel, projected[i], projected[i + 1]));
    }
    // A single projected point forms no segment, so the loop above leaves its distance infinite.
    if (projected.size() == 1) distance = std::hypot(pixel.x - projected[0].x, pixel.y - projected[0].y);
    // Accepts a distance of exactly `within`, and on a tie the primitive recorded later wins.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = primitive.traits.marker;
    }
  }
  return best;
}

bool RecordingViewportDraw::pushModelTransform(const NyGeMatrix3d& transform) {
  // Each entry holds the whole product, so a pop need not undo anything. A point passes through
  // the newest transform first.
  stack_.push_back(current() * transform);
  RecordedPrimitive pushed = start(RecordedPrimitive::kPush);
  pushed.transform = stack_.back();
  primitives_.push_back(pushed);
  return true;
}

bool RecordingViewportDraw::popModelTransform() {
  // A pop without a matching push is refused and leaves no record.
  if (stack_.empty()) return false;
  stack_.pop_back();
  primitives_.push_back(start(RecordedPrimitive::kPop));
  return true;
}

RecordedPrimitive RecordingViewportDraw::start(RecordedPrimitive::Kind kind) const {
  RecordedPrimitive primitive;
  primitive.kind = kind;
  primitive.traits = traits_;
  return primitive;
}

bool RecordingViewportDraw::points(RecordedPrimitive::Kind kind, int count, const NyGePoint3d* points) {
  // Refuses before anything is recorded; shell relies on this when it adds its faces to the last
  // primitive.
  if (count <= 0 || points == nullptr) return false;
  RecordedPrimitive primitive = start(kind);
  const NyGeMatrix3d toWorld = current();
  for (int i = 0; i < count; ++i) primitive.points.push_back(toWorld * points[i]);
  primitives_.push_back(std::move(primitive));
  return true;
}

bool RecordingViewportDraw::polyline(int count, const NyGePoint3d* vertices) {
  return points(RecordedPrimitive::kPolyline, count, vertices);
}

bool RecordingViewportDraw::polygon(int count, const NyGePoint3d* vertices) {
  return points(RecordedPrimitive::kPolygon, count, vertices);
}

bool RecordingViewportDraw::circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) {
  if (!circularArc(center, radius, normal, normal.perpVector(), 2 * std::numbers::pi, kNyGiArcSimple))
    return false;
  // Recording the circle as an arc shares the handling of scale; the entry just appended then only
  // needs its kind changed.
  primitives_.back().kind = RecordedPrimitive::kCircle;
  return true;
}

bool RecordingViewportDraw::circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                                        const NyGeVector3d& startVector, double sweepAngle,
                                        NyGiArcType /*arcType*/) {
  RecordedPrimitive primitive = start(RecordedPrimitive::kArc);
  const NyGeMatrix3d toWorld = current();
  primitive.center = toWorld * center;
  primitive.startVector = toWorld * startVector;
  primitive.normal = (toWorld * normal).normal();
  // A model transform may scale: the radius follows the start vector's change of length.
  const double scale = startVector.length() > 0 ? primitive.startVector.length() / startVector.length() : 1.0;
  // Under a transform that doubles lengths, a start vector 2 long becomes 4 long, so a radius of 3
  // is stored as 6.
  primitive.radius = radius * scale;
  primitive.startVector = primitive.startVector.normal();
  primitive.sweepAngle = sweepAngle;
  primitives_.push_back(std::move(primitive));
  return true;
}

bool RecordingViewportDraw::shell(int vertexCount, const NyGePoint3d* vertices, int faceListSize,
                                  const int* faceList) {
  if (!points(RecordedPrimitive::kShell, vertexCount, vertices)) return false;
  // The face list is copied, so the caller's array need not outlive the call. Without one the
  // shell keeps just its vertices.
  if (faceList != nullptr && faceListSize > 0)
    primitives_.back().faceList.assign(faceList, faceList + faceListSize);
  return true;
}

}  // namespace Korb::Gs
