// The bridge to the host's render window: one fixed command name for each operation.
#include "render/render_window_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One call as the bridge received it. The document is kept as a pointer to compare and is never
// followed.
struct Sent {
  std::wstring command;
  NyApDocument* document;
  int value;
};

// The list lives for the whole process and is shared by the tests, so each test clears it before
// it sends anything.
std::vector<Sent>& sent() {
  static std::vector<Sent> commands;
  return commands;
}

// The host takes a plain function, which cannot carry a list of its own, so the record goes
// through sent().
void recordCommand(const std::wstring& command, NyApDocument* document, int value) {
  sent().push_back({command, document, value});
}

TEST(RenderWindowHost, EachOperationSendsItsCommandName) {
  sent().clear();
  // A made-up address is enough, because the tests compare it and nothing here reads through it.
  auto* document = reinterpret_cast<NyApDocument*>(0x1234);
  const Glarion::RenderWindowHost host(document, recordCommand);
  host.onRenderStart(17);
  host.onRenderEnd();
  host.showRenderWindow();
  host.closeRenderWindow();
  host.destroyRenderWindow();
  host.showRenderPresets();
  host.closeRenderPresets();
  host.showRenderExposure();
  host.closeRenderExposure();
  host.showRenderEnvironment();
  host.closeRenderEnvironment();
  host.saveRenderWindowImage();
  const std::vector<std::wstring> names = {
      L"RENDERSTART",         L"RENDEREND",         L"RENDERWINDOW",           L"RENDERWINDOWCLOSE",
      L"RENDERWINDOWDESTROY", L"RENDERPRESETS",     L"RENDERPRESETSCLOSE",     L"RENDEREXPOSURE",
      L"RENDEREXPOSURECLOSE", L"RENDERENVIRONMENT", L"RENDERENVIRONMENTCLOSE", L"SAVEIMG"};
  // Stops the test on a different count, since the loop indexes sent() by the size of names.
  ASSERT_EQ(sent().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(sent()[i].command, names[i]);
    EXPECT_EQ(sent()[i].document, document);
    // Only the start carries a value, the 17 passed above; the other eleven commands send -1.
    EXPECT_EQ(sent()[i].value, i == 0 ? 17 : -1);
  }
}

TEST(RenderWindowHost, WithoutTheBridgeNothingIsSentAndTheHostGoesSilently) {
  sent().clear();
  {
    const Glarion::RenderWindowHost host(nullptr, nullptr);
    host.onRenderStart(1);
    host.showRenderWindow();
  }
  { const Glarion::RenderWindowHost host(nullptr, recordCommand); }
  // Also covers the end of both hosts' lives, as each block has closed by now.
  EXPECT_TRUE(sent().empty());
}

}  // namespace
