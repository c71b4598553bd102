#pragma once
// The table of COM classes that CoCreateInstance can make. The stand-in's own classes register
// themselves when the host library loads; tests may put their own class in place of one.
#include <functional>

#include "hostapi/com/unknown.h"

namespace Korb {

// Makes a new object and hands out the interface asked for.
using ComClassFactory = std::function<HRESULT(REFIID iid, void** object)>;

// Answers the factory that was registered for the class before (empty when none); an empty factory
// withdraws the class.
KORB_API ComClassFactory registerComClass(const CLSID& clsid, ComClassFactory factory);

}  // namespace Korb
