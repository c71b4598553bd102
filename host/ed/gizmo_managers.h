#pragma once
// The stand-in's gizmo managers, one per document: dropped when the document closes, and all of them
// when a test session starts again.
#include "hostapi/korb_api.h"

class NyApDocument;

namespace Korb {

KORB_API void releaseGizmoManager(NyApDocument* document);
KORB_API void resetGizmoManagers();

}  // namespace Korb
