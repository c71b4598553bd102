#pragma once
// Names the host reserves for its own objects, by kind.
#include "hostapi/korb_api.h"

namespace NyDb {

enum ReservedStringEnumType : int {
  kByLayer = 0,         // "ByLayer"
  kByBlock = 1,         // "ByBlock"
  kGlobal = 11,         // "Global" (the material)
  kVS2DWireframe = 12,  // "2dWireframe"
  kVSWireframe = 13,    // "Wireframe"
  kVSHidden = 14,       // "Hidden"
  kVSRealistic = 15,    // "Realistic"
  kVSConceptual = 16,   // "Conceptual"
};

}  // namespace NyDb

// Whether the name (compared ignoring case) is the host's reserved name of that kind; false for a
// null name and for a kind the host does not know.
KORB_API bool nydbIsReservedString(const wchar_t* name, int kind);
// The reserved name of the kind, or null for a kind the host does not know.
KORB_API const wchar_t* nydbGetReservedString(int kind);
// The name as the user sees it in the host's language (localized) or as it is stored.
KORB_API const wchar_t* nydbGetReservedString(int kind, bool localized);
// What the stand-in shows as the localized name of a kind (tests set it; empty: the stored name).
KORB_API void nydbSetLocalizedReservedString(int kind, const wchar_t* name);
