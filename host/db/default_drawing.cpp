// The content of a database made with defaults.
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/db/visual_style.h"

namespace {

struct DefaultVisualStyle {
  const wchar_t* name;
  const wchar_t* description;
};

// "2dWireframe" has to stay first: addVisualStyles answers the id of the first style it adds, and
// the active viewport is given that one.
constexpr DefaultVisualStyle kVisualStyles[] = {
    {L"2dWireframe", L"Edges and lines, without hidden-line removal"},
    {L"Wireframe", L"Edges and lines in 3D"},
    {L"Hidden", L"Edges with hidden lines removed"},
    {L"Realistic", L"Shaded faces with their materials"},
    {L"Conceptual", L"Shaded faces in warm and cool tones"},
    {L"Shaded", L"Shaded faces, smooth"},
};

// The table is open for write for this one addition. The record gets its name before add(), so the
// table receives it already named.
template <typename Table, typename Record>
void addRecord(const NyDbObjectId& tableId, const wchar_t* name) {
  NyDbObjectPointer<Table> table(tableId, NyDb::kForWrite);
  NyDbObjectPointer<Record> record;
  record.create();
  record->setName(name);
  table->add(record.object());
}

// The dictionary key and the material's own name are the same text; the id from setAt is not
// needed here.
void addMaterial(NyDbDictionary* dictionary, const wchar_t* name) {
  NyDbObjectPointer<NyDbMaterial> material;
  material.create();
  material->setName(name);
  NyDbObjectId id;
  dictionary->setAt(name, material.object(), id);
}

// Adds the visual styles; answers the id of "2dWireframe".
NyDbObjectId addVisualStyles(NyDbDictionary* named) {
  NyDbObjectPointer<NyDbDictionary> styles;
  styles.create();
  // This id serves twice: setAt puts the styles dictionary's own id in it, then the id of each
  // style. The answer is therefore picked inside the loop.
  NyDbObjectId id;
  named->setAt(NYDB_VISUAL_STYLE_DICTIONARY, styles.object(), id);
  NyDbObjectId first;
  for (const DefaultVisualStyle& style : kVisualStyles) {
    NyDbObjectPointer<NyDbVisualStyle> made;
    made.create();
    made->setDescription(style.description);
    styles->setAt(style.name, made.object(), id);
    first = first.isNull() ? id : first;
  }
  return first;
}

}  // namespace

// The order matters: the named objects dictionary must exist before materials and styles go into
// it, and the active viewport's record before it can be given its style. The dictionary and the
// tables are adopted with a null owner.
void NyDbDatabase::buildDefaultDrawing() {
  namedObjects_ = adopt(new NyDbDictionary(), NyDbObjectId());
  {
    // The block ends the write access to this dictionary before the next block opens it again.
    NyDbObjectPointer<NyDbDictionary> named(namedObjects_, NyDb::kForWrite);
    NyDbObjectPointer<NyDbDictionary> materials;
    materials.create();
    NyDbObjectId id;
    named->setAt(NYDB_MATERIAL_DICTIONARY, materials.object(), id);
    for (const wchar_t* name : {NYDB_BYBLOCK_MATERIAL, NYDB_BYLAYER_MATERIAL, NYDB_GLOBAL_MATERIAL}) {
      addMaterial(materials.object(), name);
    }
  }
  // Declared outside the block because the viewport needs it after the dictionary is let go.
  NyDbObjectId wireframe2d;
  {
    NyDbObjectPointer<NyDbDictionary> named(namedObjects_, NyDb::kForWrite);
    wireframe2d = addVisualStyles(named.object());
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
  {
    // Works only after the active viewport's record was added just above.
    NyDbObjectPointer<NyDbViewportTableRecord> active(currentViewportTableRecordId(), NyDb::kForWrite);
    active->setVisualStyle(wireframe2d);
  }
  // This table starts without records.
  viewTable_ = adopt(new NyDbViewTable(), NyDbObjectId());
}
