#pragma once
// What a drawable draws itself with in one viewport: the geometry calls (in model coordinates under
// a stack of model transforms), the traits of what follows (selection marker, colour, fill) and the
// viewport's camera and scale.
#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/geometry.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

enum NyGiFillType : int { kNyGiFillAlways = 1, kNyGiFillNever = 2 };
enum NyGiArcType : int { kNyGiArcSimple = 0, kNyGiArcSector = 1, kNyGiArcChord = 2 };

class NyGiSubEntityTraits {
 public:
  virtual ~NyGiSubEntityTraits() = default;
  // The id the host's picking answers for what is drawn next (0: none).
  virtual void setSelectionMarker(long marker) = 0;
  virtual void setTrueColor(const NyCmEntityColor& color) = 0;
  virtual void setColor(unsigned short colorIndex) = 0;
  virtual void setFillType(NyGiFillType fill) = 0;
  virtual void setLineWeight(int weight) = 0;
  // The material and the mapper of what is drawn next; a viewport draw shows neither.
  virtual void setMaterial(const NyDbObjectId& /*materialId*/) {}
  virtual void setMapper(const NyGiMapper* /*mapper*/) {}
};

class NyGiViewportGeometry {
 public:
  virtual ~NyGiViewportGeometry() = default;
  // The transform takes the coordinates of what follows into those of the level below.
  virtual bool pushModelTransform(const NyGeMatrix3d& transform) = 0;
  virtual bool popModelTransform() = 0;
  virtual bool polyline(int count, const NyGePoint3d* points) = 0;
  virtual bool polygon(int count, const NyGePoint3d* points) = 0;
  virtual bool circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) = 0;
  virtual bool circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                           const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType) = 0;
  // Faces as counts followed by vertex indices.
  virtual bool shell(int vertexCount, const NyGePoint3d* vertices, int faceListSize, const int* faceList) = 0;
};

class NyGiViewport {
 public:
  virtual ~NyGiViewport() = default;
  virtual void getEyeToWorldTransform(NyGeMatrix3d& transform) const = 0;
  virtual void getCameraLocation(NyGePoint3d& location) const = 0;
  virtual bool isPerspective() const = 0;
  // How many pixels one drawing unit covers along the window's x and y at the point.
  virtual void getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixels,
                                        bool includePerspective = true) const = 0;
};

class NyGiViewportDraw {
 public:
  virtual ~NyGiViewportDraw() = default;
  virtual NyGiViewportGeometry* geometry() = 0;
  virtual NyGiSubEntityTraits* subEntityTraits() = 0;
  virtual const NyGiViewport* viewport() const = 0;
};

// Something the host draws: it draws itself once for all viewports (world draw) or, when that
// answers false, once per viewport.
class KORB_API NyGiDrawable : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyGiDrawable);
  void viewportDraw(NyGiViewportDraw* draw) { subViewportDraw(draw); }
  virtual bool subWorldDraw() { return false; }
  virtual void subViewportDraw(NyGiViewportDraw* /*draw*/) {}
};
