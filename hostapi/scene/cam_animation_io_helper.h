#pragma once
// The settings of the motion path dialog as the drawing keeps them: an xrecord holding, in this
// order, the version (group 90), camera point, target point, display preview, corner deceleration
// and reverse (five groups 70), visual style item, format item and resolution item (three groups
// 90), camera text and target text (two groups 1) and the motion path (group 330).
#include <string>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class KORB_API NyCamAnimationIOHelper {
 public:
  void setVersion(int version) { version_ = version; }
  int version() const { return version_; }
  void setCameraPoint(int value) { cameraPoint_ = value; }
  int cameraPoint() const { return cameraPoint_; }
  void setTargetPoint(int value) { targetPoint_ = value; }
  int targetPoint() const { return targetPoint_; }
  void setDisplayPreview(int value) { displayPreview_ = value; }
  int displayPreview() const { return displayPreview_; }
  void setCornerChecked(int value) { cornerChecked_ = value; }
  int cornerChecked() const { return cornerChecked_; }
  void setReverseChecked(int value) { reverseChecked_ = value; }
  int reverseChecked() const { return reverseChecked_; }
  void setVisualStyleItem(int value) { visualStyleItem_ = value; }
  int visualStyleItem() const { return visualStyleItem_; }
  void setFormatItem(int value) { formatItem_ = value; }
  int formatItem() const { return formatItem_; }
  void setResolutionItem(int value) { resolutionItem_ = value; }
  int resolutionItem() const { return resolutionItem_; }
  void setCameraText(const std::wstring& text) { cameraText_ = text; }
  const std::wstring& cameraText() const { return cameraText_; }
  void setTargetText(const std::wstring& text) { targetText_ = text; }
  const std::wstring& targetText() const { return targetText_; }
  void setMotionPath(const NyDbObjectId& id) { motionPath_ = id; }
  NyDbObjectId motionPath() const { return motionPath_; }

  // Replaces the content of the xrecord; the status of opening it for write (eWrongObjectType when
  // the id is not an xrecord's). The flags are kept in 16 bits: eInvalidInput when one does not fit.
  Korb::ErrorStatus writeToXrecord(const NyDbObjectId& xrecordId) const;
  // Takes the values of the xrecord; eInvalidInput (nothing changes) when the record is not of this
  // layout or of another version than 1, else the status of opening it for read.
  Korb::ErrorStatus readFromXrecord(const NyDbObjectId& xrecordId);

 private:
  int version_ = 1;
  int cameraPoint_ = 0;
  int targetPoint_ = 0;
  int displayPreview_ = 0;
  int cornerChecked_ = 0;
  int reverseChecked_ = 0;
  int visualStyleItem_ = -1;
  int formatItem_ = -1;
  int resolutionItem_ = -1;
  std::wstring cameraText_;
  std::wstring targetText_;
  NyDbObjectId motionPath_;
};
