#pragma once
// The protocol through which an entity class tells the property palette which of its properties
// to show.
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class KORB_API NyDbPropertyFilterCustomizationPE : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbPropertyFilterCustomizationPE);
};
