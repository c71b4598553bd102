// The LISP function that converts the lights of drawings made for the legacy renderer.
#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"

namespace {

using Korb::Testkit::HostSession;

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
  Korb::Testkit::clearTranscript();
  ASSERT_TRUE(Korb::Testkit::invokeLisp(L"auto_ConvertOldLights", result));
  EXPECT_EQ(Korb::Testkit::transcript(), L"");
  registerApplication(host.document()->database(), L"QEL_RENDER");
  ASSERT_TRUE(Korb::Testkit::invokeLisp(L"auto_ConvertOldLights", result));
  EXPECT_NE(Korb::Testkit::transcript().find(L"0 legacy lights were converted"), std::wstring::npos);
  EXPECT_EQ(Korb::Testkit::lastLispReturn(), 5019);
}

}  // namespace
