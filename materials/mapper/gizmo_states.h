#pragma once
// The grip and hover states of a mapper gizmo: stateless singletons that move the gizmo's
// implementation between nothing hovered, a grip or a sub-gizmo handle hovered, and either dragged.
class NyGzMaterialMapperImp;

class GzMatState {
 public:
  virtual ~GzMatState() = default;
  // Over a grip of the shape.
  virtual void onOverGrip(NyGzMaterialMapperImp& /*imp*/) {}
  // Over a handle of the sub-gizmo.
  virtual void onOverHandle(NyGzMaterialMapperImp& /*imp*/) {}
  // The cursor left.
  virtual void onLeft(NyGzMaterialMapperImp& /*imp*/) {}
  virtual void onButton(NyGzMaterialMapperImp& /*imp*/) {}
  virtual void enter(NyGzMaterialMapperImp& /*imp*/) {}
  virtual void exit(NyGzMaterialMapperImp& /*imp*/) {}

 protected:
  // Exit of the current state, then enter of the target; nothing when it is current already.
  static void transition(NyGzMaterialMapperImp& imp, GzMatState& target);
};

class GzMatInitialState : public GzMatState {
 public:
  static GzMatInitialState& instance();
  void onOverGrip(NyGzMaterialMapperImp& imp) override;
  void onOverHandle(NyGzMaterialMapperImp& imp) override;
  void enter(NyGzMaterialMapperImp& imp) override;
  // Brings the implementation back here (the transition order as for any event).
  static void makeCurrent(NyGzMaterialMapperImp& imp);
};

class GzMatGripHoverState : public GzMatState {
 public:
  static GzMatGripHoverState& instance();
  void onOverHandle(NyGzMaterialMapperImp& imp) override;
  void onLeft(NyGzMaterialMapperImp& imp) override;
  void onButton(NyGzMaterialMapperImp& imp) override;
  void enter(NyGzMaterialMapperImp& imp) override;
};

class GzMatGizmoHoverState : public GzMatState {
 public:
  static GzMatGizmoHoverState& instance();
  void onOverGrip(NyGzMaterialMapperImp& imp) override;
  void onLeft(NyGzMaterialMapperImp& imp) override;
  void onButton(NyGzMaterialMapperImp& imp) override;
  void enter(NyGzMaterialMapperImp& imp) override;
};

// A drag runs; leaving commits the dragged shape.
class GzMatGripHotState : public GzMatState {
 public:
  static GzMatGripHotState& instance();
  void onButton(NyGzMaterialMapperImp& imp) override;
  void enter(NyGzMaterialMapperImp& imp) override;
  void exit(NyGzMaterialMapperImp& imp) override;
};

class GzMatGizmoHotState : public GzMatState {
 public:
  static GzMatGizmoHotState& instance();
  void onButton(NyGzMaterialMapperImp& imp) override;
  void enter(NyGzMaterialMapperImp& imp) override;
  void exit(NyGzMaterialMapperImp& imp) override;
};
