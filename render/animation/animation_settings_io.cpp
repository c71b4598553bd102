// The dialog's settings in the drawing.
#include <memory>

#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/scene/cam_animation_io_helper.h"
#include "hostapi/scene/cam_animation_record_helper.h"
#include "hostapi/scene/motion_path.h"
#include "hostapi/scene/path_dictionaries.h"
#include "hostapi/win/text.h"
#include "render/animation/animation_settings.h"

namespace {

constexpr int kSettingsVersion = 1;

// Makes the xrecord under the settings key of the motion-path dictionary's extension dictionary.
int createSettingsRecord(CDocData& record, NyDbDatabase* database) {
  // The dictionary is opened for reading and raised to writing only when it still lacks an
  // extension dictionary.
  NyDbDictionary* paths = nullptr;
  Korb::ErrorStatus es = nydbGetMotionPathDictionary(database, paths, NyDb::kForRead, false);
  if (es != Korb::eOk) {
    return es;
  }
  // The call can report eOk and still hand back no dictionary, so the pointer needs a test of its
  // own before the holder takes it.
  if (paths == nullptr) {
    return 3;
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(paths);
  if (dictionary->extensionDictionary().isNull()) {
    if ((es = dictionary->upgradeOpen()) != Korb::eOk) {
      return es;
    }
    es = dictionary->createExtensionDictionary();
    // Back to reading whether or not the creation worked; es still holds the creation's result and
    // is tested after this.
    dictionary->downgradeOpen();
    if (es != Korb::eOk) {
      return es;
    }
  }
  NyDbObjectPointer<NyDbDictionary> extension(dictionary->extensionDictionary(), NyDb::kForWrite);
  if (!extension) {
    return extension.openStatus();
  }
  auto xrecord = std::make_unique<NyDbXrecord>();
  NyDbObjectId id;
  es = extension->setAt(NYCAM_ANIMATION_SETTINGS_KEY, xrecord.get(), id);
  if (es != Korb::eOk) {
    return es;  // the new record is deleted with its holder
  }
  // Once setAt has succeeded the dictionary owns the xrecord, so the holder gives it up and it is
  // closed, not deleted. The id goes into the record only now, so a failed attempt leaves it null
  // and the next write tries again.
  xrecord.release()->close();
  record.settingsRecordId = id;
  return Korb::eOk;
}

// The frame rate, frame count and duration are not carried here. They belong to the motion path
// object, and readFrameTexts takes them from there.
NyCamAnimationIOHelper helperFrom(const CDocData& record) {
  NyCamAnimationIOHelper helper;
  helper.setVersion(kSettingsVersion);
  helper.setCameraPoint(record.cameraPoint);
  helper.setTargetPoint(record.targetPoint);
  helper.setDisplayPreview(record.displayPreview);
  helper.setCornerChecked(record.cornerChecked);
  helper.setReverseChecked(record.reverseChecked);
  helper.setVisualStyleItem(record.visualStyleItem);
  helper.setFormatItem(record.formatItem);
  helper.setResolutionItem(record.resolutionItem);
  helper.setCameraText(record.cameraText);
  helper.setTargetText(record.targetText);
  helper.setMotionPath(record.motionPath);
  return helper;
}

// The frame texts from the motion path object the record names. A motion path that was erased or
// is not one any more is forgotten, as if the drawing had named none.
void readFrameTexts(CDocData& record) {
  NyDbObjectPointer<NyDbMotionPath> motionPath(record.motionPath, NyDb::kForRead);
  if (!motionPath) {
    record.motionPath = NyDbObjectId();
    return;
  }
  const int rate = motionPath->frameRate();
  const int frames = motionPath->frameCount();
  record.frameRateText = Korb::formatText(L"%d", rate);
  record.framesText = Korb::formatText(L"%d", frames);
  // 90 frames at a rate of 30 give 3 seconds, written as " 3.00" with a leading space to fill five
  // places. A rate of 0 gives " 1.00" instead of a division by zero.
  record.durationText = Korb::formatText(L"%5.2f", rate != 0 ? static_cast<double>(frames) / rate : 1.0);
}

}  // namespace

int WriteAnimationSettings(CDocData& record, NyDbDatabase* database) {
  // A record id from an earlier drawing state may name nothing now; then a new record is made.
  if (!record.settingsRecordId.isNull()) {
    // The holder just tests whether the id still opens. It goes out of scope with this block,
    // before the xrecord is written through the same id.
    NyDbObjectPointer<NyDbXrecord> existing(record.settingsRecordId, NyDb::kForRead);
    if (!existing) {
      record.settingsRecordId = NyDbObjectId();
    }
  }
  if (record.settingsRecordId.isNull()) {
    if (const int status = createSettingsRecord(record, database); status != Korb::eOk) {
      return status;
    }
  }
  // The id is set by now in either case: it was found to open, or createSettingsRecord has just
  // stored the new one.
  return helperFrom(record).writeToXrecord(record.settingsRecordId);
}

int ReadAnimationSettings(CDocData& record, NyDbDatabase* database) {
  NyDbObjectId xrecordId;
  Korb::ErrorStatus es = NyCamAnimationRecordHelper::getXRecId(database, xrecordId);
  if (es != Korb::eOk) {
    return es;
  }
  NyCamAnimationIOHelper helper;
  if ((es = helper.readFromXrecord(xrecordId)) != Korb::eOk) {
    return es;
  }
  // Both calls that can return a failure are behind, so a failed read has not changed the record.
  // From here its choices are overwritten together.
  record.settingsRecordId = xrecordId;
  record.cameraPoint = helper.cameraPoint();
  record.targetPoint = helper.targetPoint();
  record.displayPreview = helper.displayPreview();
  record.cornerChecked = helper.cornerChecked();
  record.reverseChecked = helper.reverseChecked();
  record.visualStyleItem = helper.visualStyleItem();
  record.formatItem = helper.formatItem();
  record.resolutionItem = helper.resolutionItem();
  record.cameraText = helper.cameraText();
  record.targetText = helper.targetText();
  record.motionPath = helper.motionPath();
  // Without a motion path the frame rate, frame count and duration texts keep what the record held
  // before. The same goes for a path that no longer opens, and the read still returns eOk.
  if (!record.motionPath.isNull()) {
    readFrameTexts(record);
  }
  return Korb::eOk;
}
