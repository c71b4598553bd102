// The host's render window "NyMgd.dll": found by name once loaded, it keeps every command it is told
// and the state of its pages.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "host/testkit/render_window_record.h"
#include "hostapi/mgd/render_command.h"
#include "hostapi/win/library_loader.h"

using Korb::Testkit::renderWindowCommandNames;
using Korb::Testkit::renderWindowRecord;

// Both lookups, the module handle and the record, answer null before the library object exists.
TEST(GsysRenderWindow, IsFoundByNameOnlyWhileLoaded) {
  Korb::Testkit::HostSession session;
  EXPECT_EQ(GetModuleHandleW(NYMGD_LIBRARY_NAME), nullptr);
  EXPECT_EQ(renderWindowRecord(), nullptr);
  {
    // The library is loaded only as long as this object lives. Leaving the block destroys it,
    // which is why the same lookup answers null again afterwards.
    const Korb::Testkit::RenderWindowLibrary library;
    ASSERT_TRUE(library.loaded());
    // The name is spelled in another case here, so the lookup has to ignore case to find the
    // module.
    HMODULE handle = GetModuleHandleW(L"nymgd.DLL");
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(GetProcAddress(handle, NYMGD_RUN_RENDER_COMMAND), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"bin/NyMgd.dll"), nullptr);  // bare names only
  }
  EXPECT_EQ(GetModuleHandleW(NYMGD_LIBRARY_NAME), nullptr);
}

TEST(GsysRenderWindow, RecordsTheCommandsInOrderWithTheirDocumentAndValue) {
  Korb::Testkit::HostSession session;
  const Korb::Testkit::RenderWindowLibrary library;
  // The cast gives the untyped export its signature. It needs `library` above to be alive, because
  // the module lookup answers null without it.
  const auto run = reinterpret_cast<NyMgdRunRenderCommandFunction>(
      GetProcAddress(GetModuleHandleW(NYMGD_LIBRARY_NAME), NYMGD_RUN_RENDER_COMMAND));
  ASSERT_NE(run, nullptr);
  NyApDocument* document = session.document();
  run(L"RENDERSTART", document, 7);
  ASSERT_TRUE(renderWindowRecord()->rendering);
  // The value sent with RENDERSTART is kept as the job id, here 7.
  EXPECT_EQ(renderWindowRecord()->lastJobId, 7);
  run(L"RENDERWINDOW", document, -1);
  run(L"RENDEREND", document, -1);
  run(L"RENDERPRESETS", document, -1);
  run(L"SAVEIMG", document, -1);
  run(L"RENDERWINDOWCLOSE", document, -1);

  // The record can be had only while the library is loaded, so this reference must not outlive
  // `library`.
  const Korb::Testkit::RenderWindowRecord& record = *renderWindowRecord();
  EXPECT_EQ(renderWindowCommandNames(),
            (std::vector<std::wstring>{L"RENDERSTART", L"RENDERWINDOW", L"RENDEREND", L"RENDERPRESETS",
                                       L"SAVEIMG", L"RENDERWINDOWCLOSE"}));
  EXPECT_EQ(record.commands[0].document, document);
  EXPECT_EQ(record.commands[0].value, 7);
  EXPECT_EQ(record.commands[2].value, -1);
  // RENDEREND has ended the rendering and RENDERWINDOWCLOSE has closed the window. No command
  // closed the presets, so they still count as open.
  EXPECT_FALSE(record.rendering);
  EXPECT_FALSE(record.windowOpen);
  EXPECT_TRUE(record.presetsOpen);
  EXPECT_EQ(record.imagesSaved, 1);
}
