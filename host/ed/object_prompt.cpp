/*
 * Asks for objects until Enter, a cancel or, for a single selection, the first pick.
 * promptForObjects reads the answers, and takeAnswer tries each as a face, a world point, a handle
 * and last a keyword. Picks gather in the caller's vector with one entry for each entity, its
 * subentities merged. A keyword, or an answer that fits nothing, leaves the prompt open.
 */
#include "host/ed/object_prompt.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <sstream>

#include "host/ed/command_line.h"
#include "host/ed/handle_answer.h"
#include "host/ed/prompt_input.h"
#include "host/ed/view_pick.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/input_point_manager.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

enum class Answer { kPicked, kKeyword, kNothing };

bool facesSelectable() {
  const auto& types = selectableSubentTypes();
  return std::find(types.begin(), types.end(), NyDb::kFaceSubentType) != types.end();
}

bool isFaceOf(const NyDbObjectId& id, long face) {
  // An object that cannot be opened as a mesh has no face to pick; faces are numbered from 1 to
  // numFaces.
  NyDbObjectPointer<NyDbMeshEntity> mesh(id, NyDb::kForRead);
  return mesh && face >= 1 && face <= mesh->numFaces();
}

// "2A face 3": the face of the entity, when faces may be picked and it has one of that number.
bool readFaceAnswer(const std::wstring& answer, SelectedEntity& pick) {
  std::wistringstream words(answer);
  std::wstring handle, word, rest;
  long face = 0;
  // Reading one word more must fail, so "2A face 3" is accepted and "2A face 3 4" is not.
  if (!(words >> handle >> word >> face) || (words >> rest) || !equalsNoCase(word, L"face")) return false;
  NyDbObjectId id;
  if (!facesSelectable() || !entityOfHandleAnswer(handle, id) || !isFaceOf(id, face)) return false;
  pick = {id, {NyDbSubentId(NyDb::kFaceSubentType, face)}};
  return true;
}

// A world point: the entity that lies under it in the view.
bool readPointAnswer(const std::wstring& answer, SelectedEntity& pick) {
  // z may be left out: "1,2" reads two numbers and keeps z at 0, while "1," reads only one and is
  // refused.
  double p[3] = {0, 0, 0};
  if (answer.find(L',') == std::wstring::npos ||
      std::swscanf(answer.c_str(), L"%lf,%lf,%lf", &p[0], &p[1], &p[2]) < 2)
    return false;
  // The cursor passes the point on its way to the pick.
  if (NyApDocument* document = curDoc()) document->inputPointManager()->tellMonitors({p[0], p[1], p[2]});
  const int viewport = nyedCurrentViewportNumber();
  NyGePoint2d pixel;
  ViewPick hit;
  // A point without a pixel in the view, or with nothing under it, is no pick, though the monitors
  // have been told of it already. takeAnswer then goes on to the handle and the keywords.
  if (!nygsWorldToWindowPixel(viewport, {p[0], p[1], p[2]}, pixel) ||
      !pickAtPixel(pixel, viewport, nullptr, hit))
    return false;
  pick = {hit.entity, {}};
  return true;
}

// The keyword of the list that the answer names (the whole word or its start), or empty.
std::wstring keywordOf(const std::wstring& answer, const std::wstring& keywords) {
  std::wistringstream words(keywords);
  std::wstring keyword;
  while (words >> keyword) {
    // The first match in list order wins: with "All Add" the answer "a" gives "All", and "ad" is
    // needed for "Add".
    if (!answer.empty() && startsWithNoCase(keyword, answer)) return keyword;
  }
  return {};
}

void runKeyword(const std::wstring& keyword) {
  NyEdSSKwordCallback callback = nullptr;
  nyedSSGetKwordCallbackPtr(&callback);
  if (callback == nullptr) return;
  // The callback's result list is released here without being read.
  if (resbuf* result = callback(keyword.c_str())) nyutRelRb(result);
}

void addPick(std::vector<SelectedEntity>& picked, const SelectedEntity& pick) {
  // An entity is held once: picking face 3 and then face 5 of the same mesh leaves one entry with
  // two subentities, and picking face 3 again adds nothing.
  auto held =
      std::find_if(picked.begin(), picked.end(), [&](const SelectedEntity& e) { return e.id == pick.id; });
  if (held == picked.end()) {
    picked.push_back(pick);
    return;
  }
  for (const NyDbSubentId& subent : pick.subents) {
    if (std::find(held->subents.begin(), held->subents.end(), subent) == held->subents.end())
      held->subents.push_back(subent);
  }
}

Answer takeAnswer(const std::wstring& answer, const ObjectPromptText& text,
                  std::vector<SelectedEntity>& picked) {
  SelectedEntity pick;
  NyDbObjectId id;
  if (readFaceAnswer(answer, pick) || readPointAnswer(answer, pick)) {
    addPick(picked, pick);
    return Answer::kPicked;
  }
  // Handles come before keywords, so an answer that is both an entity's handle and the start of a
  // keyword picks the entity.
  if (entityOfHandleAnswer(answer, id)) {
    addPick(picked, {id, {}});
    return Answer::kPicked;
  }
  if (const std::wstring keyword = keywordOf(answer, text.keywords); !keyword.empty()) {
    runKeyword(keyword);
    return Answer::kKeyword;
  }
  CommandLine::instance().print(L"Nothing found.\n");
  return Answer::kNothing;
}

}  // namespace

int promptForObjects(const ObjectPromptText& text, bool single, std::vector<SelectedEntity>& picked) {
  picked.clear();
  for (;;) {
    std::wstring answer;
    // A failed read and "^C" both cancel. Earlier picks are still in the vector then, so callers
    // must go by the result code.
    if (!readAnswer(picked.empty() ? text.first : text.again, answer) || answer == L"^C") return RTCAN;
    // Enter ends the prompt: RTNORM with at least one pick, RTERROR with none.
    if (answer.empty()) return picked.empty() ? RTERROR : RTNORM;
    // Only a pick ends a single selection; after a keyword or a miss the prompt comes again.
    if (takeAnswer(answer, text, picked) == Answer::kPicked && single) return RTNORM;
  }
}

}  // namespace Korb
