// The host's data object: each format's bytes are kept once and every request gets a medium of
// its own made from them, so receivers never share a position.
#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "host/com/global_stream.h"
#include "host/com/host_data_object.h"
#include "host/com/ref_counted.h"
#include "host/testkit/failures.h"

namespace Korb {
namespace {

HGLOBAL blockOf(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  // Empty data has nothing to copy, so the block is returned as allocated.
  if (block != nullptr && !bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

bool readAll(IStream* stream, std::string& bytes) {
  // Rewinds first, so the whole stream is read wherever its owner left the position.
  if (stream == nullptr || stream->Seek(0, STREAM_SEEK_SET, nullptr) != S_OK) return false;
  char chunk[4096];
  ULONG read = 0;
  // A chunk that is not full marks the end: 5000 bytes come as 4096 and 904. A length that is an
  // exact multiple of 4096 takes one more read, which returns 0 bytes.
  do {
    if (stream->Read(chunk, sizeof chunk, &read) < 0) return false;
    bytes.append(chunk, read);
  } while (read == sizeof chunk);
  return true;
}

// Holds one entry per clipboard format. SetData and offer replace the entry of the same format,
// while GetData builds a new medium from its bytes, so a receiver may change or free what it got.
class HostDataObject final : public RefCounted<IDataObject> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IID_IUnknown, IDataObject::iid});
  }
  HRESULT QueryGetData(const FORMATETC* format) override {
    if (format == nullptr) return E_INVALIDARG;
    const auto found = entries_.find(format->cfFormat);
    // An unknown format or another aspect is DV_E_FORMATETC; a known format without a common
    // medium is DV_E_TYMED.
    if (found == entries_.end() || format->dwAspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
    // Both sides are bit masks: an entry offering HGLOBAL and ISTREAM (1 | 4 = 5) matches a
    // request for ISTREAM (4).
    return (found->second.media & format->tymed) != 0 ? S_OK : DV_E_TYMED;
  }
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override {
    if (medium == nullptr) return E_INVALIDARG;
    // The same test as QueryGetData, so both calls agree on what is offered, and the lookup below
    // is sure to find its entry.
    if (const HRESULT offered = QueryGetData(format); offered != S_OK) return offered;
    if (shouldFailData()) return E_OUTOFMEMORY;
    const Entry& entry = entries_.at(format->cfFormat);
    *medium = {};
    HGLOBAL block = blockOf(entry.bytes);
    if (block == nullptr) return E_OUTOFMEMORY;
    // When both sides accept either medium, the memory block wins over the stream.
    if ((entry.media & format->tymed & TYMED_HGLOBAL) != 0) {
      medium->tymed = TYMED_HGLOBAL;
      medium->hGlobal = block;
      return S_OK;
    }
    // The stream takes over the block and frees it when destroyed, so the block is freed by hand
    // only if the stream could not be made.
    auto* stream = new (std::nothrow) GlobalStream(block, true);
    if (stream == nullptr) {
      GlobalFree(block);
      return E_OUTOFMEMORY;
    }
    // This reference belongs to the receiver; ReleaseStgMedium drops it.
    stream->AddRef();
    medium->tymed = TYMED_ISTREAM;
    medium->pstm = stream;
    return S_OK;
  }
  HRESULT SetData(const FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
    if (format == nullptr || medium == nullptr || format->cfFormat == 0) return E_INVALIDARG;
    // Filled completely before it is stored, so a medium that cannot be read leaves earlier data
    // of the format in place.
    Entry entry;
    entry.media = medium->tymed;
    if (medium->tymed == TYMED_HGLOBAL) {
      const std::size_t size = GlobalSize(medium->hGlobal);
      const auto* bytes = static_cast<const char*>(GlobalLock(medium->hGlobal));
      if (bytes == nullptr) return DV_E_TYMED;
      entry.bytes.assign(bytes, size);
      GlobalUnlock(medium->hGlobal);
    } else if (medium->tymed != TYMED_ISTREAM || !readAll(medium->pstm, entry.bytes)) {
      return DV_E_TYMED;
    }
    entries_[format->cfFormat] = std::move(entry);
    // Released only after success. On an error the caller still owns the medium, whatever it
    // passed for release.
    if (release) ReleaseStgMedium(medium);
    return S_OK;
  }

  void offer(CLIPFORMAT format, std::string bytes, DWORD media) {
    entries_[format] = {std::move(bytes), media};
  }

 private:
  struct Entry {
    std::string bytes;
    DWORD media = TYMED_NULL;
  };
  static bool shouldFailData() {
    // The cheap check for armed failures comes first, so the named one is looked up only when a
    // test has armed something.
    return Testkit::anyFailureArmed() && Testkit::shouldFail(L"dataObjectGetData");
  }

  std::map<CLIPFORMAT, Entry> entries_;
};

}  // namespace

CComPtr<IDataObject> makeDataObject(const std::vector<OfferedData>& offered) {
  auto* data = new HostDataObject;
  for (const OfferedData& item : offered) data->offer(item.format, item.bytes, item.media);
  return CComPtr<IDataObject>(data);
}

std::string wideTextBytes(const std::wstring& text, bool withZero) {
  std::string bytes;
  // Writes two bytes per character, low byte first: L'A' (0x0041) becomes 41 00. The closing zero,
  // when wanted, adds two zero bytes.
  for (wchar_t character : text + (withZero ? std::wstring(1, L'\0') : std::wstring())) {
    const auto unit = static_cast<std::uint16_t>(character);
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace Korb

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (medium == nullptr) return;
  // With pUnkForRelease set, that object is in charge of the storage, so the handle or stream
  // itself must not be released here.
  if (medium->pUnkForRelease != nullptr) {
    medium->pUnkForRelease->Release();
  } else if (medium->tymed == TYMED_HGLOBAL) {
    GlobalFree(medium->hGlobal);
  } else if (medium->tymed == TYMED_ISTREAM && medium->pstm != nullptr) {
    medium->pstm->Release();
  }
  *medium = {};
}
