#pragma once
// Drawings of lights for the light list's tests: lights of each type in model space, in other
// blocks and in paper space.
#include <gtest/gtest.h>

#include <string>

#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/scene/light.h"

namespace LightListTest {

inline NyDbDatabase* database() {
  return curDoc()->database();
}

// A block of the name (made when the drawing has none).
inline NyDbObjectId blockNamed(const wchar_t* name) {
  NyDbObjectPointer<NyDbBlockTable> table(database()->blockTableId(), NyDb::kForWrite);
  for (auto it = table->newIterator(); !it->done(); it->step()) {
    NyDbObjectId id;
    it->getRecordId(id);
    NyDbObjectPointer<NyDbBlockTableRecord> record(id, NyDb::kForRead);
    if (record.openStatus() == Korb::eOk && record->name() == name) return id;
  }
  auto* record = new NyDbBlockTableRecord();
  record->setName(name);
  NyDbObjectId id;
  table->add(id, record);
  record->close();
  return id;
}

inline NyDbObjectId addLight(int type, const wchar_t* name, NyDbObjectId block = {}) {
  auto* light = new NyDbLight();
  light->setLightType(type);
  light->setName(name);
  NyDbObjectPointer<NyDbBlockTableRecord> owner(block.isNull() ? database()->modelSpaceId() : block,
                                                NyDb::kForWrite);
  NyDbObjectId id;
  EXPECT_EQ(owner->appendNyDbEntity(id, light), Korb::eOk);
  light->close();
  return id;
}

}  // namespace LightListTest
