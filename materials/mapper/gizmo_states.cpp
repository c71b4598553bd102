/*
 * Decides what hovering, leaving and pressing do to a mapper gizmo. The states hold no data, so
 * one instance of each serves all gizmos, and what differs per gizmo lives in the implementation
 * passed in. A press on a hovered grip or handle starts a drag, and the next press ends it through
 * the initial state. Events a state does not override fall to the empty base methods.
 */
#include "materials/mapper/gizmo_states.h"

#include "materials/mapper/mapper_gizmo_imp.h"

void GzMatState::transition(NyGzMaterialMapperImp& imp, GzMatState& target) {
  if (imp.state() == &target) return;
  // The old state exits while it is still current, so a commit made there sees the drag's state
  // and hot id. Only then is the target set and entered.
  imp.state()->exit(imp);
  imp.setState(&target);
  target.enter(imp);
}

GzMatInitialState& GzMatInitialState::instance() {
  static GzMatInitialState state;
  return state;
}
void GzMatInitialState::onOverGrip(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatGripHoverState::instance());
}
void GzMatInitialState::onOverHandle(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatGizmoHoverState::instance());
}
void GzMatInitialState::enter(NyGzMaterialMapperImp& imp) {
  imp.setHotId(kNoHotId);
  if (NyGzGizmo* sub = imp.subGizmo()) sub->cancelHover();
  imp.redrawOwner();
}
// From a hot state this commits the drag, as its exit runs. When the initial state is already
// current, nothing happens, not even a redraw.
void GzMatInitialState::makeCurrent(NyGzMaterialMapperImp& imp) {
  transition(imp, instance());
}

GzMatGripHoverState& GzMatGripHoverState::instance() {
  static GzMatGripHoverState state;
  return state;
}
// Goes straight to the other hover state. A detour through the initial state would clear the hot
// id that onHandleEvent has just set.
void GzMatGripHoverState::onOverHandle(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatGizmoHoverState::instance());
}
void GzMatGripHoverState::onLeft(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatInitialState::instance());
}
void GzMatGripHoverState::onButton(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatGripHotState::instance());
}
void GzMatGripHoverState::enter(NyGzMaterialMapperImp& imp) {
  imp.redrawOwner();
}

GzMatGizmoHoverState& GzMatGizmoHoverState::instance() {
  static GzMatGizmoHoverState state;
  return state;
}
void GzMatGizmoHoverState::onOverGrip(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatGripHoverState::instance());
}
void GzMatGizmoHoverState::onLeft(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatInitialState::instance());
}
void GzMatGizmoHoverState::onButton(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatGizmoHotState::instance());
}
void GzMatGizmoHoverState::enter(NyGzMaterialMapperImp& imp) {
  imp.redrawOwner();
}

GzMatGripHotState& GzMatGripHotState::instance() {
  static GzMatGripHotState state;
  return state;
}
void GzMatGripHotState::onButton(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatInitialState::instance());
}
void GzMatGripHotState::enter(NyGzMaterialMapperImp& imp) {
  imp.redrawOwner();
}
// The commit sits in exit rather than in onButton, so a drag ended by makeCurrent is committed
// too.
void GzMatGripHotState::exit(NyGzMaterialMapperImp& imp) {
  imp.commitShape();
}

GzMatGizmoHotState& GzMatGizmoHotState::instance() {
  static GzMatGizmoHotState state;
  return state;
}
void GzMatGizmoHotState::onButton(NyGzMaterialMapperImp& imp) {
  transition(imp, GzMatInitialState::instance());
}
void GzMatGizmoHotState::enter(NyGzMaterialMapperImp& imp) {
  imp.redrawOwner();
}
void GzMatGizmoHotState::exit(NyGzMaterialMapperImp& imp) {
  imp.commitShape();
}
