#pragma once
// The host's error statuses. Results are plain integers, 0 for success; a status from the host is
// handed on unchanged.

namespace Korb {

using ErrorStatus = int;

inline constexpr ErrorStatus eOk = 0;
inline constexpr ErrorStatus eNotThatKindOfClass = 2;
inline constexpr ErrorStatus eInvalidInput = 3;
inline constexpr ErrorStatus eNotImplementedYet = 4;
inline constexpr ErrorStatus eDegenerateGeometry = 12;
inline constexpr ErrorStatus eNoActiveGizmo = 15;
inline constexpr ErrorStatus eNullObjectId = 16;
inline constexpr ErrorStatus eNoEntity = 20;
inline constexpr ErrorStatus eKeyNotFound = 22;
inline constexpr ErrorStatus eDuplicateKey = 23;
inline constexpr ErrorStatus eLegacyEntryNotFound = 25;
inline constexpr ErrorStatus eSelectionSetFailed = 31;
inline constexpr ErrorStatus eInvalidKey = 33;  // also: a reactor client registered twice or absent
inline constexpr ErrorStatus eMismatch = 40;
inline constexpr ErrorStatus eNotASolidOrMesh = 46;
inline constexpr ErrorStatus eNoXdata = 51;
inline constexpr ErrorStatus eFileWriteError = 63;  // a file could not be written
inline constexpr ErrorStatus eNoActiveTransactions = 65;
inline constexpr ErrorStatus eWasErased = 76;
inline constexpr ErrorStatus eNotOpenForRead = 77;
inline constexpr ErrorStatus eNotOpenForWrite = 78;
inline constexpr ErrorStatus eWrongObjectType = 81;
inline constexpr ErrorStatus eWasOpenForWrite = 83;
inline constexpr ErrorStatus eWasOpenForUndo = 84;
inline constexpr ErrorStatus eWasOpenForRead = 85;
// An entity on a locked layer cannot be opened for write.
inline constexpr ErrorStatus eOnLockedLayer = 87;
inline constexpr ErrorStatus eNoDatabase = 124;
inline constexpr ErrorStatus eLegacyMaterialFound = 129;
inline constexpr ErrorStatus eUserBreak = 180;
inline constexpr ErrorStatus eNoDocument = 330;
inline constexpr ErrorStatus eNotApplicable = 374;
inline constexpr ErrorStatus eNoFittingForObject = 431;
inline constexpr ErrorStatus eInvalidExtents = 432;
inline constexpr ErrorStatus eLoadFailed = 503;
inline constexpr ErrorStatus eNullPtr = 506;
inline constexpr ErrorStatus eInvalidObjectId = 600;
inline constexpr ErrorStatus eLockViolation = 1100;
inline constexpr ErrorStatus eAppAlreadyRegistered = 20051;

}  // namespace Korb
