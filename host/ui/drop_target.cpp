#include "hostapi/ui/drop_target.h"

CRyUiDropTarget::CRyUiDropTarget() = default;
CRyUiDropTarget::~CRyUiDropTarget() = default;

void nyedAddDropTarget(CRyUiDropTarget* target) {
  if (target != nullptr) target->setRegistered(true);
}

void nyedRemoveDropTarget(CRyUiDropTarget* target) {
  if (target != nullptr) target->setRegistered(false);
}
