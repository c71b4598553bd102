#pragma once
// A texture mapper as a procedural texture's definition keeps it under "Mapper": its projection,
// tilings and auto transform as integers and its transform as sixteen doubles "Row0Col0" to
// "Row3Col3".
#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/gi_variant.h"
#include "hostapi/status.h"

// Nothing happens without a variant; else it is reset and filled.
void mapperToVariant(const NyGiMapper& mapper, NyGiVariant* variant);
// eNullPtr without a variant; the status of the first element that cannot be looked up, the mapper
// then left as it was (eInvalidInput for a projection or tiling the host has no value for); eOk with
// the mapper filled.
Korb::ErrorStatus mapperFromVariant(const NyGiVariant* variant, NyGiMapper& mapper);
