#include "hostapi/ui/drop_target.h"

CRyUiDropTarget::CRyUiDropTarget() = default;
CRyUiDropTarget::~CRyUiDropTarget() = default;
