#pragma once
// The host's gizmo framework: the gizmo base, the factories registered by class id with the gizmo
// service, each document's gizmo manager, and the host's own Move and Rotate gizmos.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/geometry.h"
#include "hostapi/gs/viewport_draw.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class NyApDocument;

// What the host hands a gizmo's input-point filter for one cursor move.
struct NyGzInputPoint {
  // True while the button that started a drag is down.
  bool dragging = false;
  NyGePoint3d point;
};

// Mouse flags of a handle event.
inline constexpr unsigned kNyGzButtonEvent = 1;
inline constexpr unsigned kNyGzIgnoredEvent = 16;

// The base of every gizmo the host's gizmo manager shows. A gizmo draws itself in the viewport;
// what the cursor is over reaches it as the selection marker it drew there (onHandleEvent).
class KORB_API NyGzGizmo : public NyGiDrawable {
 public:
  NYRX_DECLARE_MEMBERS(NyGzGizmo);

  virtual const wchar_t* classId() const { return L""; }
  // The marker under the cursor with the mouse flags, or the reset of the hover; whether the gizmo
  // took it.
  virtual bool onHandleEvent(long subentId, unsigned flags, bool reset);
  // Sees every input point; the host's base only counts them. Its result is 0.
  virtual int inputPointFilter(const NyGzInputPoint& input);
  virtual NyCmEntityColor highlightColor() const { return {255, 255, 0}; }
  virtual void setModel(NyRxObject* model) { model_ = model; }
  virtual NyRxObject* model() const { return model_; }
  virtual void setPosition(const NyGePoint3d& position) { position_ = position; }
  virtual NyGePoint3d position() const { return position_; }
  virtual void setOrientation(const NyGeMatrix3d& orientation) { orientation_ = orientation; }
  virtual NyGeMatrix3d orientation() const { return orientation_; }
  // Asks the host to draw the gizmo again (the stand-in counts the asks).
  virtual void redraw() { ++redrawCount_; }
  virtual int deactivate() { return 0; }
  // The model it works on is gone or given up.
  virtual void onErased(NyRxObject* model);
  virtual void resetState() {}
  virtual void resetStateAndRedraw() {}
  virtual void resetShape() {}
  virtual void refresh() {}
  virtual void cancelHover() {}

  int redrawCount() const { return redrawCount_; }
  int inputPointCount() const { return inputPointCount_; }

 private:
  NyRxObject* model_ = nullptr;
  NyGePoint3d position_;
  NyGeMatrix3d orientation_;
  int redrawCount_ = 0;
  int inputPointCount_ = 0;
};

class KORB_API NyGzClassFactory : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyGzClassFactory);
  virtual NyRxObject* createGizmo() = 0;
};

class KORB_API NyGzService : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyGzService);
  // The service from the system registry (entry "NyGzService"), or null when the host has none.
  static NyGzService* getService();
  // 0, 23 when the id is registered already, 3 for a missing id or factory.
  int registerClass(const wchar_t* classId, NyGzClassFactory* factory);
  // 0, 22 when the id is not registered.
  int unregisterClass(const wchar_t* classId);
  NyGzClassFactory* factory(const wchar_t* classId) const;
  size_t registeredCount() const { return factories_.size(); }
  // A new gizmo of the class id, the host's own Move and Rotate gizmos included; the caller owns it.
  // Null for an id nobody made a factory for, or a factory that made no gizmo.
  NyGzGizmo* createGizmo(const wchar_t* classId) const;

 private:
  std::map<std::wstring, NyGzClassFactory*> factories_;
};

inline constexpr const wchar_t* NYGZ_SERVICE_OBJ = L"NyGzService";

// The gizmos of one document: it makes them by class id and owns them until the document closes
// (or the edit that made them ends).
class KORB_API NyGzManager {
 public:
  NyGzManager();
  ~NyGzManager();
  NyGzManager(const NyGzManager&) = delete;
  NyGzManager& operator=(const NyGzManager&) = delete;

  // Null for a class id without a factory.
  NyGzGizmo* createGizmo(const wchar_t* classId);
  // An edit with the gizmos starts and ends; at its end the gizmos it made are deleted.
  void begin();
  void end();
  bool isEditing() const { return editing_; }
  std::vector<NyGzGizmo*> gizmos() const;

 private:
  std::vector<std::unique_ptr<NyGzGizmo>> gizmos_;
  bool editing_ = false;
};

// The document's manager, made when asked for and missing; null without a document.
KORB_API NyGzManager* nygzManager(NyApDocument* document, bool createIfNone);

// The host's Move gizmo: arrows along X (handle 1), Y (2) and Z (4) and the planes XY (3), XZ (5)
// and YZ (6), each drawn with its handle id as selection marker.
class KORB_API NyGzMove : public NyGzGizmo {
 public:
  NYRX_DECLARE_MEMBERS(NyGzMove);
  static constexpr const wchar_t* GizmoName = L"NyGzMove";
  const wchar_t* classId() const override { return GizmoName; }
  void subViewportDraw(NyGiViewportDraw* draw) override;
};

// The host's Rotate gizmo: rings about X (handle 1), Y (2) and Z (4), and three that turn nothing
// (3, 5, 6: the view ring, the free ball and its centre).
class KORB_API NyGzRotate : public NyGzGizmo {
 public:
  NYRX_DECLARE_MEMBERS(NyGzRotate);
  static constexpr const wchar_t* GizmoName = L"NyGzRotate";
  const wchar_t* classId() const override { return GizmoName; }
  void subViewportDraw(NyGiViewportDraw* draw) override;
};

// The host shows the drawing view in wireframe while one of these lives.
class KORB_API DisplayWireframeOverride {
 public:
  DisplayWireframeOverride();
  ~DisplayWireframeOverride();
  DisplayWireframeOverride(const DisplayWireframeOverride&) = delete;
  DisplayWireframeOverride& operator=(const DisplayWireframeOverride&) = delete;
  static int activeCount();
};
