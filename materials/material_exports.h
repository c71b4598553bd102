#pragma once
// The material functions the host's other modules call: the drag format's id, the name and
// description of a dragged material, pasting a dragged material into a database, the material tool
// property dialog, and copying one drawing material's asset onto another.
#include "hostapi/com/data_object.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

class NyDbDatabase;
class NyTcCatalogItem;
class CWnd;

KORB_EXPORT unsigned TessaraMaterialClipboardFormat();
// 0 done: both texts written, each cut to its buffer with its zero (a capacity of 0 gets nothing);
// 3 a null argument, or a library item while the UI core is not there.
KORB_EXPORT int GetTessaraMaterialNameAndDesc(IDataObject* data, wchar_t* name, int nameCapacity,
                                              wchar_t* description, int descriptionCapacity);
// 0 when a material was made (its id in `made`); 3 otherwise, `made` null.
KORB_EXPORT int PasteTessaraMaterialInDB(NyDbObjectId* made, NyDbDatabase* database, IDataObject* data);
// The material tool property dialog on the tool: 1 confirmed, 2 cancelled, -1 it cannot be shown.
KORB_EXPORT int InvokeTessaraMaterialToolPropertiesDialog(NyTcCatalogItem* tool, CWnd* parent);
// 1 when the source's asset was copied onto the target under the new name, or the source has none;
// 0 otherwise, nothing changed.
KORB_EXPORT int NyMtCopyMaterialAssetInstance(const wchar_t* newName, const NyDbObjectId* source,
                                              const NyDbObjectId* target);
