// The tool dialog's swatch picture: its tooltip texts and the pointer messages it passes on.
#include "materials/material_static.h"

#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/mfc/window_api.h"

namespace {

// Writes down the pointer messages it gets.
class Parent : public CWnd {
 public:
  // Keeps arrival order. The test compares the whole vector, so a message passed on twice fails it
  // as surely as one that never arrives.
  std::vector<UINT> heard;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The range covers 0x0200 to 0x0203: move, left button down, up and double click. Other window
    // traffic, such as creation and painting, stays out of the record.
    if (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK) heard.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct TipCase {
  const char* name;
  const wchar_t* materialName;
  const wchar_t* description;
  const wchar_t* tip;  // the tooltip's text, empty for none
};

class MaterialStaticTip : public testing::TestWithParam<TipCase> {
 protected:
  // googletest builds the fixture anew for each case, so the session exists before the windows are
  // created and outlasts them.
  Korb::Testkit::HostSession session_{false};
};

TEST_P(MaterialStaticTip, TheTipIsTheNameAndDescriptionAndThePointerReachesTheParent) {
  const TipCase& c = GetParam();
  Parent parent;
  ASSERT_TRUE(
      parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CMaterialStatic picture;
  ASSERT_TRUE(
      picture.Create(WC_STATIC, L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(10, 10, 74, 74), &parent, 7));
  picture.setName(c.materialName);
  picture.setDescription(c.description);
  EXPECT_EQ(picture.tipText(), c.tip);
  MSG move;
  move.hwnd = picture.m_hWnd;
  move.message = WM_MOUSEMOVE;
  // The point starts in the parent's client coordinates, inside the picture's 10 to 74 square, and
  // is then converted because MSG::pt holds screen coordinates.
  move.pt = {30, 30};
  ClientToScreen(parent.m_hWnd, &move.pt);
  // Called directly because no message loop runs here to do it.
  picture.PreTranslateMessage(&move);
  EXPECT_EQ(parent.heard, std::vector<UINT>{WM_MOUSEMOVE});
  CString shown;
  // With an empty name there may be no tooltip window or no tool in it. The text then stays empty,
  // which is what the NoName row expects.
  if (picture.toolTip().m_hWnd != nullptr && picture.toolTip().GetToolCount() > 0) {
    picture.toolTip().GetText(shown, &picture, 0);
  }
  EXPECT_EQ(std::wstring(shown.GetString()), c.tip);
  picture.DestroyWindow();
  parent.DestroyWindow();
}

// The percent signs in the second row must come through unchanged, which shows that the
// description is not treated as a format string.
INSTANTIATE_TEST_SUITE_P(Texts, MaterialStaticTip,
                         testing::Values(TipCase{"NameOnly", L"Oak", L"", L"Oak"},
                                         TipCase{"NameAndDescription", L"Oak", L"50% of the planks %s",
                                                 L"Oak\nDescription:50% of the planks %s"},
                                         TipCase{"NoName", L"", L"Some description", L""}),
                         [](const testing::TestParamInfo<TipCase>& info) { return info.param.name; });

}  // namespace
