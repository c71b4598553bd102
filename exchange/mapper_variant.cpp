/*
 * Turns a texture mapper into a keyed variant table and back, so that a mapper can be stored
 * inside a procedural texture's definition. Both directions share kSettings and entryKey, so the
 * name under which a value is written is the name under which it is looked up. Reading gathers the
 * values in locals and builds the mapper as its last step, after the lookups and range checks have
 * passed.
 */
#include "exchange/mapper_variant.h"

#include <string>

namespace {

// The order is shared with the settings arrays of both functions: 0 is the projection, 1 and 2 are
// the U and V tilings, 3 is the auto transform. Reordering the names alone would swap values.
constexpr const wchar_t* kSettings[] = {L"Projection", L"UTiling", L"VTiling", L"AutoTransform"};

std::wstring entryKey(int row, int column) {
  return L"Row" + std::to_wstring(row) + L"Col" + std::to_wstring(column);
}

}  // namespace

void mapperToVariant(const NyGiMapper& mapper, NyGiVariant* variant) {
  if (!variant) return;
  variant->reset();
  const std::int32_t settings[] = {mapper.projection(), mapper.uTiling(), mapper.vTiling(),
                                   mapper.autoTransform()};
  for (int i = 0; i < 4; ++i) variant->setElem(kSettings[i], NyGiVariant(settings[i]));
  NyGiVariant transform(NyGiVariant::kTable);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      transform.setElem(entryKey(row, column), NyGiVariant(mapper.transform()(row, column)));
  }
  variant->setElem(L"Transform", transform);
}

Korb::ErrorStatus mapperFromVariant(const NyGiVariant* variant, NyGiMapper& mapper) {
  if (!variant) return Korb::eNullPtr;
  std::int32_t settings[4] = {};
  NyGiVariant element;
  for (int i = 0; i < 4; ++i) {
    if (const Korb::ErrorStatus es = variant->getElem(kSettings[i], element); es != Korb::eOk) return es;
    settings[i] = element.asInt();
  }
  NyGiVariant transform;
  if (const Korb::ErrorStatus es = variant->getElem(L"Transform", transform); es != Korb::eOk) return es;
  NyGeMatrix3d matrix;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (const Korb::ErrorStatus es = transform.getElem(entryKey(row, column), element); es != Korb::eOk)
        return es;
      matrix(row, column) = element.asDouble();
    }
  }
  // The host's own numbers, taken as they are; one the host has no value for is refused.
  const bool known = settings[0] >= NyGiMapper::kPlanar && settings[0] <= NyGiMapper::kSphere &&
                     settings[1] >= NyGiMapper::kInheritTiling && settings[1] <= NyGiMapper::kMirror &&
                     settings[2] >= NyGiMapper::kInheritTiling && settings[2] <= NyGiMapper::kMirror;
  if (!known) return Korb::eInvalidInput;
  // Assigned in one go from the locals, so an early return above cannot leave the caller with a
  // half-filled mapper.
  mapper = NyGiMapper(NyGiMapper::Projection(settings[0]), matrix, NyGiMapper::Tiling(settings[1]),
                      NyGiMapper::Tiling(settings[2]), settings[3]);
  return Korb::eOk;
}
