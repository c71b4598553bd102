// The content of a database made with defaults.
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/viewport_table.h"

namespace {

template <typename Table, typename Record>
void addRecord(const NyDbObjectId& tableId, const wchar_t* name) {
  NyDbObjectPointer<Table> table(tableId, NyDb::kForWrite);
  NyDbObjectPointer<Record> record;
  record.create();
  record->setName(name);
  table->add(record.object());
}

void addMaterial(NyDbDictionary* dictionary, const wchar_t* name) {
  NyDbObjectPointer<NyDbMaterial> material;
  material.create();
  material->setName(name);
  NyDbObjectId id;
  dictionary->setAt(name, material.object(), id);
}

}  // namespace

void NyDbDatabase::buildDefaultDrawing() {
  namedObjects_ = adopt(new NyDbDictionary(), NyDbObjectId());
  {
    NyDbObjectPointer<NyDbDictionary> named(namedObjects_, NyDb::kForWrite);
    NyDbObjectPointer<NyDbDictionary> materials;
    materials.create();
    NyDbObjectId id;
    named->setAt(NYDB_MATERIAL_DICTIONARY, materials.object(), id);
    for (const wchar_t* name : {NYDB_BYBLOCK_MATERIAL, NYDB_BYLAYER_MATERIAL, NYDB_GLOBAL_MATERIAL}) {
      addMaterial(materials.object(), name);
    }
  }
  layerTable_ = adopt(new NyDbLayerTable(), NyDbObjectId());
  addRecord<NyDbLayerTable, NyDbLayerTableRecord>(layerTable_, L"0");
  regAppTable_ = adopt(new NyDbRegAppTable(), NyDbObjectId());
  addRecord<NyDbRegAppTable, NyDbRegAppTableRecord>(regAppTable_, L"KORB");
  blockTable_ = adopt(new NyDbBlockTable(), NyDbObjectId());
  addRecord<NyDbBlockTable, NyDbBlockTableRecord>(blockTable_, NYDB_MODEL_SPACE);
  addRecord<NyDbBlockTable, NyDbBlockTableRecord>(blockTable_, NYDB_PAPER_SPACE);
  viewportTable_ = adopt(new NyDbViewportTable(), NyDbObjectId());
  addRecord<NyDbViewportTable, NyDbViewportTableRecord>(viewportTable_, NYDB_ACTIVE_VIEWPORT);
}
