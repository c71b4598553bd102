/*
 * Lists and searches the presets stored in a drawing, beside an in-memory set of predefined ones
 * that decides which stored names count as predefined. Listings and lookups share one walk,
 * forEachPreset, which gets the dictionary and hands its entries, opened for read, to a visitor.
 * initPredefinedPresets has to run before the other queries: until predefinedPresets_ is filled,
 * every name counts as custom. That set keeps the order of the preset table, because the default
 * settings are picked from it by index.
 */
#include "render/render_preset_manager.h"

#include <algorithm>

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/win/text.h"
#include "render/predefined_presets.h"
#include "render/render_preset_reactor.h"

RenderPresetManager::RenderPresetManager(NyApDocument* document) : document_(document) {}

// Defined here and not in the header, where the reactor is only forward-declared: unique_ptr needs
// the complete type to delete it.
RenderPresetManager::~RenderPresetManager() = default;

NyDbDatabase* RenderPresetManager::documentDatabase() const {
  return document_ != nullptr ? document_->database() : nullptr;
}

// The working database is the fallback both for a null document and for a document that has no
// database.
NyDbDatabase* RenderPresetManager::database() const {
  if (NyDbDatabase* own = documentDatabase()) {
    return own;
  }
  return nydbHostApplicationServices()->workingDatabase();
}

void RenderPresetManager::initPredefinedPresets() {
  predefinedPresets_.clear();
  predefinedPresets_.reserve(kPredefinedPresetCount);
  // The array is empty here, so every stored preset is listed; the drawing's own copies of the
  // predefined presets are kept as they were stored.
  NyDbObjectIdArray ids;
  listPresetIds(ids);
  std::vector<std::unique_ptr<NyDbGlarionRenderSettings>> stored;
  for (const NyDbObjectId& id : ids) {
    NyDbObjectPointer<NyDbGlarionRenderSettings> preset(id, NyDb::kForRead);
    if (preset && preset->isPredefined()) {
      auto copy = std::make_unique<NyDbGlarionRenderSettings>();
      // Copies are kept instead of the opened objects, so the set in memory does not depend on
      // database objects staying open.
      if (copy->copyFrom(preset.object()) == Korb::eOk) {
        stored.push_back(std::move(copy));
      }
    }
  }
  for (std::size_t index = 0; index < kPredefinedPresetCount; ++index) {
    const std::wstring name = predefinedPresetName(index);
    auto found = std::find_if(stored.begin(), stored.end(),
                              [&](const auto& preset) { return Korb::equalsNoCase(preset->name(), name); });
    // Exactly one preset is added per index, stored or freshly made, so position and table index
    // stay equal. If only the preset of index 2 is stored, slot 2 takes that copy and the other
    // slots come from makePredefinedPreset.
    predefinedPresets_.push_back(found != stored.end() ? std::move(*found) : makePredefinedPreset(index));
    if (found != stored.end()) {
      // The moved-from entry now holds a null pointer, which the next find_if would dereference if
      // it stayed in the list.
      stored.erase(found);
    }
  }
  defaultSettings_.copyFrom(predefinedPresets_[kDefaultPresetIndex].get());
}

void RenderPresetManager::createPresetReactor() {
  // The reactor has to exist before it can be attached. Its constructor also joins the render
  // variables, so their change notices can arrive from here on.
  presetsReactor_ = std::make_unique<Glarion::NyRenderPresetReactor>();
  attachReactorToExistingActiveSettings();
}

void RenderPresetManager::listPredefinedPresets(NyStringArray& names) const {
  names.clear();
  for (const auto& preset : predefinedPresets_) {
    names.push_back(preset->name());
  }
}

// An entry that does not open is still passed to the visitor, which must test the pointer before
// using it. A walk the visitor ends early also returns eOk, so the visitor has to record for
// itself whether it found something.
Korb::ErrorStatus RenderPresetManager::forEachPreset(const PresetVisitor& visit) {
  NyDbObjectId dictionaryId;
  if (const Korb::ErrorStatus es = getPresetsDictionary(dictionaryId); es != Korb::eOk) {
    return es;
  }
  NyDbObjectPointer<NyDbDictionary> presets(dictionaryId, NyDb::kForRead);
  if (!presets) {
    return presets.openStatus();
  }
  for (auto entry = presets->newIterator(); !entry->done(); entry->next()) {
    NyDbObjectPointer<NyDbGlarionRenderSettings> preset(entry->objectId(), NyDb::kForRead);
    if (!visit(entry->objectId(), preset)) {
      break;
    }
  }
  return Korb::eOk;
}

Korb::ErrorStatus RenderPresetManager::listCustomPresets(NyStringArray& names) {
  names.clear();
  return forEachPreset([&](const NyDbObjectId&, const NyDbObjectPointer<NyDbGlarionRenderSettings>& preset) {
    // The name decides, not the stored isPredefined flag, so a preset that carries a predefined
    // name in any case is left out.
    if (preset && !isPredefinedPreset(preset->name())) {
      names.push_back(preset->name());
    }
    return true;
  });
}

namespace {

struct ListedPreset {
  std::wstring name;
  int displayIndex;
  NyDbObjectId id;
};

// Inserts before the first entry that does not sort before the new one, so an equal entry goes
// before those already placed.
template <typename Less>
void insertSorted(std::vector<ListedPreset>& list, ListedPreset preset, Less less) {
  // With display indexes 1 and 3 in the list, a new 3 goes to position 1, giving 1, new 3, old 3.
  // The move is only a cast until insert runs, so lower_bound still compares an intact preset.
  list.insert(std::lower_bound(list.begin(), list.end(), preset, less), std::move(preset));
}

}  // namespace

Korb::ErrorStatus RenderPresetManager::listPresetIds(NyDbObjectIdArray& ids) {
  ids.clear();
  std::vector<ListedPreset> custom;
  std::vector<ListedPreset> predefined;
  Korb::ErrorStatus lastOpen = Korb::eOk;
  const Korb::ErrorStatus walked =
      forEachPreset([&](const NyDbObjectId& id, const NyDbObjectPointer<NyDbGlarionRenderSettings>& preset) {
        // An entry of another class is not a preset: it is passed over like any other listing does,
        // and it does not make the whole list fail.
        lastOpen = preset.openStatus() == Korb::eWrongObjectType ? Korb::eOk : preset.openStatus();
        if (!preset) {
          return true;
        }
        ListedPreset listed{preset->name(), preset->displayIndex(), id};
        if (isPredefinedPreset(listed.name)) {
          insertSorted(predefined, std::move(listed),
                       [](const auto& a, const auto& b) { return a.displayIndex < b.displayIndex; });
        } else {
          // This order is case-sensitive, unlike the name lookups: "Zeta" comes before "alpha".
          insertSorted(custom, std::move(listed),
                       [](const auto& a, const auto& b) { return a.name < b.name; });
        }
        return true;
      });
  if (walked != Korb::eOk) {
    return walked;
  }
  for (const auto* list : {&custom, &predefined}) {
    for (const ListedPreset& listed : *list) {
      ids.push_back(listed.id);
    }
  }
  // The ids are filled in even when this status is not eOk. It is the open status of the last
  // entry walked, where an entry of another class counts as success.
  return lastOpen;
}

Korb::ErrorStatus RenderPresetManager::findPresetId(const std::wstring& name, NyDbObjectId& id) {
  id = NyDbObjectId();
  const Korb::ErrorStatus walked = forEachPreset(
      [&](const NyDbObjectId& entryId, const NyDbObjectPointer<NyDbGlarionRenderSettings>& preset) {
        if (preset && Korb::equalsNoCase(preset->name(), name)) {
          // The first match ends the walk. The id was reset at the start, so a null id afterwards
          // means that no preset carries the name.
          id = entryId;
          return false;
        }
        return true;
      });
  if (walked != Korb::eOk) {
    return walked;
  }
  return id.isNull() ? Korb::eKeyNotFound : Korb::eOk;
}

Korb::ErrorStatus RenderPresetManager::findPresetSettings(NyDbGlarionRenderSettings& settings,
                                                          const std::wstring& name) {
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = findPresetId(name, id); es != Korb::eOk || id.isNull()) {
    return es;
  }
  NyDbObjectPointer<NyDbGlarionRenderSettings> preset(id, NyDb::kForRead);
  if (!preset) {
    return preset.openStatus();
  }
  return settings.copyFrom(preset.object());
}

bool RenderPresetManager::isPredefinedPreset(const std::wstring& name) const {
  return std::any_of(predefinedPresets_.begin(), predefinedPresets_.end(),
                     [&](const auto& preset) { return Korb::equalsNoCase(preset->name(), name); });
}

// The predefined names are tried first because they are in memory, while the custom ones need a
// walk through the dictionary. If that walk fails, the list stays empty and the name counts as
// unknown.
bool RenderPresetManager::isKnownPresetName(const std::wstring& name) {
  if (isPredefinedPreset(name)) {
    return true;
  }
  NyStringArray custom;
  listCustomPresets(custom);
  return std::any_of(custom.begin(), custom.end(),
                     [&](const auto& known) { return Korb::equalsNoCase(known, name); });
}
