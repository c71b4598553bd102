#pragma once
// Swatch pictures of assets at a wanted size, and bitmaps written as BMP files.
#include <cstdint>

#include "hostapi/com/hresult.h"
#include "hostapi/win/atl_image.h"

namespace torvelin::platform::assets {
class IAssetInstance;
}

// The asset's first swatch stretched (with area averaging) into a new 32-bit image of the size;
// the image stays empty when the asset has no swatch or its file cannot be found or read.
void renderAssetSwatch(const void* unused, const torvelin::platform::assets::IAssetInstance* asset,
                       std::uint32_t width, std::uint32_t height, ATL::CImage& image);

// The bitmap as a 24-bit BMP file, created new under the path (never over a file or link that is
// there) and readable by its owner alone; a file that cannot be written whole is removed. S_OK, or
// E_FAIL.
HRESULT saveBitmapToBmpFile(HWND window, HBITMAP bitmap, const wchar_t* path);
