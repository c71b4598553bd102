#pragma once
// Global memory blocks, as data objects and the clipboard hand them around: allocated with a size,
// locked to reach the bytes, freed once.
#include <cstddef>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when the size cannot be had. The bytes are zero whatever the flags.
KORB_API HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block with a new size (bytes kept up to the smaller size, new ones zero); null, and the block
// unchanged, when it is not live or the size cannot be had.
KORB_API HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT flags);
// Null for a block that is not live.
KORB_API void* GlobalLock(HGLOBAL block);
KORB_API BOOL GlobalUnlock(HGLOBAL block);
// 0 for a block that is not live.
KORB_API std::size_t GlobalSize(HGLOBAL block);
// Null when freed; the block itself when it was not live.
KORB_API HGLOBAL GlobalFree(HGLOBAL block);
