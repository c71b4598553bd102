#pragma once
// Selection sets: named sets of the drawing's entities, each entity with the sub-entities (faces)
// picked on it, made by the host's selection functions and freed by their caller, and the pick-first
// set (what the user selected before the command).
#include "hostapi/db/db_types.h"
#include "hostapi/db/full_subent_path.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/korb_api.h"

// What the selection prompt calls when the user types one of its keywords; the host takes (and
// frees) the buffer handed back and asks again.
using NyEdSSKwordCallback = resbuf* (*)(const wchar_t* keyword);

// Makes a selection set of the working drawing's current space. Modes, options joined by ':' after
// an optional '_':
// - "C" (also "+C"): the entities that lie in or cross the window spanned by the two points
//   (`first`, `second`: user coordinates, ads_real[3]) as seen in the current viewport;
// - ".": the entity that lies under the point `first` in the current viewport, nearest the viewer;
//   with "V" the face under it is picked on a solid, sub-D mesh or surface too;
// - "I": the pick-first set (-5001 when it is empty);
// - anything else ("+#+B+F", "A", "S", "U", ...): the object prompt. With "$", `first` holds two
//   prompts (const wchar_t* const[2]: the first asked before anything is picked, the second after);
//   with "K", `second` is the keyword list (words separated by spaces). "S" ends the prompt at the
//   first pick. Each answer is a handle ("2A"), a face of a handle ("2A face 3", when faces may be
//   picked: see nyedSSSetSubentTypes), a world point "x,y,z" (what lies there in the view) or a
//   keyword; Enter ends it.
// 5100 with the set; -5001 for a mode the host does not know, a missing point, no working drawing,
// or a prompt ended with nothing picked; -5002 when the prompt is cancelled.
KORB_API int nyedSSGet(const wchar_t* mode, const void* first, const void* second, const resbuf* filter,
                       ads_name set);
// 5100 with the number of entities; -5001 for a set the host does not hold.
KORB_API int nyedSSLength(const ads_name set, int* length);
// 5100 with the entity at the index; -5001 for a set the host does not hold or an index outside it.
KORB_API int nyedSSName(const ads_name set, int index, ads_name entity);
// 5100 with the number of sub-entities picked on the entity at the index (0 for a whole entity).
KORB_API int nyedSSSubentLength(const ads_name set, int index, int* length);
// 5100 with the path of the sub-entity; -5001 for an index outside the set or the entity's picks.
KORB_API int nyedSSSubentName(const ads_name set, int index, int subentIndex, NyDbFullSubentPath& path);
// 5100; -5001 for a set the host does not hold (one freed already among them): no other set is touched.
KORB_API int nyedSSFree(const ads_name set);
// Adds the entity to the set (a new set when `set` is null; an empty new one when the entity is null
// too) and names the set in `result`. -5001 for a set the host does not hold or a name that is no
// entity of a live drawing.
KORB_API int nyedSSAdd(const ads_name entity, const ads_name set, ads_name result);
// Takes the entity (with its picked sub-entities) out of the set. 5100; -5001 for a set the host does
// not hold or an entity it does not have.
KORB_API int nyedSSDel(const ads_name entity, const ads_name set);
// Takes one picked sub-entity out of the set; the entity stays, as a whole entity once it has none
// left. 5100; -5001 for a set the host does not hold or a sub-entity it does not have.
KORB_API int nyedSSSubentDel(const ads_name set, const NyDbFullSubentPath& subent);
// Makes the set the pick-first set (the grip set is not used); null clears the pick-first set.
KORB_API int nyedSSSetFirst(const ads_name pickFirst, const ads_name grips);

// The kinds of sub-entity the object prompt picks (none: whole entities only). 5100.
KORB_API int nyedSSSetSubentTypes(int count, const NyDb::SubentType* types);
KORB_API int nyedSSGetKwordCallbackPtr(NyEdSSKwordCallback* callback);
KORB_API int nyedSSSetKwordCallbackPtr(NyEdSSKwordCallback callback);
// Whether a pick on a solid picks its body rather than a face of its history. 5100.
KORB_API int nyedSetAlwaysPickOnSolved3dSolidBody(bool always);
// The topmost face under the point (world coordinates) in the current viewport among the set's
// entities: 5100 with the entity and the face; -5001 when none of them lies under it.
KORB_API int nyedGetTopmostFaceInSelectionSet(const ads_name set, const ads_point point, ads_name entity,
                                              NyDbSubentId& subent);
