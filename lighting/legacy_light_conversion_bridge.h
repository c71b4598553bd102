#pragma once
// The bridge to the legacy render module's lights: a request record turned into a checked request
// list for its entry point, and the reply decoded back into the record.
#include <cstdint>
#include <string>

#include "hostapi/db/resbuf.h"

// Which fields of a LegacyLightRecord are present (a request), at fault (a failure) or filled (a reply).
namespace LegacyLightField {
inline constexpr std::uint32_t kIntensity = 0x1;
inline constexpr std::uint32_t kColor = 0x2;
inline constexpr std::uint32_t kName = 0x4;
inline constexpr std::uint32_t kPosition = 0x8;
inline constexpr std::uint32_t kTarget = 0x10;
inline constexpr std::uint32_t kShadowMapSize = 0x20;
inline constexpr std::uint32_t kHotspot = 0x40;
inline constexpr std::uint32_t kFalloff = 0x80;
inline constexpr std::uint32_t kShadowSoftness = 0x100;
inline constexpr std::uint32_t kSelectionSet = 0x200;
inline constexpr std::uint32_t kShadowsOn = 0x400;
inline constexpr std::uint32_t kMonth = 0x800;
inline constexpr std::uint32_t kDay = 0x1000;
inline constexpr std::uint32_t kHour = 0x2000;
inline constexpr std::uint32_t kMinute = 0x4000;
inline constexpr std::uint32_t kDaylightSaving = 0x8000;
inline constexpr std::uint32_t kLatitude = 0x10000;
inline constexpr std::uint32_t kLongitude = 0x20000;
inline constexpr std::uint32_t kTimeZone = 0x40000;
inline constexpr std::uint32_t kAttenuation = 0x80000;
inline constexpr std::uint32_t kNewName = 0x100000;
inline constexpr std::uint32_t kNorthReference = 0x200000;
inline constexpr std::uint32_t kNorthAngle = 0x400000;
inline constexpr std::uint32_t kLightType = 0x800000;
}  // namespace LegacyLightField

// The request kinds, in the order of their numbers.
enum LegacyLightRequest : std::int32_t {
  kNewDistantLight = 0,
  kNewPointLight,
  kNewSpotLight,
  kSetAmbientLight,
  kGetAmbientLight,
  kModifyLight,
  kDeleteLight,
  kRenameLight,
  kSetNorth,
  kGetNorth,
  kGetLight,
  kListLights,
  kRequestWithoutList,
};

// The bridge's own statuses; any other is the legacy module's, passed on.
enum LegacyLightStatus : int {
  kLegacyOk = 0,
  kLegacyBadKind = 2,
  kLegacyFieldNotAllowed = 3,
  kLegacyFieldMissing = 4,
  kLegacyOutOfRange = 5,
  kLegacyMalformed = 6,
  kLegacyNoEntryPoint = 25,
};

// The legacy light types of a reply.
enum LegacyLightType : std::uint32_t { kLegacyDistant = 0, kLegacyPoint = 1, kLegacySpot = 2 };

// The request and reply record. Texts are the record's own copies.
struct LegacyLightRecord {
  std::int32_t kind = kListLights;
  double intensity = 0;
  std::uint32_t colorModel = 0;  // 0 RGB, 1 HLS
  double color[3] = {0, 0, 0};   // red, green, blue or hue, lightness, saturation
  std::wstring name;
  double position[3] = {0, 0, 0};
  double target[3] = {0, 0, 0};
  std::uint32_t shadowMapSize = 0;
  double hotspot = 0;  // degrees
  double falloff = 0;  // degrees
  double shadowSoftness = 0;
  std::uint32_t shadowsOn = 0;
  std::int64_t selectionSet[2] = {0, 0};
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::uint32_t daylightSaving = 0;
  double latitude = 0;
  double longitude = 0;
  std::int32_t timeZone = 0;
  std::uint32_t attenuation = 0;  // 0 none, 1 inverse linear, 2 inverse square
  std::wstring newName;
  std::wstring northReference;
  double northAngle = 0;  // degrees
  std::uint32_t lightType = kLegacyDistant;
  resbuf* lightList = nullptr;  // the reply of a list-lights request; the caller releases it
  std::uint32_t mask = 0;
};

// Finds the legacy module's entry point, loading the module when its service is missing: 0, or 25
// when there is none (an entry point found before is kept when the module cannot be loaded).
int loadRenderServices();
// The entry point held, or null: code 15 readies a series, code 1 carries a request.
int callLegacyEntryPoint(int code, const resbuf* request, resbuf** reply);
// Checks the record for its kind, sends the request and decodes the reply: a status above.
int callLegacyLightApi(LegacyLightRecord& record);

// (type, value, ..., 0) to a new list; see the definition for what each type takes.
resbuf* buildResbufList(int type, ...);
// The request list of kinds 0, 1, 2 and 5, or null with the status (and the mask at fault).
resbuf* buildLightRequest(LegacyLightRecord& record, int& status);
int appendDistantFields(LegacyLightRecord& record, resbuf*& tail);
int appendAttenuationField(LegacyLightRecord& record, resbuf*& tail);
int appendSelectionField(LegacyLightRecord& record, resbuf*& tail);
// 0 for a valid colour (components all in 0..1, or all -1), else 5.
int checkLegacyColor(std::uint32_t model, const double color[3]);
// HLS to RGB in place; false for an invalid colour; RGB and three -1 stay as they are.
bool hlsToRgb(std::uint32_t& model, double color[3]);
// Decodes the reply of a get-light request into the record, up to the first item it cannot take.
void parseLightReply(LegacyLightRecord& record, const resbuf* reply);
