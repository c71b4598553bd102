#pragma once
// A motion path: the camera path and target path of an animation, its frame rate and frame count
// (16-bit unsigned values) and the view record that shows it. Motion paths are kept in the
// drawing's motion-path dictionary (see path_dictionaries.h).
#include <cstdint>

#include "hostapi/db/object.h"

class KORB_API NyDbMotionPath : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbMotionPath);
  NyDbMotionPath();
  ~NyDbMotionPath() override;

  // Named paths (NyDbCurvePath or NyDbPointPath); the target may be null (no target).
  NyDbObjectId cameraPath() const { return cameraPath_; }
  Korb::ErrorStatus setCameraPath(const NyDbObjectId& pathId);
  NyDbObjectId targetPath() const { return targetPath_; }
  Korb::ErrorStatus setTargetPath(const NyDbObjectId& pathId);
  // Frames per second; 30 for a new motion path.
  std::uint16_t frameRate() const { return frameRate_; }
  Korb::ErrorStatus setFrameRate(std::uint16_t rate);
  // 30 for a new motion path.
  std::uint16_t frameCount() const { return frameCount_; }
  Korb::ErrorStatus setFrameCount(std::uint16_t count);
  // The view table record of the animation, or null.
  NyDbObjectId viewTableRecordId() const { return view_; }
  Korb::ErrorStatus setViewTableRecordId(const NyDbObjectId& viewId);

  // Frame rate and count are read back only within 0 to 65535 (else eInvalidInput).
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId cameraPath_;
  NyDbObjectId targetPath_;
  std::uint16_t frameRate_ = 30;
  std::uint16_t frameCount_ = 30;
  NyDbObjectId view_;
};
