// The LISP function that converts the lights of drawings made for the legacy renderer.
#include <gtest/gtest.h>

#include "host/ed/command_line.h"
#include "host/ed/lisp_functions.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"

namespace {

using Korb::Testkit::HostSession;

// The table is opened for write and stays open for as long as the pointer lives, which is until
// this helper returns. The helper returns void because the ASSERT_ macros can be used only in
// functions without a return value.
void registerApplication(NyDbDatabase* database, const wchar_t* name) {
  NyDbObjectPointer<NyDbRegAppTable> table(database->regAppTableId(), NyDb::kForWrite);
  ASSERT_EQ(table.openStatus(), Korb::eOk);
  auto* record = new NyDbRegAppTableRecord();
  record->setName(name);
  ASSERT_EQ(table->add(record), Korb::eOk);
  record->close();
}

TEST(ConvertOldLights, ReportsOnlyForDrawingsOfTheLegacyRenderer) {
  HostSession host;
  ASSERT_TRUE(host.loadModule(L"NyDovrane.oxm"));
  int result = 0;
  Korb::CommandLine::instance().clear();
  ASSERT_TRUE(Korb::LispFunctions::instance().invoke(L"auto_ConvertOldLights", result));
  // Without QEL_RENDER among the registered applications the function can still be invoked, but it
  // prints nothing.
  EXPECT_EQ(Korb::CommandLine::instance().transcript(), L"");
  registerApplication(host.document()->database(), L"QEL_RENDER");
  ASSERT_TRUE(Korb::LispFunctions::instance().invoke(L"auto_ConvertOldLights", result));
  // The count is printed although it is 0: what makes the function report is the registered
  // application, not a light that it converted.
  EXPECT_NE(Korb::CommandLine::instance().transcript().find(L"0 legacy lights were converted"), std::wstring::npos);
  EXPECT_EQ(Korb::LispFunctions::instance().lastReturn(), 5019);
}

}  // namespace
