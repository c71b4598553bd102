#include "materials/material_drop_target.h"

CTessaraMaterialUiDropTarget::~CTessaraMaterialUiDropTarget() = default;
