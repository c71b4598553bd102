#include "materials/swatch_geometry.h"

NyRxClass* CNyDbMtlSwatchGeometry::runtimeClass_ = nullptr;
NyRxClass* NyDbMtlSwatchGeometryCustomizationPE::runtimeClass_ = nullptr;
