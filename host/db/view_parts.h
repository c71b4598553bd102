#pragma once
// What view records and layout viewports share: the sun they own, and the backgrounds they had
// before, one a drawable type.
#include <map>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/gi_photographic_exposure.h"
#include "hostapi/db/object_id.h"
#include "hostapi/status.h"

class NyDbObject;

namespace Korb::Db {

// Makes the sun the view's (added to the view's database when new, owned by the view).
Korb::ErrorStatus takeSun(NyDbObject& view, NyDbObjectId& slot, NyDbObjectId& sunId, NyDbObject* sun,
                          bool eraseOldSun);

using PreviousBackgrounds = std::map<int, NyDbObjectId>;
NyDbObjectId previousBackgroundOf(const PreviousBackgrounds& backgrounds, int drawableType);
// A null id forgets the type.
void setPreviousBackgroundOf(PreviousBackgrounds& backgrounds, const NyDbObjectId& id, int drawableType);
// "previousBackgrounds": [[type, handle], ...], written only when there is one.
void writePreviousBackgrounds(NyDbDwgFiler& filer, const PreviousBackgrounds& backgrounds);
Korb::ErrorStatus readPreviousBackgrounds(NyDbDwgFiler& filer, PreviousBackgrounds& backgrounds);
// "brightness" and "whitePoint" of the tone operator, written only when they are not the defaults;
// a drawing without them keeps the defaults.
void writeToneParameters(NyDbDwgFiler& filer, const NyGiPhotographicExposureParameters& tone);
Korb::ErrorStatus readToneParameters(NyDbDwgFiler& filer, NyGiPhotographicExposureParameters& tone);

}  // namespace Korb::Db
