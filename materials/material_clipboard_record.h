#pragma once
// The two ways materials travel as OLE data: the drag text "MaterialDragFormat" naming one library
// material, and the material manager's clipboard record, a fixed-size block whose first field is
// the id of the process that wrote it. The module reads both and writes neither.
#include <string>

#include "hostapi/com/data_object.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/win/types.h"

inline constexpr const wchar_t* kMaterialDragFormat = L"MaterialDragFormat";
inline constexpr const wchar_t* kMaterialClipboardFormat = L"KorbMaterialFromMaterialsManager.17.1";
inline constexpr size_t kMaterialClipboardRecordSize = 3096;

// Registered on first use and kept for the life of the process.
UINT materialDragFormatId();
UINT materialRecordFormatId();

// The material a drag names, or an empty info (no data object, no drag text, or a text that names none).
Torvelin::MaterialUI::MaterialInfo getDraggedMaterial(IDataObject* data);
// "library#material": exactly one non-empty entry between ',' separators, split at its first '#'.
// Only the module's material browser can say which material it is; without it the info is empty.
Torvelin::MaterialUI::MaterialInfo parseMaterialDragText(std::wstring text);
// The drag text of a global block: up to its zero, and never beyond the block's end.
std::wstring dragTextOfBlock(HGLOBAL block);

// Record statuses: 0 read, 2 no record on the data, 34 no data object, 72 the record cannot be read,
// 74 the clipboard cannot be had.
inline constexpr int kRecordRead = 0;
inline constexpr int kRecordMissing = 2;
inline constexpr int kRecordNoData = 34;
inline constexpr int kRecordUnreadable = 72;
inline constexpr int kRecordNoClipboard = 74;
// The buffer holds kMaterialClipboardRecordSize bytes. A record too short to hold the writer's
// process id leaves the buffer cleared and answers 72.
int readMaterialRecordFromClipboard(unsigned char* buffer);
int readClipboardMaterialRecord(unsigned char* buffer, IDataObject* data);

// The writer's process id of a record as read.
DWORD materialRecordProcessId(const unsigned char* record);
