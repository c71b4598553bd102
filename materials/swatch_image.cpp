/*
 * Turns an asset's swatch file into an image of a wanted size, and a bitmap into a BMP file. For a
 * swatch, the library manager resolves the path, GDI+ decodes the file and GDI stretches the
 * result into the caller's image. For a BMP, the whole content is built in memory first, so
 * nothing is created on disk until the pixels have been read.
 */
#include "materials/swatch_image.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/mtl/asset_instance.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/file_handles.h"
#include "hostapi/win/gdi_object.h"

namespace {

using torvelin::platform::assets::GetIAssetLibraryManager;
using torvelin::platform::assets::IAssetInstance;

// GDI+ started for the length of one swatch, through the count the images share.
struct GdiplusUse {
  GdiplusUse() { ATL::CImage::StartGdiplus(); }
  ~GdiplusUse() { ATL::CImage::ReleaseGdiplus(); }
  GdiplusUse(const GdiplusUse&) = delete;
  GdiplusUse& operator=(const GdiplusUse&) = delete;
};

bool swatchPath(const IAssetInstance& asset, std::wstring& path) {
  std::wstring name;
  const auto* manager = GetIAssetLibraryManager();
  // The tests run left to right, so the name is resolved only once the asset has given one and a
  // manager exists.
  return asset.hasSwatch() && asset.swatchFileName(0, name) && manager != nullptr &&
         manager->resolvePath(name, path);
}

// The picture of the file as an image, or an empty one.
void loadPicture(const std::wstring& path, ATL::CImage& picture) {
  const std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(path.c_str()));
  HBITMAP handle = nullptr;
  // FromFile can return an object even when decoding failed, so its status is tested as well as
  // the pointer. Transparent parts are laid over opaque black.
  if (bitmap == nullptr || bitmap->GetLastStatus() != Gdiplus::Ok ||
      bitmap->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &handle) != Gdiplus::Ok) {
    return;
  }
  // From here picture owns the handle and deletes it.
  picture.Attach(handle);
}

// Rounds the bitmap's bits per pixel up to a listed depth: 15 becomes 16, and anything above 24
// becomes 32. The result only decides the size of the colour table; the pixels are written as
// 24-bit.
int colourDepth(const BITMAP& bitmap) {
  const int bits = bitmap.bmPlanes * bitmap.bmBitsPixel;
  for (const int depth : {1, 4, 8, 16, 24}) {
    if (bits <= depth) return depth;
  }
  return 32;
}

#pragma pack(push, 1)
// Copied byte for byte into the file, so it must be packed: natural alignment would put two bytes
// after magic and make it 16 bytes long.
struct BmpFileHeader {
  char magic[2] = {'B', 'M'};
  std::uint32_t fileSize = 0;
  std::uint16_t reserved1 = 0;
  std::uint16_t reserved2 = 0;
  std::uint32_t pixelOffset = 0;
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The file's bytes: headers, colour table and the rows as GetDIBits gives them; empty on failure.
std::vector<std::uint8_t> bmpBytes(HBITMAP bitmap) {
  BITMAP described;
  if (GetObject(bitmap, sizeof described, &described) == 0) return {};
  const int depth = colourDepth(described);
  BITMAPINFOHEADER info;
  info.biWidth = described.bmWidth;
  info.biHeight = described.bmHeight;
  info.biPlanes = described.bmPlanes;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  // BMP rows are padded to a multiple of 4 bytes: 33 pixels need 99 bytes and take (792 + 31) / 32
  // * 4 = 100.
  const std::size_t rowBytes = (std::size_t(described.bmWidth) * 24 + 31) / 32 * 4;
  info.biSizeImage = DWORD(rowBytes * std::size_t(described.bmHeight));
  // An 8-bit bitmap gets 256 entries of 4 bytes, so its pixels start at 14 + 40 + 1024 = 1078;
  // from 24 bits up there is no table and they start at 54.
  info.biClrUsed = depth < 24 ? DWORD(1) << depth : 0;
  const std::size_t tableBytes = std::size_t(info.biClrUsed) * sizeof(RGBQUAD);
  BmpFileHeader file;
  file.pixelOffset = std::uint32_t(sizeof file + sizeof info + tableBytes);
  file.fileSize = file.pixelOffset + info.biSizeImage;
  // Nothing below writes between the headers and the pixels, so a colour table stays zero.
  std::vector<std::uint8_t> bytes(file.fileSize, 0);
  BITMAPINFO asked{};
  asked.bmiHeader = info;
  // The positive height in the header asks for the rows bottom first, as BMP stores them. Fewer
  // rows than asked for counts as failure.
  if (GetDIBits(nullptr, bitmap, 0, UINT(described.bmHeight), bytes.data() + file.pixelOffset, &asked,
                DIB_RGB_COLORS) != described.bmHeight) {
    return {};
  }
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &asked.bmiHeader, sizeof info);
  return bytes;
}

// A descriptor that lets only the file's owner in, given back at the end of the scope.
struct OwnerOnlySecurity {
  OwnerOnlySecurity() {
    // The P keeps inherited entries out of the access list, leaving the one entry that gives the
    // owner full access. The caller tests the descriptor for null.
    ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1,
                                                         &attributes.lpSecurityDescriptor, nullptr);
  }
  ~OwnerOnlySecurity() { LocalFree(attributes.lpSecurityDescriptor); }
  OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
  OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;
  SECURITY_ATTRIBUTES attributes;
};

}  // namespace

void renderAssetSwatch(const void* /*unused*/, const IAssetInstance* asset, std::uint32_t width,
                       std::uint32_t height, ATL::CImage& image) {
  std::wstring path;
  if (asset == nullptr || !swatchPath(*asset, path)) return;
  // Declared before picture, so GDI+ is released only after picture is destroyed.
  const GdiplusUse gdiplus;
  ATL::CImage picture;
  loadPicture(path, picture);
  if (picture.IsNull() || !image.Create(int(width), int(height), 32)) return;
  HDC dc = image.GetDC();
  SetStretchBltMode(dc, HALFTONE);
  picture.StretchBlt(dc, 0, 0, int(width), int(height), 0, 0, picture.GetWidth(), picture.GetHeight(),
                     0x00CC0020);
  image.ReleaseDC();
}

HRESULT saveBitmapToBmpFile(HWND /*window*/, HBITMAP bitmap, const wchar_t* path) {
  const std::vector<std::uint8_t> bytes = bmpBytes(bitmap);
  if (bytes.empty() || path == nullptr) return E_FAIL;
  OwnerOnlySecurity security;
  if (security.attributes.lpSecurityDescriptor == nullptr) return E_FAIL;
  HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, &security.attributes, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  DWORD written = 0;
  // WriteFile can succeed with fewer bytes than asked, so the count is compared too.
  const bool whole = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) != FALSE &&
                     written == bytes.size();
  const bool closed = CloseHandle(file) != FALSE;
  if (whole && closed) return S_OK;
  // Reached only after CREATE_NEW succeeded, so the file removed is the one made here. It is
  // closed first because it was opened without sharing, which would block the delete.
  DeleteFileW(path);
  return E_FAIL;
}
