#pragma once
// The protocol through which an entity class tells the property palette which of its properties
// to show.
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class KORB_API NyDbPropertyFilterCustomizationPE : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbPropertyFilterCustomizationPE);
  // Whether the palette lists a property of the object, and whether the user may change it there.
  virtual bool isPropertyShown(const NyRxObject* /*object*/, const wchar_t* /*property*/) const {
    return true;
  }
  virtual bool isPropertyEditable(const NyRxObject* /*object*/, const wchar_t* /*property*/) const {
    return true;
  }
};
