#include "hostapi/db/solid3d.h"

#include <vector>

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDb3dSolid, NyDbMeshEntity)

NyDb3dSolid::NyDb3dSolid() = default;
NyDb3dSolid::~NyDb3dSolid() = default;

Korb::ErrorStatus NyDb3dSolid::createBox(double xLength, double yLength, double zLength) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!(xLength > 0.0 && yLength > 0.0 && zLength > 0.0)) return Korb::eInvalidInput;
  const double x = xLength / 2.0;
  const double y = yLength / 2.0;
  const double z = zLength / 2.0;
  const std::vector<NyGePoint3d> corners = {{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z},
                                            {-x, -y, z},  {x, -y, z},  {x, y, z},  {-x, y, z}};
  // Each face's vertices run counter-clockwise seen from outside.
  const std::vector<std::vector<int>> faces = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                               {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  return setMesh(corners, faces);
}
