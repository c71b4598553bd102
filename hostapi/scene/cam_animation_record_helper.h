#pragma once
// Where the drawing keeps the motion path dialog's settings: the xrecord "AnimationDialogSettings"
// in the extension dictionary of the motion-path dictionary.
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbDatabase;

inline constexpr const wchar_t* NYCAM_ANIMATION_SETTINGS_KEY = L"AnimationDialogSettings";

class KORB_API NyCamAnimationRecordHelper {
 public:
  // The settings xrecord. eKeyNotFound when the drawing has no motion-path dictionary, the
  // dictionary no extension dictionary or that no entry of the key; eWrongObjectType when the entry
  // is not an xrecord; eNoDatabase for no database; else the status of an open that fails.
  static Korb::ErrorStatus getXRecId(NyDbDatabase* database, NyDbObjectId& xrecordId);
};
