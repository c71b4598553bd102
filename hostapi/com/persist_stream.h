#pragma once
// Objects that save themselves into a stream and load themselves from one (an XML document saves
// its text).
#include <cstdint>

#include "hostapi/com/data_object.h"
#include "hostapi/com/unknown.h"

struct IPersistStreamInit : IUnknown {
  static constexpr IID iid{0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
  // S_OK when changed since the last save that cleared the mark, S_FALSE otherwise.
  virtual HRESULT IsDirty() = 0;
  // From the stream's position to its end.
  virtual HRESULT Load(IStream* stream) = 0;
  // At the stream's position, which ends after what was written.
  virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
  virtual HRESULT GetSizeMax(std::uint64_t* size) = 0;
  virtual HRESULT InitNew() = 0;

 protected:
  ~IPersistStreamInit() = default;
};
