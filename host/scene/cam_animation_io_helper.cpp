/*
 * Stores a set of camera animation settings in an xrecord as a fixed run of twelve typed items,
 * and reads them back. Writing checks the flags, builds the items in the order of kLayout and
 * passes them to the record as a resbuf chain. Reading compares the stored items with the same
 * table and then copies them into the members by index. The table, the writer's list and the
 * reader's indexes must therefore change together.
 */
#include "hostapi/scene/cam_animation_io_helper.h"

#include <array>
#include <limits>

#include "hostapi/db/open_object.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/resbuf_item.h"
#include "hostapi/db/xrecord.h"

namespace {

constexpr int kVersion = 1;
constexpr short kFlagCode = NyDb::kDxfInt16;
constexpr short kNumberCode = NyDb::kDxfInt32;
constexpr short kTextCode = NyDb::kDxfText;
constexpr short kMotionPathCode = NyDb::kDxfSoftPointerId;
// The group codes of the record, in their order.
constexpr std::array<short, 12> kLayout = {kNumberCode, kFlagCode, kFlagCode,   kFlagCode,
                                           kFlagCode,   kFlagCode, kNumberCode, kNumberCode,
                                           kNumberCode, kTextCode, kTextCode,   kMotionPathCode};

// Flags are held as int but stored in 16 bits, so the cast in flag() would change a value such as
// 40000. writeToXrecord asks here before it casts.
bool fitsFlag(int value) {
  return value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max();
}

NyDbResbufItem flag(int value) {
  return {kFlagCode, static_cast<short>(value)};
}
NyDbResbufItem number(int value) {
  return {kNumberCode, static_cast<std::int32_t>(value)};
}
NyDbResbufItem text(const std::wstring& value) {
  return {kTextCode, value};
}

// Checks the type the variant really holds, since std::get throws on another one. The default
// branch serves kMotionPathCode, the one code of kLayout without a case of its own.
bool holdsValueOf(const NyDbResbufItem& item, short code) {
  switch (code) {
    case kFlagCode:
      return std::holds_alternative<short>(item.value);
    case kNumberCode:
      return std::holds_alternative<std::int32_t>(item.value);
    case kTextCode:
      return std::holds_alternative<std::wstring>(item.value);
    default:
      return std::holds_alternative<NyDbObjectId>(item.value);
  }
}

bool hasLayout(const NyDbResbufItems& items) {
  if (items.size() != kLayout.size()) {
    return false;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].code != kLayout[i] || !holdsValueOf(items[i], kLayout[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

Korb::ErrorStatus NyCamAnimationIOHelper::writeToXrecord(const NyDbObjectId& xrecordId) const {
  // Checked before the record is opened, so a flag out of range leaves the stored record as it
  // was.
  for (int value : {cameraPoint_, targetPoint_, displayPreview_, cornerChecked_, reverseChecked_}) {
    if (!fitsFlag(value)) return Korb::eInvalidInput;
  }
  NyDbObjectPointer<NyDbXrecord> record(xrecordId, NyDb::kForWrite);
  if (!record) return record.openStatus();
  const NyDbResbufItems items = {
      number(version_),         flag(cameraPoint_),   flag(targetPoint_),
      flag(displayPreview_),    flag(cornerChecked_), flag(reverseChecked_),
      number(visualStyleItem_), number(formatItem_),  number(resolutionItem_),
      text(cameraText_),        text(targetText_),    {kMotionPathCode, motionPath_}};
  // This method owns the chain and releases it whether or not the record took it, so the status is
  // held until after the release.
  resbuf* chain = nydbChainFromItems(items);
  const Korb::ErrorStatus es = record->setFromRbChain(chain);
  nyutRelRb(chain);
  return es;
}

Korb::ErrorStatus NyCamAnimationIOHelper::readFromXrecord(const NyDbObjectId& xrecordId) {
  NyDbObjectPointer<NyDbXrecord> record(xrecordId, NyDb::kForRead);
  if (!record) return record.openStatus();
  const NyDbResbufItems& items = record->items();
  // The layout test must come first: it proves that item 0 exists and holds an int32. Both tests
  // precede the first assignment, so a refused record leaves the members unchanged.
  if (!hasLayout(items) || std::get<std::int32_t>(items[0].value) != kVersion) {
    return Korb::eInvalidInput;
  }
  const auto flagAt = [&](std::size_t i) { return static_cast<int>(std::get<short>(items[i].value)); };
  const auto numberAt = [&](std::size_t i) {
    return static_cast<int>(std::get<std::int32_t>(items[i].value));
  };
  version_ = kVersion;
  cameraPoint_ = flagAt(1);
  targetPoint_ = flagAt(2);
  displayPreview_ = flagAt(3);
  cornerChecked_ = flagAt(4);
  reverseChecked_ = flagAt(5);
  visualStyleItem_ = numberAt(6);
  formatItem_ = numberAt(7);
  resolutionItem_ = numberAt(8);
  cameraText_ = std::get<std::wstring>(items[9].value);
  targetText_ = std::get<std::wstring>(items[10].value);
  motionPath_ = std::get<NyDbObjectId>(items[11].value);
  return Korb::eOk;
}
