/*
 * Defines the runtime class members that tie NyDbPropertyFilterCustomizationPE to NyRxObject.
 */
#include "hostapi/db/property_filter_pe.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyDbPropertyFilterCustomizationPE, NyRxObject)
