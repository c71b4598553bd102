#pragma once
// What a graphics kernel is asked for: one kernel kind for drawing views on screen and off screen,
// one for the Glarion renderer.
#include "hostapi/korb_api.h"

class KORB_API NyGsKernelDescriptor {
 public:
  // Shaded and wireframe drawing of views.
  static const NyGsKernelDescriptor k3DDrawing;
  // The Glarion renderer: ray-cast renders of views into images.
  static const NyGsKernelDescriptor k3DGlarionRendering;

  int kind() const { return kind_; }
  const wchar_t* name() const;
  friend bool operator==(const NyGsKernelDescriptor& a, const NyGsKernelDescriptor& b) {
    return a.kind_ == b.kind_;
  }

 private:
  explicit constexpr NyGsKernelDescriptor(int kind) : kind_(kind) {}
  int kind_;
};
