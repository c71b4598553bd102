/*
 * Turns a host selection set into a list of items, each an object id with its picked sub-entities,
 * and opens those objects one after another for a visitor. An item with no sub-entities stands for
 * the whole object, and the mapping visitors rely on that to choose between writing to the object
 * and writing to its faces.
 */
#include "materials/mapper/selection_walk.h"

#include "hostapi/db/entity.h"
#include "hostapi/db/full_subent_path.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"

Korb::ErrorStatus readSelection(const ads_name set, std::vector<SelectionItem>& items) {
  items.clear();
  int length = 0;
  if (nyedSSLength(set, &length) != RTNORM) return Korb::eSelectionSetFailed;
  items.reserve(static_cast<std::size_t>(length));
  for (int index = 0; index < length; ++index) {
    ads_name name{};
    SelectionItem item;
    int subents = 0;
    if (nyedSSName(set, index, name) != RTNORM || nydbGetObjectId(item.id, name) != 0 ||
        nyedSSSubentLength(set, index, &subents) != RTNORM) {
      items.clear();
      return Korb::eSelectionSetFailed;
    }
    for (int i = 0; i < subents; ++i) {
      NyDbFullSubentPath path;
      if (nyedSSSubentName(set, index, i, path) != RTNORM) {
        items.clear();
        return Korb::eSelectionSetFailed;
      }
      // The type is not looked at here, so a set must have gone through filterMappableObjects for
      // these to be faces only.
      item.faces.push_back(path.subentId());
    }
    items.push_back(std::move(item));
  }
  return Korb::eOk;
}

Korb::ErrorStatus walkSelectionItems(const std::vector<SelectionItem>& items, NyDb::OpenMode mode,
                                     const SelectionItemVisitor& visit) {
  for (const SelectionItem& item : items) {
    NyDbObjectPointer<NyDbEntity> entity(item.id, mode);
    // The first object that fails to open, or whose visit fails, ends the walk; changes to objects
    // visited before it are not undone here.
    if (entity.openStatus() != Korb::eOk) return entity.openStatus();
    if (const Korb::ErrorStatus es = visit(entity.object(), item.faces); es != Korb::eOk) return es;
  }
  return Korb::eOk;
}

// The set is read whole before any entity is opened: a set that cannot be read changes nothing.
Korb::ErrorStatus walkSelection(const ads_name set, NyDb::OpenMode mode, const SelectionItemVisitor& visit) {
  std::vector<SelectionItem> items;
  if (const Korb::ErrorStatus es = readSelection(set, items); es != Korb::eOk) return es;
  return walkSelectionItems(items, mode, visit);
}
