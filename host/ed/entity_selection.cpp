/*
 * Answers an entity prompt from text. An answer with a comma is read as a point and matched to the
 * nearest model space curve within the pick distance; other text is taken as a handle. Curves are
 * measured by sampling along their length and then narrowing in on the best sample.
 */
#include "hostapi/ed/entity_selection.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>

#include "host/ed/command_line.h"
#include "host/ed/handle_answer.h"
#include "host/ed/prompt_input.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/curve.h"
#include "hostapi/db/database.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/handle.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/result_codes.h"

namespace {

// Fine steps along a curve when looking for the point nearest a pick.
constexpr int kSamplesPerCurve = 2048;

bool readPoint(const std::wstring& text, NyGePoint3d& point) {
  double p[3] = {0, 0, 0};
  const int read = std::swscanf(text.c_str(), L"%lf,%lf,%lf", &p[0], &p[1], &p[2]);
  // Two numbers are enough: "3,4" gives the point 3, 4, 0, as z keeps its starting zero.
  if (read < 2) {
    return false;
  }
  point = NyGePoint3d(p[0], p[1], p[2]);
  return true;
}

double distanceAt(const NyDbCurve& curve, double along, const NyGePoint3d& point) {
  NyGePoint3d onCurve;
  // A failed evaluation counts as the largest distance, so it can never win over a real one.
  return curve.getPointAtDist(along, onCurve) == Korb::eOk ? onCurve.distanceTo(point)
                                                           : std::numeric_limits<double>::max();
}

// The distance from the point to the curve: the nearest of fine steps along it, refined between the
// neighbouring steps.
double distanceToCurve(const NyDbCurve& curve, const NyGePoint3d& point) {
  double length = 0;
  if (curve.getLength(length) != Korb::eOk) {
    return std::numeric_limits<double>::max();
  }
  // A curve 2048 long is sampled at every whole unit, both ends included. If sample 5 is nearest,
  // the search below runs from 4 to 6.
  const double step = length / kSamplesPerCurve;
  double best = 0;
  double nearest = std::numeric_limits<double>::max();
  for (int i = 0; i <= kSamplesPerCurve; ++i) {
    const double distance = distanceAt(curve, step * i, point);
    if (distance < nearest) {
      nearest = distance;
      best = step * i;
    }
  }
  // Clamped to the curve, because the nearest sample may be one of its ends.
  double low = std::max(0.0, best - step);
  double high = std::min(length, best + step);
  // Each pass compares two inner points and drops the third of the range beyond the farther one,
  // so the range shrinks to two thirds every time.
  for (int i = 0; i < 100; ++i) {
    const double a = low + (high - low) / 3;
    const double b = high - (high - low) / 3;
    if (distanceAt(curve, a, point) < distanceAt(curve, b, point)) {
      high = b;
    } else {
      low = a;
    }
  }
  // The best sample stays in the comparison, so the refinement can improve the result but never
  // worsen it.
  return std::min(nearest, distanceAt(curve, (low + high) / 2, point));
}

bool curveAt(const NyGePoint3d& point, NyDbObjectId& id) {
  NyDbDatabase* database = curDoc() != nullptr ? curDoc()->database() : nullptr;
  if (database == nullptr) {
    return false;
  }
  NyDbObjectPointer<NyDbBlockTableRecord> space(database->modelSpaceId(), NyDb::kForRead);
  if (!space) {
    return false;
  }
  // Starting at the pick distance makes it the limit: a curve farther away is never accepted. As
  // equal distances also pass, the later of two tied curves wins.
  double best = NYED_PICK_DISTANCE;
  bool found = false;
  for (auto it = space->newIterator(); !it->done(); it->step()) {
    NyDbObjectId entityId;
    if (it->getEntityId(entityId) != Korb::eOk) {
      continue;
    }
    NyDbObjectPointer<NyDbCurve> curve(entityId, NyDb::kForRead);
    // Entities that are not curves fail to open as one and are passed over.
    if (!curve) {
      continue;
    }
    const double distance = distanceToCurve(*curve.object(), point);
    if (distance <= best) {
      best = distance;
      id = entityId;
      found = true;
    }
  }
  return found;
}

}  // namespace

int nyedEntSel(const wchar_t* prompt, ads_name entity, ads_point picked) {
  std::wstring answer;
  // No answer at all and "^C" both cancel, while an empty answer gives RTNONE. The entity and the
  // point are written only on RTNORM.
  if (!Korb::readAnswer(prompt != nullptr ? prompt : L"", answer) || answer == L"^C") {
    return RTCAN;
  }
  if (answer.empty()) {
    return RTNONE;
  }
  NyDbObjectId id;
  NyGePoint3d point;
  const bool isPoint = answer.find(L',') != std::wstring::npos;
  // Only a point answer fills in the point; after a handle answer the caller gets its default
  // value.
  const bool found =
      isPoint ? readPoint(answer, point) && curveAt(point, id) : Korb::entityOfHandleAnswer(answer, id);
  if (!found) {
    Korb::CommandLine::instance().print(L"Nothing found.\n");
    return RTERROR;
  }
  ads_name name{};
  nydbGetAdsName(name, id);
  entity[0] = name[0];
  entity[1] = name[1];
  picked[0] = point.x;
  picked[1] = point.y;
  picked[2] = point.z;
  return RTNORM;
}
