/*
 * Defines the runtime class members of the reactors' base class.
 */
#include "hostapi/db/object_reactor.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyDbObjectReactor, NyRxObject)

NyDbObjectReactor::~NyDbObjectReactor() = default;
