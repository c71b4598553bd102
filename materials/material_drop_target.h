#pragma once
// The drop target that applies materials dragged from the material browser onto the drawing view.
#include "hostapi/ui/drop_target.h"

class CTessaraMaterialUiDropTarget : public CRyUiDropTarget {
 public:
  ~CTessaraMaterialUiDropTarget() override;
};
