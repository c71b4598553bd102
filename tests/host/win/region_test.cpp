// Window regions: a window has none until given one, keeps a copy of what it is given (the region
// handle then belongs to it), and an empty region reads as NULLREGION, not as none.
#include "hostapi/win/region.h"

#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/mfc/wnd.h"

namespace {

TEST(WindowRegion, AWindowKeepsTheRegionItIsGivenUntilItIsTakenAway) {
  Korb::Testkit::HostSession session(false);
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, L"AfxWnd", L"w", 0, RECT{0, 0, 100, 50}, nullptr, 0));
  CRgn read;
  read.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window, read), RGN_ERROR);

  HRGN given = CreateRectRgn(10, 10, 60, 40);
  ASSERT_EQ(SetWindowRgn(window, given, TRUE), 1);
  EXPECT_FALSE(DeleteObject(given));  // the window owns it now
  EXPECT_EQ(GetWindowRgn(window, read), SIMPLEREGION);
  RECT box{};
  EXPECT_EQ(GetRgnBox(read, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 60);

  ASSERT_EQ(SetWindowRgn(window, CreateRectRgn(0, 0, 0, 0), TRUE), 1);
  EXPECT_EQ(GetWindowRgn(window, read), NULLREGION);
  SetWindowRgn(window, nullptr, TRUE);
  EXPECT_EQ(GetWindowRgn(window, read), RGN_ERROR);
}

}  // namespace
