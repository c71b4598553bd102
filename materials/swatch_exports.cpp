/*
 * Renders materials into pictures, either for a tool's image list or as a bitmap file.
 * NyMtGenerateImage draws a named material's look at two sizes and stores both in the list.
 * renderTextureSample moves a material's diffuse channel to a scratch material, draws that and
 * saves it in the temporary folder. Both paths draw through renderAssetSwatch, and both give 0
 * when the application has no swatch renderer.
 */
#include "materials/swatch_exports.h"

#include <cstdio>
#include <random>
#include <string>

#include "core/dovrane.h"
#include "hostapi/db/gi_texture.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/render_ui_state.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/file_handles.h"
#include "hostapi/win/gdi_object.h"
#include "materials/material_utilities.h"
#include "materials/swatch_image.h"
#include "materials/swatch_render_holder.h"

namespace {

constexpr int kToolSwatchSides[] = {32, 64};
constexpr std::uint32_t kTextureSampleSide = 120;
constexpr int kConvertedToolImageFormat = 6;

// Ends the wait cursor on every return path; copying is deleted so that each begin is matched by
// one end.
struct WaitCursor {
  WaitCursor() { nyedBeginWaitCursor(); }
  ~WaitCursor() { nyedEndWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

SwatchRenderHolder* swatchHolder() {
  Dovrane* app = dovraneApp();
  return app != nullptr ? app->getSwatchRenderer() : nullptr;
}

// The index picks both the size and the slot: 0 is 32 pixels, 1 is 64.
bool storeToolSwatch(const wchar_t* name, int index, NyTcImageList& images) {
  NyDbObjectId id;
  if (!getWorkingMaterialIdByName(id, name)) return false;
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  if (material.openStatus() != Korb::eOk || swatchHolder() == nullptr) return false;
  const auto side = std::uint32_t(kToolSwatchSides[index]);
  ATL::CImage swatch;
  renderAssetSwatch(nullptr, material->lookAsset(), side, side, swatch);
  NyTcImage image;
  if (swatch.IsNull() || !image.Load(swatch)) return false;
  image.ConvertTo(kConvertedToolImageFormat, 0);
  // An existing slot is replaced, otherwise the image goes to the end, so indexes must come in
  // ascending order. With one image stored, index 1 appends; with two, it replaces the second.
  // Starting an empty list at index 1 would put the 64-pixel image in slot 0.
  if (images.GetImageCount() > index) return images.SetImage(index, image);
  images.AddImage(image);
  return true;
}

// The user's temporary folder without its trailing separator, or empty.
std::wstring temporaryFolder() {
  wchar_t buffer[260];
  const DWORD length = GetTempPathW(260, buffer);
  // GetTempPathW returns 0 on failure and the needed size when the buffer is too small, so a
  // length of 260 or more means the buffer holds no usable path.
  if (length == 0 || length >= 260) return {};
  std::wstring folder(buffer, length);
  if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return folder;
}

// The sample's name keeps its pattern and adds a part no one can guess, so that no one can lay a
// file or link in its way beforehand.
std::wstring samplePath(const std::wstring& folder, const NyDbObjectId& materialId) {
  std::random_device random;
  // Two 32-bit draws fill 64 bits, the first the upper half and the second the lower, printed as
  // 16 hex digits. The longest name is 41 characters, well within the buffer.
  const unsigned long long unique = (std::uint64_t(random()) << 32) ^ random();
  wchar_t name[96];
  std::swprintf(name, 96, L"KORBMTL%d_%d_%016llx.bmp", std::int32_t(materialId.handle().value()), 0, unique);
  return folder + L"\\" + name;
}

// A generic texture's sample shows the texture alone: the textures nested in its maps are dropped
// from the copy the scratch material takes, the material's own map is left as it is.
NyGiMaterialMap withoutSubTextures(const NyGiMaterialMap& map) {
  const auto* generic = NyGiGenericTexture::cast(map.texture());
  if (generic == nullptr) return map;
  NyGiVariant definition = generic->definition();
  for (const wchar_t* key : {L"Map1", L"Map2", L"Map3", L"Map4"}) {
    const NyGiVariant* slot = definition.getElem(key);
    if (slot == nullptr) continue;
    // getElem gives read-only access to the slot, so a copy is trimmed and put back, and just when
    // there was a SubTexture to remove.
    NyGiVariant trimmed = *slot;
    if (trimmed.deleteElem(L"SubTexture") == Korb::eOk) definition.setElem(key, trimmed);
  }
  NyGiMaterialMap trimmedMap = map;
  const NyGiGenericTexture texture(definition);
  trimmedMap.setTexture(&texture);
  return trimmedMap;
}

// The scratch material takes the diffuse channel and shows nothing else.
bool prepareScratch(SwatchRenderHolder& holder, const NyGiMaterialColor& colour, const NyGiMaterialMap& map,
                    NyDbObjectId& scratchId) {
  getScratchRenderMaterial(holder, scratchId);
  // The write access ends with this function, which lets renderTextureSample open the same scratch
  // material for reading afterwards.
  NyDbObjectPointer<NyDbMaterial> scratch(scratchId, NyDb::kForWrite);
  if (scratch.openStatus() != Korb::eOk) return false;
  scratch->setDiffuse(colour, map);
  scratch->setChannelFlags(NyDbMaterial::kUseDiffuse);
  return true;
}

}  // namespace

// The 32-pixel image is stored before the 64-pixel one is tried, so a result of 0 can still leave
// the first one changed.
int NyMtGenerateImage(const wchar_t* materialName, int /*swatchValue*/, NyTcImageList* images) {
  if (materialName == nullptr || images == nullptr) return 0;
  const WaitCursor wait;
  for (int index = 0; index < 2; ++index) {
    if (!storeToolSwatch(materialName, index, *images)) return 0;
  }
  return 1;
}

// Channel 0, the diffuse one, is the one accepted. The path is set before the file is saved, so it
// is meaningful just when the result is 1.
int renderTextureSample(NyDbObjectId materialId, int channel, NyString& path, bool& flag) {
  flag = false;
  SwatchRenderHolder* holder = swatchHolder();
  if (holder == nullptr) return 0;
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  {
    // The inner scope closes the source material before the scratch material is opened for
    // writing; colour and map are carried over in local copies.
    NyDbObjectPointer<NyDbMaterial> material(materialId, NyDb::kForRead);
    if (material.openStatus() != Korb::eOk || channel != 0) return 0;
    material->getDiffuse(colour, map);
  }
  map = withoutSubTextures(map);
  NyDbObjectId scratchId;
  if (!prepareScratch(*holder, colour, map, scratchId)) return 0;
  NyDbObjectPointer<NyDbMaterial> scratch(scratchId, NyDb::kForRead);
  if (scratch.openStatus() != Korb::eOk) return 0;
  ATL::CImage sample;
  renderAssetSwatch(nullptr, scratch->lookAsset(), kTextureSampleSide, kTextureSampleSide, sample);
  if (sample.IsNull()) return 0;
  const std::wstring folder = temporaryFolder();
  if (folder.empty()) return 0;
  path = samplePath(folder, materialId);
  return saveBitmapToBmpFile(nyedGetMainWindow(), sample, path.c_str()) == S_OK ? 1 : 0;
}
