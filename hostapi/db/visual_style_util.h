#pragma once
// The host's visual-style helpers: the drawing's visual styles by name.
#include <string>
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbDatabase;

class KORB_API NyVSUtil {
 public:
  // The names of the database's visual styles (the working database's when null) in the order of
  // their dictionary. A drawing without visual styles gives an empty list. eNoDatabase when there is
  // no database, or the status of opening the dictionary.
  static Korb::ErrorStatus getVSList(std::vector<std::wstring>& names, NyDbDatabase* database = nullptr);
  // The visual style of the name (compared ignoring case); eKeyNotFound when there is none.
  static Korb::ErrorStatus getVSIdByName(const wchar_t* name, NyDbObjectId& visualStyleId,
                                         NyDbDatabase* database = nullptr);
};
