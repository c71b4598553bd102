/*
 * Turns OLE data into materials along two separate paths. A drag goes from data object to global
 * block to text to a single entry, which the module's browser resolves into a material; a failure
 * on the way gives an empty info. The clipboard path copies a record from a stream into the
 * caller's buffer and reports a status. Both ask for their data by a format id that is registered
 * by name and cached.
 */
#include "materials/material_clipboard_record.h"

#include <cstring>
#include <vector>

#include "hostapi/mfc/clipboard.h"
#include "hostapi/mfc/ole_data_object.h"
#include "materials/material_browser_palette.h"
#include "materials/material_palettes_command.h"

namespace {

UINT registeredOnce(UINT& id, const wchar_t* name) {
  // A failed registration gives 0, which also marks an unregistered id, so the next call tries
  // again.
  if (id == 0) id = RegisterClipboardFormatW(name);
  return id;
}

// Entries between ',' separators; runs of separators give no empty entries.
std::vector<std::wstring> dragEntries(const std::wstring& text) {
  std::vector<std::wstring> entries;
  size_t start = 0;
  while (start < text.size()) {
    // In ",a#b,," the first comma gives end 0 and no entry, start 1 and end 4 give "a#b", and the
    // comma at 5 adds nothing.
    const size_t end = std::min(text.find(L',', start), text.size());
    if (end > start) entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

Torvelin::MaterialUI::MaterialBrowser* moduleBrowser() {
  if (materialPalettesCommand == nullptr || materialPalettesCommand->browserPalette() == nullptr)
    return nullptr;
  return materialPalettesCommand->browserPalette()->browser();
}

}  // namespace

UINT materialDragFormatId() {
  static UINT id = 0;
  return registeredOnce(id, kMaterialDragFormat);
}

UINT materialRecordFormatId() {
  static UINT id = 0;
  return registeredOnce(id, kMaterialClipboardFormat);
}

std::wstring dragTextOfBlock(HGLOBAL block) {
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
  if (bytes == nullptr) return {};
  // The division drops an odd last byte: 5 bytes give 2 units.
  const size_t units = GlobalSize(block) / 2;
  std::wstring text;
  for (size_t i = 0; i < units; ++i) {
    const auto unit = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (unit == L'\0') break;
    text.push_back(unit);
  }
  GlobalUnlock(block);
  return text;
}

Torvelin::MaterialUI::MaterialInfo getDraggedMaterial(IDataObject* data) {
  if (data == nullptr) return {};
  COleDataObject wrapper;
  wrapper.Attach(data, FALSE);
  const auto format = static_cast<CLIPFORMAT>(materialDragFormatId());
  if (!wrapper.IsDataAvailable(format)) return {};
  HGLOBAL block = wrapper.GetGlobalData(format);
  if (block == nullptr) return {};
  const std::wstring text = dragTextOfBlock(block);
  // GetGlobalData leaves the block to its caller to free; the text is already a copy by now.
  GlobalFree(block);
  return parseMaterialDragText(text);
}

Torvelin::MaterialUI::MaterialInfo parseMaterialDragText(std::wstring text) {
  const std::vector<std::wstring> entries = dragEntries(text);
  if (entries.size() != 1) return {};
  const std::wstring& entry = entries.front();
  // "Lib#Steel#2" gives library "Lib" and material "Steel#2"; "Steel" alone gives an empty
  // library, and "Lib#" names no material.
  const size_t mark = entry.find(L'#');
  const std::wstring library = mark == std::wstring::npos ? std::wstring() : entry.substr(0, mark);
  const std::wstring material = mark == std::wstring::npos ? entry : entry.substr(mark + 1);
  if (material.empty()) return {};
  // The library part is only a name to match among the registered libraries, never a path to open.
  Torvelin::MaterialUI::MaterialBrowser* browser = moduleBrowser();
  return browser != nullptr ? browser->FindMaterial(library, material) : Torvelin::MaterialUI::MaterialInfo{};
}

int readMaterialRecordFromClipboard(unsigned char* buffer) {
  COleDataObject clipboard;
  if (!clipboard.AttachClipboard()) return kRecordNoClipboard;
  IDataObject* data = clipboard.GetIDataObject(FALSE);
  if (data == nullptr) return kRecordNoData;
  return readClipboardMaterialRecord(buffer, data);
}

// Statuses 34 and 2 leave the buffer untouched. From 4 bytes on a record counts as read, and a
// short one leaves the rest of the buffer as the caller had it.
int readClipboardMaterialRecord(unsigned char* buffer, IDataObject* data) {
  if (data == nullptr) return kRecordNoData;
  FORMATETC request;
  request.cfFormat = static_cast<CLIPFORMAT>(materialRecordFormatId());
  request.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
  if (data->QueryGetData(&request) != S_OK) return kRecordMissing;
  request.tymed = TYMED_ISTREAM;
  STGMEDIUM medium;
  ULONG read = 0;
  HRESULT answer = data->GetData(&request, &medium);
  // The stream may arrive positioned at its end, hence the seek. If the seek fails, answer is
  // still S_OK but read stays 0, which ends as unreadable below.
  if (answer == S_OK && medium.tymed == TYMED_ISTREAM && medium.pstm != nullptr &&
      medium.pstm->Seek(0, STREAM_SEEK_SET, nullptr) == S_OK) {
    answer = medium.pstm->Read(buffer, static_cast<ULONG>(kMaterialClipboardRecordSize), &read);
  }
  if (medium.tymed != TYMED_NULL) ReleaseStgMedium(&medium);
  // A record without the whole process id would name a writer that never was.
  if (answer < 0 || read < sizeof(DWORD)) {
    std::memset(buffer, 0, kMaterialClipboardRecordSize);
    return kRecordUnreadable;
  }
  return kRecordRead;
}

DWORD materialRecordProcessId(const unsigned char* record) {
  DWORD processId = 0;
  // Copied bytewise because the buffer need not be aligned for a DWORD.
  std::memcpy(&processId, record, sizeof processId);
  return processId;
}
