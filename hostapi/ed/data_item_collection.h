#pragma once
// The host's data-item collections: named lists of drawing objects that reactors follow.
// "KORB_MATERIAL" holds the materials of the working drawing's material dictionary and tells its
// reactors as materials come, go and change; "NYDI_DATAITEM_SELECTED_ITEMS" holds what the user has
// selected. The context "VIEWPORT" names the drawing view as where items are used.
#include <string>
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

inline constexpr const wchar_t* NYDI_MATERIAL_COLLECTION = L"KORB_MATERIAL";
inline constexpr const wchar_t* NYDI_SELECTED_ITEMS_COLLECTION = L"NYDI_DATAITEM_SELECTED_ITEMS";
inline constexpr const wchar_t* NYDI_VIEWPORT_CONTEXT = L"VIEWPORT";

class NyDiDataItemCollection;

class KORB_API NyDiDataItemCollectionReactor {
 public:
  virtual ~NyDiDataItemCollectionReactor();
  virtual void itemsAdded(NyDiDataItemCollection* /*collection*/, const std::vector<NyDbObjectId>& /*ids*/) {}
  virtual void itemsRemoved(NyDiDataItemCollection* /*collection*/,
                            const std::vector<NyDbObjectId>& /*ids*/) {}
  virtual void itemsModified(NyDiDataItemCollection* /*collection*/,
                             const std::vector<NyDbObjectId>& /*ids*/) {}
};

class KORB_API NyDiDataItemCollection {
 public:
  virtual ~NyDiDataItemCollection();
  virtual const wchar_t* name() const = 0;
  virtual std::vector<NyDbObjectId> items() const = 0;
  // A reactor is added once.
  void addReactor(NyDiDataItemCollectionReactor* reactor);
  void removeReactor(NyDiDataItemCollectionReactor* reactor);
  bool hasReactor(const NyDiDataItemCollectionReactor* reactor) const;

 protected:
  void tellAdded(const std::vector<NyDbObjectId>& ids);
  void tellRemoved(const std::vector<NyDbObjectId>& ids);
  void tellModified(const std::vector<NyDbObjectId>& ids);
  virtual void reactorsChanged() {}

 private:
  std::vector<NyDiDataItemCollectionReactor*> reactors_;
};

// One of the two collections above by name; null for any other.
KORB_API NyDiDataItemCollection* nydiGetKnownCollection(const wchar_t* name);
// The selected items the host keeps (tells the collection's reactors of the difference).
KORB_API void nydiSetSelectedItems(const std::vector<NyDbObjectId>& ids);
