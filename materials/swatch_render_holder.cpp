/*
 * Keeps a private database with one reusable material for rendering texture samples, and gives
 * back what the holder owns. The first request makes the database and adds the material under a
 * fixed name; later ones return the remembered id until the slots are released.
 */
#include "materials/swatch_render_holder.h"

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/img/image_services.h"
#include "hostapi/img/rivo_image.h"

SwatchRenderHolder::SwatchRenderHolder() : imageServices(getImageServices()) {}

SwatchRenderHolder::~SwatchRenderHolder() {
  // Without services the image is left to its unique_ptr, which frees it after this body.
  if (currentImage != nullptr) {
    if (RyIntImgServices2* services = getImageServices2()) services->releaseImage(std::move(currentImage));
  }
  buffer.reset();
  releaseSwatchRenderSlots(*this);
}

NyDbDatabase* SwatchRenderHolder::scratchDatabase() const {
  // The cast is unchecked, so this slot must hold nothing but an NyDbDatabase.
  return static_cast<NyDbDatabase*>(slots[kScratchSlot].owned.get());
}

namespace {

NyDbDatabase* ensureScratchDatabase(SwatchRenderHolder& holder) {
  if (holder.scratchDatabase() == nullptr)
    holder.slots[SwatchRenderHolder::kScratchSlot].owned.reset(new NyDbDatabase(true));
  return holder.scratchDatabase();
}

}  // namespace

NyDbObjectId getScratchRenderMaterial(SwatchRenderHolder& holder, NyDbObjectId& id) {
  SwatchRenderSlot& scratch = holder.slots[SwatchRenderHolder::kScratchSlot];
  if (scratch.value.isValid()) return id = scratch.value;
  auto material = std::make_unique<NyDbMaterial>();
  NyDbDatabase* database = ensureScratchDatabase(holder);
  NyDbObjectPointer<NyDbDictionary> dictionary(database->materialDictionaryId(), NyDb::kForWrite);
  // The id is still invalid here, so the caller gets an invalid id and the next call tries again.
  if (dictionary.openStatus() != Korb::eOk) return id = scratch.value;
  if (dictionary->has(SwatchRenderHolder::kScratchMaterialName))
    dictionary->remove(SwatchRenderHolder::kScratchMaterialName);
  material->setName(SwatchRenderHolder::kScratchMaterialName);
  NyDbObjectId added;
  if (dictionary->setAt(SwatchRenderHolder::kScratchMaterialName, material.get(), added) == Korb::eOk) {
    // Once added, the material is closed rather than deleted; if setAt fails, the unique_ptr
    // deletes it.
    material.release()->close();
    scratch.value = added;
  }
  return id = scratch.value;
}

int releaseSwatchRenderSlots(SwatchRenderHolder& holder) {
  // Nothing puts graphics objects or handles into the first slots; each slot still gives back
  // what it owns.
  for (SwatchRenderSlot& slot : holder.slots) {
    slot.handle = nullptr;
    slot.owned.reset();
    // The id must go with its database, or getScratchRenderMaterial would return a stale one.
    slot.value = NyDbObjectId();
  }
  return 0;
}
