// System variables through result buffers.
#include "hostapi/ed/sysvar_resbuf.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/testkit/host_session.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"

namespace {

using Buffer = std::unique_ptr<resbuf, decltype(&nyutRelRb)>;

// Values travel to and from system variables in a resbuf that newBuffer allocates and that its
// unique_ptr hands to nyutRelRb, also when an ASSERT leaves the test early. nyedGetVar fills the
// buffer and sets its restype, while for nyedSetVar the caller picks the restype and fills the
// matching resval member. The tests read one variable of each kind, write numbers and text, and
// then try calls that must be refused.
Buffer newBuffer(int type) {
  return Buffer(nyutNewRb(type), &nyutRelRb);
}

TEST(SysvarResbuf, ReadsEachKindWithItsResultType) {
  Korb::Testkit::HostSession host;
  struct Case {
    const wchar_t* name;
    short type;
  };
  for (const Case& c : {Case{L"RENDERLEVEL", RTSHORT}, Case{L"TIMEZONE", RTLONG}, Case{L"LATITUDE", RTREAL},
                        Case{L"CPROFILE", RTSTR}, Case{L"LIMMAX", RT3DPOINT}}) {
    // The buffer starts as RTNONE, so the type compared below can only have come from nyedGetVar.
    Buffer value = newBuffer(RTNONE);
    ASSERT_EQ(nyedGetVar(c.name, value.get()), RTNORM);
    EXPECT_EQ(value->restype, c.type);
  }
  Buffer text = newBuffer(RTNONE);
  nyedGetVar(L"CPROFILE", text.get());
  EXPECT_STREQ(text->resval.rstring, L"<<Unnamed Profile>>");
  Buffer point = newBuffer(RTNONE);
  nyedGetVar(L"LIMMAX", point.get());
  EXPECT_DOUBLE_EQ(point->resval.rpoint[0], 12.0);
  EXPECT_DOUBLE_EQ(point->resval.rpoint[1], 9.0);
}

TEST(SysvarResbuf, SetsAsAUserWouldAndConvertsNumbers) {
  Korb::Testkit::HostSession host;
  Buffer level = newBuffer(RTSHORT);
  level->resval.rint = 7;
  EXPECT_EQ(nyedSetVar(L"RENDERLEVEL", level.get()), RTNORM);
  // The variable's own type decides, not the buffer's: 12 goes in as RTLONG and is read back as
  // RTSHORT in rint.
  Buffer asLong = newBuffer(RTLONG);
  asLong->resval.rlong = 12;
  EXPECT_EQ(nyedSetVar(L"RENDERTIME", asLong.get()), RTNORM);
  Buffer read = newBuffer(RTNONE);
  nyedGetVar(L"RENDERLEVEL", read.get());
  EXPECT_EQ(read->resval.rint, 7);
  nyedGetVar(L"RENDERTIME", read.get());
  EXPECT_EQ(read->restype, RTSHORT);
  EXPECT_EQ(read->resval.rint, 12);

  Buffer profile = newBuffer(RTSTR);
  nyutNewString(L"C:\\Maps", profile->resval.rstring);
  EXPECT_EQ(nyedSetVar(L"VDRPREFIX", profile.get()), RTNORM);
  NyVariableValue stored;
  nyedGetVarValue(L"VDRPREFIX", stored);
  EXPECT_EQ(std::get<std::wstring>(stored), L"C:\\Maps");
}

TEST(SysvarResbuf, RefusesWhatDoesNotSuit) {
  Korb::Testkit::HostSession host;
  // Numbers are converted between their types, but text is not turned into a number.
  Buffer text = newBuffer(RTSTR);
  nyutNewString(L"seven", text->resval.rstring);
  EXPECT_EQ(nyedSetVar(L"RENDERLEVEL", text.get()), RTERROR);
  Buffer level = newBuffer(RTSHORT);
  level->resval.rint = 3;
  EXPECT_EQ(nyedSetVar(L"NOSUCHVARIABLE", level.get()), RTERROR);
  EXPECT_EQ(nyedSetVar(L"CMDACTIVE", level.get()), RTERROR);  // read-only
  EXPECT_EQ(nyedSetVar(L"RENDERLEVEL", nullptr), RTERROR);
  Buffer enameValue = newBuffer(RTENAME);
  EXPECT_EQ(nyedSetVar(L"RENDERLEVEL", enameValue.get()), RTERROR);
  EXPECT_EQ(nyedGetVar(L"NOSUCHVARIABLE", level.get()), RTERROR);
  EXPECT_EQ(nyedGetVar(L"RENDERLEVEL", nullptr), RTERROR);
  // None of the refused calls may have touched RENDERLEVEL, so it still holds 1 and not the 3 that
  // level carried.
  NyVariableValue stored;
  nyedGetVarValue(L"RENDERLEVEL", stored);
  EXPECT_EQ(std::get<short>(stored), 1);
}

}  // namespace
