/*
 * Keeps an in-process clipboard: one static record holds the registered format names, the stored
 * bytes by format and an open flag. A writer calls OpenClipboard, EmptyClipboard,
 * SetClipboardBytes and CloseClipboard in that order; the two middle calls fail while the flag is
 * down. Reading, through GetClipboardBytes or OleGetClipboard, does not look at the flag.
 */
#include "hostapi/mfc/clipboard.h"

#include <map>

#include "host/com/host_data_object.h"
#include "host/testkit/failures.h"
#include "hostapi/com/data_object.h"
#include "hostapi/win/text.h"

namespace {

struct Clipboard {
  std::map<std::wstring, UINT> formats;  // upper-case names
  std::map<UINT, std::string> data;
  bool open = false;
};

Clipboard& clipboard() {
  static Clipboard instance;
  return instance;
}

// Registered formats live above the predefined ones, as on Windows.
constexpr UINT kFirstRegisteredFormat = 0xC000;

}  // namespace

UINT RegisterClipboardFormatW(const wchar_t* formatName) {
  if (formatName == nullptr || *formatName == 0) {
    return 0;
  }
  auto& formats = clipboard().formats;
  const std::wstring key = Korb::upperAscii(formatName);
  auto it = formats.find(key);
  if (it == formats.end()) {
    // Names are never removed, so the map's size gives the next free number: the first name gets
    // 0xC000, the second 0xC001.
    it = formats.emplace(key, kFirstRegisteredFormat + static_cast<UINT>(formats.size())).first;
  }
  return it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  return clipboard().data.count(format) != 0 ? TRUE : FALSE;
}

BOOL OpenClipboard(HWND /*owner*/) {
  if (clipboard().open) {
    return FALSE;
  }
  clipboard().open = true;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!clipboard().open) {
    return FALSE;
  }
  clipboard().open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!clipboard().open) {
    return FALSE;
  }
  clipboard().data.clear();
  return TRUE;
}

BOOL SetClipboardBytes(UINT format, const std::string& bytes) {
  // Zero is what RegisterClipboardFormatW returns on failure, so it cannot name data.
  if (!clipboard().open || format == 0) {
    return FALSE;
  }
  clipboard().data[format] = bytes;
  return TRUE;
}

bool GetClipboardBytes(UINT format, std::string& bytes) {
  auto it = clipboard().data.find(format);
  if (it == clipboard().data.end()) {
    return false;
  }
  bytes = it->second;
  return true;
}

HRESULT OleGetClipboard(IDataObject** data) {
  if (data == nullptr) return E_INVALIDARG;
  *data = nullptr;
  if (Korb::Testkit::shouldFail(L"OleGetClipboard")) return CLIPBRD_E_CANT_OPEN;
  // An empty clipboard still yields an object; Detach hands its reference to the caller, who must
  // release it.
  std::vector<Korb::OfferedData> offered;
  for (const auto& [format, bytes] : clipboard().data) {
    offered.push_back({static_cast<CLIPFORMAT>(format), bytes, TYMED_HGLOBAL | TYMED_ISTREAM});
  }
  *data = Korb::makeDataObject(offered).Detach();
  return S_OK;
}
