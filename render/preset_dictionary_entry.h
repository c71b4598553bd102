#pragma once
// Entering a preset in the presets dictionary. Presets are found by the name they carry, never by
// key, so a key is only a free slot: the preset's name where the dictionary takes it, else a GUID.
#include <string>

#include "hostapi/db/dictionary.h"
#include "hostapi/status.h"

class NyDbObject;

// A fresh GUID in its registry form, braces included.
std::wstring newGuidKey();

// Adds the object (new, not yet in a database) under the name; under a GUID key when the dictionary
// refuses the name (33) or another entry already holds that key, so no entry is ever replaced.
// The dictionary must be open for write.
Korb::ErrorStatus addPresetEntry(NyDbDictionary& presets, const std::wstring& name, NyDbObject* preset,
                                 NyDbObjectId& id);

// Gives the entry of a renamed preset its new name as key, or a GUID key when the name is refused
// or taken, so that a later preset of the old name cannot take the old key's place.
Korb::ErrorStatus rekeyPresetEntry(NyDbDictionary& presets, const NyDbObjectId& id,
                                   const std::wstring& newName);
