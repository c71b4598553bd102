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

// Keeps, per document, the asset the material editor showed last (the remembered material).
class CMaterialCollectionReactor : public NyDiDataItemCollectionReactor {
 public:
  using RememberedMaterials = std::map<NyApDocument*, torvelin::platform::assets::IAssetInstance*>;
  RememberedMaterials& rememberedMaterials() { return remembered_; }

 private:
  RememberedMaterials remembered_;
};

class CSelectedItemsReactor : public NyDiDataItemCollectionReactor {};

class CMaterialVKTGlobalReactor : public VKT::Plandor::VKTGlobalReactor {};

// Told by the database library when an asset dies: documents that remembered it remember their
// Global material instead, and the palettes let go of a drawing material's asset.
void onAssetGoodbye(torvelin::platform::assets::IAssetInstance* asset);
