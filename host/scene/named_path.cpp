/*
 * Compares the ends of path geometries and gives NyDbNamedPath a default getGeometry, which leaves
 * its argument untouched and reports eNotImplementedYet.
 */
#include "hostapi/scene/named_path.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbNamedPath, NyDbObject)

bool NyDbPathGeometry::isPoint() const {
  // A closed path may also end where it starts, hence the test of `closed`.
  return !closed && startPoint.isEqualTo(endPoint);
}

bool NyDbPathGeometry::hasSameEnds(const NyDbPathGeometry& other) const {
  return startPoint.isEqualTo(other.startPoint) && endPoint.isEqualTo(other.endPoint);
}

NyDbNamedPath::NyDbNamedPath() = default;
NyDbNamedPath::~NyDbNamedPath() = default;

Korb::ErrorStatus NyDbNamedPath::getGeometry(NyDbPathGeometry& /*geometry*/) const {
  return Korb::eNotImplementedYet;
}
