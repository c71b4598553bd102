#pragma once
// OLE data transfer: streams, data objects offering data by format and medium (global memory or a
// stream), the media they hand out, and the clipboard's data object.
#include <cstdint>

#include "hostapi/com/unknown.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/global_memory.h"
#include "hostapi/win/types.h"

using CLIPFORMAT = WORD;

inline constexpr DWORD DVASPECT_CONTENT = 1;
inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_ISTREAM = 4;

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);
inline constexpr HRESULT CLIPBRD_E_CANT_OPEN = static_cast<HRESULT>(0x800401D0u);
inline constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
inline constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);

struct IStream : IUnknown {
  static constexpr IID iid{0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  // Reads up to `count` bytes from the position on; `read` (may be null) says how many came.
  virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;
  virtual HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) = 0;

 protected:
  ~IStream() = default;
};

struct FORMATETC {
  CLIPFORMAT cfFormat = 0;
  void* ptd = nullptr;
  DWORD dwAspect = DVASPECT_CONTENT;
  LONG lindex = -1;
  DWORD tymed = TYMED_HGLOBAL;
};

// A medium handed out by a data object; the receiver gives it back with ReleaseStgMedium.
struct STGMEDIUM {
  DWORD tymed = TYMED_NULL;
  HGLOBAL hGlobal = nullptr;
  IStream* pstm = nullptr;
  IUnknown* pUnkForRelease = nullptr;
};

struct IDataObject : IUnknown {
  static constexpr IID iid{0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  // A new medium of one of the types the request names; the caller releases it.
  virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
  // S_OK when the data of that format can be had on one of the media the request names.
  virtual HRESULT QueryGetData(const FORMATETC* format) = 0;
  // With `release` the object takes the medium over; else it copies what the medium holds.
  virtual HRESULT SetData(const FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;

 protected:
  ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

KORB_API void ReleaseStgMedium(STGMEDIUM* medium);
// A stream over the block (a new block when null), which it frees on its last release when asked.
KORB_API HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
// The block under a stream that CreateStreamOnHGlobal made; E_INVALIDARG for any other stream.
KORB_API HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
// A data object with what the clipboard holds now, each format on both media.
KORB_API HRESULT OleGetClipboard(IDataObject** data);
