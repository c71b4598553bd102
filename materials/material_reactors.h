#pragma once
// The reactors the material system sets up: on the editor (units and document changes), on the
// data-item collections of the drawing's materials and of the selected items, and on the
// graphics-system globals. The browser and the material services fill in what they do.
#include <map>

#include "hostapi/db/object_id.h"
#include "hostapi/ed/data_item_collection.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/editor.h"
#include "hostapi/gs/vkt.h"

namespace torvelin::platform::assets {
class IAssetInstance;
}

class CMaterialEdReactor : public NyEditorReactor {};

// Keeps, per document, what the collection told of its materials.
class CMaterialCollectionReactor : public NyDiDataItemCollectionReactor {
 public:
  std::map<NyApDocument*, std::vector<NyDbObjectId>>& documents() { return documents_; }

 private:
  std::map<NyApDocument*, std::vector<NyDbObjectId>> documents_;
};

class CSelectedItemsReactor : public NyDiDataItemCollectionReactor {};

class CMaterialVKTGlobalReactor : public VKT::Plandor::VKTGlobalReactor {};

// Told by the database library when an asset dies.
void onAssetGoodbye(torvelin::platform::assets::IAssetInstance* asset);
