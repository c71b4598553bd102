#pragma once
// The steps the example drawing builders share: entities into model space, materials into the
// material dictionary, a perspective view under the sun and a gradient sky, the render output.
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/scene/sun.h"

namespace Korb::Examples {

// Takes the new entity, closes it and gives its id.
inline NyDbObjectId appendToModelSpace(NyDbDatabase& database, NyDbEntity* entity) {
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database.modelSpaceId(), NyDb::kForWrite);
  NyDbObjectId id;
  modelSpace->appendNyDbEntity(id, entity);
  entity->close();
  return id;
}

// Takes the new material, files it under its name, closes it and gives its id.
inline NyDbObjectId addToMaterialDictionary(NyDbDatabase& database, const wchar_t* name,
                                            NyDbMaterial* material) {
  NyDbObjectPointer<NyDbDictionary> dictionary(database.materialDictionaryId(), NyDb::kForWrite);
  NyDbObjectId id;
  dictionary->setAt(name, material, id);
  material->close();
  return id;
}

// A local date and time of the drawing's place, as the examples' suns keep it.
inline NyDbDate exampleDateTime(int year, int month, int day, int hour) {
  NyDbDate date;
  date.setDate(month, day, year);
  date.setTime(hour, 0, 0);
  return date;
}

struct ExampleSun {
  NyDbDate dateTime;
  NyCmEntityColor colour;
  double intensity;
};

struct ExampleSky {
  NyCmEntityColor top;
  NyCmEntityColor middle;
  NyCmEntityColor bottom;
};

struct ExampleView {
  NyGePoint3d target;
  NyGeVector3d direction;
  ExampleSun sun;
  ExampleSky sky;
  bool withSun = true;
};

// The current viewport in perspective through a 35 mm lens, with its sun (unless left without) and its
// gradient background.
inline void setUpExampleView(NyDbDatabase& database, const ExampleView& view) {
  NyDbObjectPointer<NyDbViewportTableRecord> viewport(database.currentViewportTableRecordId(),
                                                      NyDb::kForWrite);
  viewport->setTarget(view.target);
  viewport->setViewDirection(view.direction);
  viewport->setLensLength(35);
  viewport->setPerspectiveEnabled(true);

  if (view.withSun) {
    auto* sun = new NyDbSun();
    sun->setOn(true);
    sun->setDateTime(view.sun.dateTime);
    sun->setSunColor(view.sun.colour);
    sun->setIntensity(view.sun.intensity);
    NyDbObjectId sunId;
    viewport->setSun(sunId, sun);
    sun->close();
  }

  auto* sky = new NyDbGradientBackground();
  sky->setColorTop(view.sky.top);
  sky->setColorMiddle(view.sky.middle);
  sky->setColorBottom(view.sky.bottom);
  NyDbObjectId skyId;
  database.addNyDbObject(skyId, sky);
  sky->setOwnerId(viewport->objectId());
  sky->close();
  viewport->setBackground(skyId);
}

// The drawing's render output settings, under the key the render commands read them from: 1280 x 720,
// saved under the file name given.
inline void setUpRenderOutput(NyDbDatabase& database, const wchar_t* saveFileName) {
  auto* output = new NyDbRenderGlobal();
  output->setDimensions(1280, 720);
  output->setSaveEnabled(true);
  output->setSaveFileName(saveFileName);
  NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForWrite);
  NyDbObjectId id;
  named->setAt(L"KORB_RENDER_GLOBAL", output, id);
  output->close();
}

}  // namespace Korb::Examples
