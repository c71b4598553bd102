#pragma once
// The drawing's dictionaries of animation paths, kept in its named-object dictionary: the
// motion-path dictionary (motion paths under "*MotionPath1", "*MotionPath2" ...) and the
// named-path dictionary (named paths under their names).
#include "hostapi/db/db_types.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbDatabase;
class NyDbDictionary;

inline constexpr const wchar_t* NYDB_MOTION_PATH_DICTIONARY = L"KORB_MOTIONPATH";
inline constexpr const wchar_t* NYDB_NAMED_PATH_DICTIONARY = L"KORB_NAMEDPATH";

// Opens the dictionary in the mode; the caller closes it. A drawing without it: with `create` the
// dictionary is made (the named-object dictionary is opened for write for that), else eOk with a
// null dictionary. eNoDatabase for no database; the status of an open or an addition that fails
// (eWrongObjectType when the key holds something that is not a dictionary).
KORB_API Korb::ErrorStatus nydbGetMotionPathDictionary(NyDbDatabase* database, NyDbDictionary*& dictionary,
                                                       NyDb::OpenMode mode, bool create);
KORB_API Korb::ErrorStatus nydbGetNamedPathDictionary(NyDbDatabase* database, NyDbDictionary*& dictionary,
                                                      NyDb::OpenMode mode, bool create);
