#pragma once
// The reactors the material system sets up: on the editor (angle and distance units, the clean
// screen), on the data-item collections of the drawing's materials and of the selected items, and on
// the graphics-system globals; all of them refresh the browser's in-scene list through one road.
#include <map>

#include "hostapi/db/object_id.h"
#include "hostapi/ed/data_item_collection.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/editor.h"
#include "hostapi/gs/vkt.h"

namespace torvelin::platform::assets {
class IAssetInstance;
}

class CMaterialEdReactor : public NyEditorReactor {
 public:
  void sysVarChanged(const wchar_t* name, bool success) override;
  // The clean screen switched on hides the visible palettes and remembers them; off shows exactly
  // those again.
  void cleanScreen(bool on);

 private:
  bool browserHidden_ = false;
  bool editorHidden_ = false;
  bool textureEditorHidden_ = false;
};

// The material UI's angle units for AUNITS and AUPREC.
void updateMaterialUiAngleUnits();

// Keeps, per document, the asset the material editor showed last (the remembered material).
class CMaterialCollectionReactor : public NyDiDataItemCollectionReactor {
 public:
  using RememberedMaterials = std::map<NyApDocument*, torvelin::platform::assets::IAssetInstance*>;
  RememberedMaterials& rememberedMaterials() { return remembered_; }

  void itemsAdded(NyDiDataItemCollection* collection, const std::vector<NyDbObjectId>& ids) override;
  void itemsRemoved(NyDiDataItemCollection* collection, const std::vector<NyDbObjectId>& ids) override;
  void itemsModified(NyDiDataItemCollection* collection, const std::vector<NyDbObjectId>& ids) override;

  void onItemsChanged(const std::vector<NyDbObjectId>& ids);
  void onContextChanged();
  void armAndRefreshInSceneList();

 private:
  RememberedMaterials remembered_;
};

class CSelectedItemsReactor : public NyDiDataItemCollectionReactor {
 public:
  void itemsAdded(NyDiDataItemCollection*, const std::vector<NyDbObjectId>&) override {
    onSelectionChanged();
  }
  void itemsRemoved(NyDiDataItemCollection*, const std::vector<NyDbObjectId>&) override {
    onSelectionChanged();
  }
  // Only a filter other than "all materials" depends on the selection.
  void onSelectionChanged();
};

class CMaterialVKTGlobalReactor : public VKT::Plandor::VKTGlobalReactor {
 public:
  void onGraphicsSystemShutdown() override;
};

// The shared refresh of the in-scene list, exported by name for the host's other modules.
KORB_EXPORT void InvalidateInSceneMaterials();

// Told by the database library when an asset dies: documents that remembered it remember their
// Global material instead, and the palettes let go of a drawing material's asset.
void onAssetGoodbye(torvelin::platform::assets::IAssetInstance* asset);
