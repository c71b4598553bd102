/*
 * Files presets in the dictionary under their own name when possible and under a generated key
 * otherwise. Adding and renaming share the same fallback, so a refused or taken name does not by
 * itself make either fail.
 */
#include "render/preset_dictionary_entry.h"

#include "hostapi/com/guid.h"
#include "hostapi/db/object.h"
#include "hostapi/win/text.h"

std::wstring newGuidKey() {
  GUID guid{};
  CoCreateGuid(&guid);
  wchar_t text[kGuidTextCapacity] = {};
  StringFromGUID2(guid, text, kGuidTextCapacity);
  return text;
}

Korb::ErrorStatus addPresetEntry(NyDbDictionary& presets, const std::wstring& name, NyDbObject* preset,
                                 NyDbObjectId& id) {
  if (!presets.has(name.c_str())) {
    const Korb::ErrorStatus es = presets.setAt(name.c_str(), preset, id);
    // Only a refused key leads on to the GUID; success and other errors go straight back to the
    // caller.
    if (es != Korb::eInvalidKey) {
      return es;
    }
  }
  return presets.setAt(newGuidKey().c_str(), preset, id);
}

Korb::ErrorStatus rekeyPresetEntry(NyDbDictionary& presets, const NyDbObjectId& id,
                                   const std::wstring& newName) {
  std::wstring key;
  if (const Korb::ErrorStatus es = presets.nameAt(id, key); es != Korb::eOk) {
    return es;
  }
  // A change of case alone keeps the old key.
  if (Korb::equalsNoCase(key, newName)) {
    return Korb::eOk;
  }
  if (presets.setName(key.c_str(), newName.c_str()) == Korb::eOk) {
    return Korb::eOk;
  }
  return presets.setName(key.c_str(), newGuidKey().c_str());
}
