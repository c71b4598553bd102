#pragma once
// The scene database functions the sun and sky user interface shares: the active sun copied, the
// drawing's place copied between databases, the active viewport's background switched to or from a
// sky, suns and backgrounds added to their named dictionaries, a preview view aimed along the sun,
// and a packed bitmap copied.
#include "hostapi/db/object_id.h"

class NyDbDatabase;
class NyDbObject;
class NyGsView;

inline constexpr const wchar_t* kSunDictionary = L"KORB_SUN";
inline constexpr const wchar_t* kBackgroundDictionary = L"KORB_BACKGROUND";

// The preview database's content: a unit box in model space, the "*Active" viewport record with a
// sun and a sky background bound to it; the first failing status.
int AddPreviewSolid(NyDbDatabase* database);
int AddActiveViewportRecord(NyDbDatabase* database);
// A new sky background in "KORB_BACKGROUND" and a new sun for the current viewport record, bound to
// each other; the sky's id out.
int AddSkyAndSun(NyDbDatabase* database, NyDbObjectId& skyId);
int InitPreviewDatabase(NyDbDatabase* database, NyDbObjectId& skyId);

// Adds the object to the named dictionary (made when missing) under namedDictionaryKey. 15 for a
// null object, name or database; else the first failing status (open, upgrade, new dictionary,
// add). The object is closed only once it was added: a caller deletes one that was not.
int AppendToNamedDictionary(NyDbObject* object, const wchar_t* name, NyDbDatabase* database,
                            NyDbObjectId& id);

// The active sun (made when missing) copied onto the target sun: 15 for a null or invalid target,
// 600 without an active sun.
int CopyCurrentViewportSun(const NyDbObjectId& targetSunId);
// Latitude, longitude, north direction, time zone and the geographic-data object of the source
// copied into the destination (whose own geographic data goes when the source has none).
int CopyGeoLocation(NyDbDatabase* source, NyDbDatabase* destination);

// The active viewport's background by drawable type (11 a sky): switching to a sky takes the sky
// it had before, or makes one bound to the current sun; switching from a sky remembers it.
void SetViewportBackgroundType(unsigned int drawableType);
// 1 when the answer is known (the type is left as it was for a viewport without a background).
int GetViewportBackgroundType(unsigned int& drawableType);
// A new sky background of the working database bound to the active sun (made when missing), in
// "KORB_BACKGROUND"; a null id when none was made.
void CreateSkyBackgroundForCurrentSun(NyDbObjectId& skyId);
// When the second sun is off and the first on, the sun warning decides; its 2 switches the first off.
int SyncSunOnState(const NyDbObjectId& firstSunId, const NyDbObjectId& secondSunId);
// Aims the view from the sun's direction at the scene, at the lens length's distance times the
// factor: 600 for a null or erased sky.
int SetSkyPreviewView(NyGsView* view, const NyDbObjectId& skyId, double distanceFactor);
// Copies a packed device-independent bitmap (header, colour table, bits) into a new buffer (freed
// with free()); the old buffer is freed. Out of memory leaves a null buffer.
void CopyPackedDib(const void* packedDib, void** copy);
