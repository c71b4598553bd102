// The object prompt of the selection sets: handles, faces, keywords and Enter, the pick-first set
// and the SELECT command that leaves one.
#include <gtest/gtest.h>

#include "host/ed/selection_sets.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/line.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/win/text.h"

namespace {

// Answers the object prompt from typed lines and reads the resulting set back through the public
// calls as entities with their faces. Types of subentity and the keyword callback are set before
// the prompt, the answers are queued, and nyedSSGet then consumes them until Enter, a single pick
// or an empty queue ends it. Keywords go to this global list because the callback is a plain
// function pointer and can carry no state of its own.
std::vector<std::wstring> keywordsHeard;

// The returned buffer is handed over to the prompt, so nothing here keeps or releases it.
resbuf* recordKeyword(const wchar_t* keyword) {
  keywordsHeard.emplace_back(keyword);
  return nyutNewRb(RTNORM);
}

class ObjectPrompt : public ::testing::Test {
 protected:
  // The list outlives each test, so it is emptied before the next one.
  void SetUp() override { keywordsHeard.clear(); }
  NyDbObjectId add(NyDbEntity* entity) {
    NyDbObjectPointer<NyDbBlockTableRecord> space(host_.document()->database()->modelSpaceId(),
                                                  NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(space->appendNyDbEntity(id, entity), Korb::eOk);
    entity->close();
    return id;
  }
  NyDbObjectId addBox() {
    auto* box = new NyDb3dSolid();
    box->createBox(2, 2, 2);
    return add(box);
  }
  // Gives the handle as the prompt reads it: upper-case hexadecimal without a prefix.
  static std::wstring handleOf(const NyDbObjectId& id) {
    return Korb::formatText(L"%llX", static_cast<unsigned long long>(id.handle().value()));
  }
  // The set as entities with their faces; the set is freed.
  static std::vector<Korb::SelectedEntity> contents(ads_name set) {
    std::vector<Korb::SelectedEntity> entities;
    int length = 0;
    EXPECT_EQ(nyedSSLength(set, &length), RTNORM);
    for (int i = 0; i < length; ++i) {
      ads_name name{};
      Korb::SelectedEntity entity;
      EXPECT_EQ(nyedSSName(set, i, name), RTNORM);
      nydbGetObjectId(entity.id, name);
      int subents = 0;
      // An entity picked as a whole is no error here: the call succeeds with a count of 0, and its
      // list of faces stays empty.
      EXPECT_EQ(nyedSSSubentLength(set, i, &subents), RTNORM);
      for (int j = 0; j < subents; ++j) {
        NyDbFullSubentPath path;
        EXPECT_EQ(nyedSSSubentName(set, i, j, path), RTNORM);
        entity.subents.push_back(path.subentId());
      }
      entities.push_back(entity);
    }
    // The set is freed here, so a caller must not use its name afterwards; in return
    // heldSelectionSets can be checked for 0 right after.
    nyedSSFree(set);
    return entities;
  }

  Korb::Testkit::HostSession host_;
};

TEST_F(ObjectPrompt, HandlesAndFacesUntilEnter) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId line = add(new NyDbLine({0, 0, 0}, {1, 0, 0}));
  const NyDb::SubentType faces[] = {NyDb::kFaceSubentType};
  nyedSSSetSubentTypes(1, faces);
  // The word for a face is taken in either case, and two answers about the same box become one
  // entry with faces 3 and 5, not two entries.
  Korb::Testkit::type({handleOf(line), handleOf(box) + L" face 3", handleOf(box) + L" FACE 5", L""});
  ads_name set{};
  ASSERT_EQ(nyedSSGet(L"_:A", nullptr, nullptr, nullptr, set), RTNORM);
  const NyDbSubentId face3(NyDb::kFaceSubentType, 3), face5(NyDb::kFaceSubentType, 5);
  EXPECT_EQ(contents(set), (std::vector<Korb::SelectedEntity>{{line, {}}, {box, {face3, face5}}}));
  EXPECT_EQ(Korb::heldSelectionSets(), 0u);
}

// Answers that name nothing are told so and asked again; the prompt pair tells the first ask from
// the next.
TEST_F(ObjectPrompt, BadAnswersAreAskedAgainAndTheSingleSelectionEndsAtItsPick) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId line = add(new NyDbLine({0, 0, 0}, {1, 0, 0}));
  const NyDb::SubentType faces[] = {NyDb::kFaceSubentType};
  nyedSSSetSubentTypes(1, faces);
  // Six ways to miss: a handle of no object, face numbers just above and below the box's 1 to 6, a
  // face of a line, plain nonsense, and an edge when only faces were asked for.
  const std::wstring bad[] = {
      L"FFFF",     handleOf(box) + L" face 7", handleOf(box) + L" face 0", handleOf(line) + L" face 1",
      L"nonsense", handleOf(box) + L" edge 1"};
  for (const std::wstring& answer : bad) Korb::Testkit::type(answer);
  Korb::Testkit::type(handleOf(box));
  const wchar_t* prompts[2] = {L"Pick first: ", L"Pick more: "};
  ads_name set{};
  Korb::Testkit::clearTranscript();
  // No Enter is queued after the box, because this single selection ends by itself at the first
  // good pick.
  ASSERT_EQ(nyedSSGet(L"_+#+B+F:A:S:U:$:K", prompts, L"Undo", nullptr, set), RTNORM);
  EXPECT_EQ(contents(set), (std::vector<Korb::SelectedEntity>{{box, {}}}));
  const std::wstring printed = Korb::Testkit::transcript();
  std::size_t misses = 0;
  // The search resumes one character past the last hit, or it would find the same message forever.
  for (std::size_t at = printed.find(L"Nothing found."); at != std::wstring::npos;
       at = printed.find(L"Nothing found.", at + 1))
    ++misses;
  EXPECT_EQ(misses, std::size(bad));
  // The misses picked nothing, so the first prompt was repeated each time, and the good pick ended
  // the selection before the second was due.
  EXPECT_EQ(printed.find(L"Pick more: "), std::wstring::npos) << printed;
}

TEST_F(ObjectPrompt, FacesAreNotPickedUnlessAsked) {
  const NyDbObjectId box = addBox();
  // No subentity types are set in this test, so the face answer picks nothing, not even the whole
  // box, and Enter then ends with an empty selection.
  Korb::Testkit::type({handleOf(box) + L" face 1", L""});
  ads_name set{};
  EXPECT_EQ(nyedSSGet(L"_:A", nullptr, nullptr, nullptr, set), RTERROR);
}

TEST_F(ObjectPrompt, KeywordsCallBackAndTheirBufferIsTaken) {
  const NyDbObjectId box = addBox();
  nyedSSSetKwordCallbackPtr(recordKeyword);
  Korb::Testkit::type({L"u", L"Back", handleOf(box), L""});
  ads_name set{};
  ASSERT_EQ(nyedSSGet(L"_:A:K", nullptr, L"Undo Back", nullptr, set), RTNORM);
  // The callback gets the full keyword even when a short form was typed: "u" arrives as "Undo".
  // Neither keyword ended the prompt, as the box was still picked after them.
  EXPECT_EQ(keywordsHeard, (std::vector<std::wstring>{L"Undo", L"Back"}));
  nyedSSFree(set);
  NyEdSSKwordCallback kept = nullptr;
  nyedSSGetKwordCallbackPtr(&kept);
  EXPECT_EQ(kept, &recordKeyword);
}

TEST_F(ObjectPrompt, EnterWithNothingAndCancelEndThePrompt) {
  ads_name set{};
  Korb::Testkit::type(L"");
  EXPECT_EQ(nyedSSGet(L"_:A", nullptr, nullptr, nullptr, set), RTERROR);
  EXPECT_EQ(nyedSSGet(L"_:A", nullptr, nullptr, nullptr, set), RTCAN);  // nothing left to read
  EXPECT_EQ(Korb::heldSelectionSets(), 0u);
}

TEST_F(ObjectPrompt, SelectLeavesThePickFirstSetThatImpliedSelectionGives) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId line = add(new NyDbLine({0, 0, 0}, {1, 0, 0}));
  ads_name set{};
  // Before SELECT has run there is no pick-first set, which is an error and not an empty set.
  EXPECT_EQ(nyedSSGet(L"_I", nullptr, nullptr, nullptr, set), RTERROR);
  Korb::Testkit::type({handleOf(box), handleOf(line), L""});
  Korb::Testkit::runCommand(L"SELECT");
  EXPECT_EQ(Korb::pickFirstSelection(), (std::vector<NyDbObjectId>{box, line}));
  ASSERT_EQ(nyedSSGet(L"_I", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(contents(set).size(), 2u);
}

}  // namespace
