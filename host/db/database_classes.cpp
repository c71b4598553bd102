/*
 * Runs the desc function of each listed database class, once per process, so that the classes are
 * known before objects are made by class name. The database constructor calls it before doing
 * anything else, which makes repeated calls normal.
 */
#include "host/db/database_classes.h"

#include "hostapi/db/arc.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/camera.h"
#include "hostapi/db/circle.h"
#include "hostapi/db/curve.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/ellipse.h"
#include "hostapi/db/geo_data.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/line.h"
#include "hostapi/db/material.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/db/polyline.h"
#include "hostapi/db/polyline_3d.h"
#include "hostapi/db/proxy_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/region.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/spline.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/db/surface.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/db/visual_style.h"
#include "hostapi/db/xrecord.h"

namespace Korb::Db {

void registerDatabaseClasses() {
  // A local static is initialised on the first call only, and C++ makes other threads wait until
  // that has finished. Later databases therefore pass straight through, and the list is not walked
  // again.
  static const bool registered = [] {
    // The list holds addresses of the static desc functions, not their results, so nothing runs
    // until the loop calls them. Since auto must deduce a single type, each entry needs the same
    // signature. A new class that drawings can contain belongs here, or its name may still be
    // unknown when a drawing is read.
    for (auto desc : {&NyDbObject::desc,
                      &NyDbDictionary::desc,
                      &NyDbXrecord::desc,
                      &NyDbProxyObject::desc,
                      &NyDbSymbolTable::desc,
                      &NyDbSymbolTableRecord::desc,
                      &NyDbLayerTable::desc,
                      &NyDbLayerTableRecord::desc,
                      &NyDbRegAppTable::desc,
                      &NyDbRegAppTableRecord::desc,
                      &NyDbBlockTable::desc,
                      &NyDbBlockTableRecord::desc,
                      &NyDbViewportTable::desc,
                      &NyDbAbstractViewTableRecord::desc,
                      &NyDbViewportTableRecord::desc,
                      &NyDbViewTable::desc,
                      &NyDbViewTableRecord::desc,
                      &NyDbVisualStyle::desc,
                      &NyDbEntity::desc,
                      &NyDbMeshEntity::desc,
                      &NyDbCurve::desc,
                      &NyDbLine::desc,
                      &NyDbArc::desc,
                      &NyDbCircle::desc,
                      &NyDbEllipse::desc,
                      &NyDbPolyline::desc,
                      &NyDb3dPolyline::desc,
                      &NyDbSpline::desc,
                      &NyDbCamera::desc,
                      &NyDbSubDMesh::desc,
                      &NyDb3dSolid::desc,
                      &NyDbRegion::desc,
                      &NyDbSurface::desc,
                      &NyDbMaterial::desc,
                      &NyDbGeoData::desc,
                      &NyDbViewport::desc,
                      &NyDbObjectReactor::desc,
                      &NyDbDatabase::desc,
                      &NyDbHostApplicationServices::desc}) {
      // Called for its effect alone; the returned descriptor is dropped.
      desc();
    }
    // The value carries no information. It only gives the static something to hold, so that the
    // lambda runs as its initialiser.
    return true;
  }();
  (void)registered;
}

}  // namespace Korb::Db
