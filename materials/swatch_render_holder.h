#pragma once
// What the swatch and texture sample images keep between calls; made on first use and given back
// when the application object goes. Its last render slot is the scratch store: a private database
// and the id of the material that texture samples are rendered with.
#include <array>
#include <cstdint>
#include <memory>

#include "hostapi/db/object_id.h"
#include "hostapi/rx/rx_object.h"

class NyDbDatabase;
class RyIntImgServices;
namespace Rivo {
class Image;
}

struct SwatchRenderSlot {
  std::unique_ptr<NyRxObject> owned;
  void* handle = nullptr;
  NyDbObjectId value;
};

struct SwatchRenderHolder {
  static constexpr std::size_t kSlotCount = 5;
  static constexpr std::size_t kScratchSlot = 4;
  static constexpr const wchar_t* kScratchMaterialName = L"_ScratchRenderMaterial_10000";

  SwatchRenderHolder();
  ~SwatchRenderHolder();
  SwatchRenderHolder(const SwatchRenderHolder&) = delete;
  SwatchRenderHolder& operator=(const SwatchRenderHolder&) = delete;

  NyDbDatabase* scratchDatabase() const;

  std::array<SwatchRenderSlot, kSlotCount> slots;
  std::uint32_t counter = 0;
  RyIntImgServices* imageServices = nullptr;
  std::unique_ptr<Rivo::Image> currentImage;
  std::unique_ptr<std::uint8_t[]> buffer;
};

// The scratch material's id, made (with its database) when there is none.
NyDbObjectId getScratchRenderMaterial(SwatchRenderHolder& holder, NyDbObjectId& id);
// Gives back what the holder's render slots hold: for the scratch slot, the database and the id.
int releaseSwatchRenderSlots(SwatchRenderHolder& holder);
