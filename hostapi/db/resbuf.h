#pragma once
// Result buffers: the host's C-style chains of typed values. Extended data, xrecords, LISP
// arguments and system-variable values travel as such chains. A chain and its strings are made
// and freed by the host's functions below (never by malloc/free or new/delete of the caller).
#include <cstdint>

#include "hostapi/korb_api.h"

class NyDbObjectId;

using ads_real = double;
using ads_point = ads_real[3];
// An entity name: the database's serial number and the object's handle.
using ads_name = std::int64_t[2];

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;        // 16 bits
  wchar_t* rstring;  // owned by the buffer
  std::int64_t rlname[2];
  std::int32_t rlong;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

namespace NyDb {

// Group codes the host gives a meaning; the ranges around them follow the drawing format.
enum DxfCode : short {
  kDxfInvalid = -9999,
  kDxfText = 1,
  kDxfXCoord = 10,
  kDxfReal = 40,
  kDxfInt16 = 70,
  kDxfInt32 = 90,
  kDxfSoftPointerId = 330,
  kDxfHardPointerId = 340,
  kDxfSoftOwnershipId = 350,
  kDxfHardOwnershipId = 360,
  kDxfXdAsciiString = 1000,
  kDxfRegAppName = 1001,
  kDxfXdControlString = 1002,
  kDxfXdLayerName = 1003,
  kDxfXdHandle = 1005,
  kDxfXdXCoord = 1010,
  kDxfXdWorldXCoord = 1011,
  kDxfXdWorldXDisp = 1012,
  kDxfXdWorldXDir = 1013,
  kDxfXdReal = 1040,
  kDxfXdDist = 1041,
  kDxfXdScale = 1042,
  kDxfXdInteger16 = 1070,
  kDxfXdInteger32 = 1071,
};

// Which member of the value union a type code uses.
enum ResbufKind : int {
  kNoValue = 0,
  kStringValue,
  kRealValue,
  kPointValue,
  kShortValue,
  kLongValue,
  kNameValue
};

}  // namespace NyDb

// The value kind of a group code or a result type (RTSTR, RTSHORT ...); kNoValue for codes that
// carry no value (list brackets, nil, T) and for codes the host does not know.
KORB_API NyDb::ResbufKind nydbResbufKind(int typeCode);
// Whether the result type carries no value but means something in a list: none (5000), void (5014),
// list begin and end (5016, 5017), dot (5018), nil (5019), group 0 (5020) and T (5021). Chains,
// xrecords and the drawing file keep them.
KORB_API bool nydbIsValuelessResultType(int typeCode);
// Whether the group code may follow an application's 1001 group in extended data: 1000, 1002, 1003,
// 1005, 1010 to 1013, 1040 to 1042, 1070, 1071 (binary chunks 1004 are not kept by this host).
KORB_API bool nydbIsXdataCode(int groupCode);
// Whether the code names an object in a drawing (330 to 369, 390 to 399).
KORB_API bool nydbIsObjectIdCode(int groupCode);

// A new buffer of the type with a zero value and no next buffer; null for no memory.
KORB_API resbuf* nyutNewRb(int typeCode);
// Frees the chain and its strings; answers 5100.
KORB_API int nyutRelRb(resbuf* chain);
// Builds a chain from (type, value) pairs ended by 0: strings as const wchar_t*, reals as double,
// points as const double*, shorts as int, longs as std::int32_t, names as const std::int64_t*;
// codes without a value take none. Null on an unknown code or no memory (nothing is leaked).
KORB_API resbuf* nyutBuildList(int typeCode, ...);
// Copies the text into a string the buffer owns (the old one is not freed); answers 5100, or
// -5001 for a null text.
KORB_API int nyutNewString(const wchar_t* text, wchar_t*& out);
// A copy of the chain with its strings, or null.
KORB_API resbuf* nyutDuplicateRb(const resbuf* chain);

// The entity name of an object and back. Both answer 0; nydbGetAdsName answers 16 for a null id and
// nydbGetObjectId 3 when the name is not one of a live database's objects.
KORB_API int nydbGetAdsName(ads_name& name, const NyDbObjectId& id);
KORB_API int nydbGetObjectId(NyDbObjectId& id, const ads_name name);
