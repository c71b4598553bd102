// CMATERIAL names the working drawing's current material; a name of no material changes nothing.
// INSUNITS reaches the drawing at once, so that a render before the drawing is saved reads it.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"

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

}  // namespace
