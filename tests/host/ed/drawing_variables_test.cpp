// CMATERIAL names the working drawing's current material; a name of no material changes nothing.
// INSUNITS reaches the drawing at once, so that a render before the drawing is saved reads it.
// PERSPECTIVE is the current viewport's projection, both ways; VPOINT turns the current view.
#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/text.h"

namespace {

TEST(DrawingVariables, CurrentMaterialTakesOnlyAMaterialOfTheDrawing) {
  Korb::Testkit::HostSession host;
  NyDbDatabase* database = host.document()->database();
  EXPECT_EQ(nyedSetVarValue(L"CMATERIAL", std::wstring(L"Global")), RTNORM);
  EXPECT_EQ(database->cmaterial(), database->globalMaterial());
  for (const std::wstring& bad : {std::wstring(L"No Such Material"), std::wstring()}) {
    EXPECT_EQ(nyedSetVarValue(L"CMATERIAL", bad), RTERROR) << bad.size();
    EXPECT_EQ(database->cmaterial(), database->globalMaterial());
  }
  NyVariableValue value;
  nyedGetVarValue(L"CMATERIAL", value);
  EXPECT_EQ(std::get<std::wstring>(value), L"Global");
}

TEST(DrawingVariables, InsertionUnitsReachTheDrawingAtOnce) {
  Korb::Testkit::HostSession host;
  ASSERT_EQ(nyedSetVarValue(L"INSUNITS", short{6}), RTNORM);
  EXPECT_EQ(host.document()->database()->insunits(), 6);
}

short perspective() {
  NyVariableValue value;
  EXPECT_EQ(nyedGetVarValue(L"PERSPECTIVE", value), RTNORM);
  return std::get<short>(value);
}

TEST(DrawingVariables, PerspectiveIsTheCurrentViewportsProjection) {
  Korb::Testkit::HostSession host;
  const NyDbObjectId viewportId = host.document()->database()->currentViewportTableRecordId();
  auto recordPerspective = [&] {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(viewportId, NyDb::kForRead);
    return viewport->perspectiveEnabled();
  };
  {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(viewportId, NyDb::kForWrite);
    ASSERT_EQ(viewport->setPerspectiveEnabled(true), Korb::eOk);
  }
  EXPECT_EQ(perspective(), 1);  // read from the viewport, not a value of its own
  ASSERT_EQ(nyedSetVarValue(L"PERSPECTIVE", short{0}), RTNORM);
  EXPECT_FALSE(recordPerspective());
  EXPECT_EQ(perspective(), 0);
  EXPECT_EQ(nyedSetVarValue(L"PERSPECTIVE", short{2}), RTERROR);
  EXPECT_FALSE(recordPerspective());

  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), RTNORM);  // paper space of a layout of no viewports
  EXPECT_EQ(perspective(), 0);
  EXPECT_EQ(nyedSetVarValue(L"PERSPECTIVE", short{1}), RTERROR);
}

struct ViewPointCase {
  const wchar_t* answer;
  NyGeVector3d direction;  // what the viewport looks along afterwards
  bool refused;
};

TEST(DrawingVariables, ViewPointTurnsTheCurrentViewAndRefusesWhatIsNoPoint) {
  const NyGeVector3d start{-14, -20, 11};
  for (const ViewPointCase& c :
       {ViewPointCase{L"-30,-42,4", {-30, -42, 4}, false}, ViewPointCase{L"0,0,0", start, true},
        ViewPointCase{L"1,2", start, true}, ViewPointCase{L"1,2,3x", start, true}}) {
    Korb::Testkit::HostSession host;
    const NyDbObjectId viewportId = host.document()->database()->currentViewportTableRecordId();
    {
      NyDbObjectPointer<NyDbViewportTableRecord> viewport(viewportId, NyDb::kForWrite);
      ASSERT_EQ(viewport->setViewDirection(start), Korb::eOk);
    }
    Korb::Testkit::type({c.answer});
    host.run(L"VPOINT");
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(viewportId, NyDb::kForRead);
    EXPECT_DOUBLE_EQ(viewport->viewDirection().x, c.direction.x) << Korb::toUtf8(c.answer);
    EXPECT_DOUBLE_EQ(viewport->viewDirection().z, c.direction.z) << Korb::toUtf8(c.answer);
    EXPECT_EQ(Korb::Testkit::transcript().find(L"Invalid point.") != std::wstring::npos, c.refused);
  }
}

}  // namespace
