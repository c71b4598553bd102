/*
 * Calls desc() of the path classes and the motion path for the effect of the call alone; the
 * results are dropped.
 */
#include "host/scene/motion_path_classes.h"

#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/motion_path.h"
#include "hostapi/scene/named_path.h"
#include "hostapi/scene/point_path.h"

namespace Korb::Scene {

void registerMotionPathClasses() {
  for (auto desc :
       {&NyDbNamedPath::desc, &NyDbPointPath::desc, &NyDbCurvePath::desc, &NyDbMotionPath::desc}) {
    desc();
  }
}

}  // namespace Korb::Scene
