#pragma once
// The properties of a set of objects of one class as the host's property inspector takes them: one
// dynamic property per row of the class's table that applies to every object, read from all of them
// ("*VARIES*" where they differ) and written to all of them under a lock of their document.
#include <vector>

#include "host/ui/object_property_rows.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/object_id.h"
#include "hostapi/ui/dynamic_property.h"

namespace Korb {

inline constexpr const wchar_t* kVariesText = L"*VARIES*";

// The table of the class of the objects when they all share one; null otherwise (or for none).
const std::vector<ObjectPropertyRow>* sharedPropertyRows(const std::vector<NyDbObjectId>& objects);

// A property manager holding the objects' properties of those rows.
CComPtr<IPropertyManager2> makeObjectPropertyManager(const std::vector<ObjectPropertyRow>& rows,
                                                     const std::vector<NyDbObjectId>& objects);

}  // namespace Korb
