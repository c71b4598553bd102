#pragma once
// The requests of the legacy render module, answered over one drawing's light store.
#include "hostapi/db/resbuf.h"

class NyDbDatabase;

namespace Korb::LegacyRender {

// Answers one request list: 0 or the module's status; a reply list (or null) for the caller to free.
// A list it cannot read answers a status and changes nothing.
int answerRequest(NyDbDatabase& database, const resbuf* request, resbuf** reply);

}  // namespace Korb::LegacyRender
