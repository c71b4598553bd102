// A drag over the drawing view reaches the registered drop target as OLE brings it: enter, over,
// then drop-ex, and drop only when drop-ex answered -1; an answer of none or -1 while over ends it.
#include "hostapi/ui/drop_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/com/host_data_object.h"
#include "host/testkit/host_session.h"
#include "host/ui/drawing_view_drop.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/win/keyboard.h"

namespace {

// Plays a drag over the drawing view and compares the calls a registered target hears with an
// expected list. RecordingTarget writes each call down as text and answers with the effects a
// DragCase sets, so the answers steer the path: a refused over ends in leave, an accepted one goes
// on to drop-ex, and an answer of -1 there leads to drop. A target has to be added with
// nyedAddDropTarget before the drag reaches it.
class RecordingTarget : public CRyUiDropTarget {
 public:
  DROPEFFECT overAnswer = DROPEFFECT_COPY;
  DROPEFFECT dropExAnswer = DROPEFFECT_NOT_HANDLED;
  std::vector<std::wstring> calls;

  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    // The test's data object offers format 7 alone, so the text tells whether the target was given
    // that object's data.
    calls.push_back(data->IsDataAvailable(7) ? L"enter with data" : L"enter");
    return overAnswer;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint point) override {
    // The point and the Ctrl flag go into the text, so {12, 34} with MK_CONTROL reads as over
    // 12,34 ctrl.
    calls.push_back(L"over " + std::to_wstring(point.x) + L"," + std::to_wstring(point.y) +
                    ((keys & MK_CONTROL) != 0 ? L" ctrl" : L""));
    return overAnswer;
  }
  void OnDragLeave(CWnd*) override { calls.push_back(L"leave"); }
  DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) override {
    calls.push_back(L"drop-ex");
    return dropExAnswer;
  }
  BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT effect, CPoint) override {
    // GetKeyState is negative while a key is down; asked inside the call, it shows that Ctrl is
    // held during the drop itself. DROPEFFECT_COPY is 1, hence effect 1 in the expected text.
    calls.push_back(std::wstring(L"drop ") + (GetKeyState(VK_CONTROL) < 0 ? L"ctrl held" : L"no ctrl") +
                    L" effect " + std::to_wstring(effect));
    return TRUE;
  }
};

struct DragCase {
  const char* name;
  DROPEFFECT over;
  DROPEFFECT dropEx;
  DWORD keys;
  std::vector<std::wstring> calls;
};

class DrawingViewDrag : public testing::TestWithParam<DragCase> {
 protected:
  Korb::Testkit::HostSession host_;
};

TEST_P(DrawingViewDrag, TheTargetHearsWhatOleWouldTellIt) {
  const DragCase& c = GetParam();
  RecordingTarget target;
  target.overAnswer = c.over;
  target.dropExAnswer = c.dropEx;
  nyedAddDropTarget(&target);
  nyedAddDropTarget(&target);  // once only
  ASSERT_EQ(Korb::drawingViewDropTargets().size(), 1u);
  CComPtr<IDataObject> data = Korb::makeDataObject({{7, "x", TYMED_HGLOBAL}});
  const Korb::DropOutcome outcome = Korb::dragOntoDrawingView(data, {12, 34}, c.keys);
  EXPECT_EQ(target.calls, c.calls);
  EXPECT_EQ(outcome.overEffect, c.over);
  // A drag that ends in leave may still carry -1 as its drop-ex answer, as in NoneLeaves, so the
  // answer counts only when the drop took place.
  EXPECT_EQ(outcome.dropCalled, c.dropEx == DROPEFFECT_NOT_HANDLED && outcome.dropped);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // let go with the drag
  nyedRemoveDropTarget(&target);
  // With its only target removed, the view has nobody to offer the drag to.
  EXPECT_FALSE(Korb::dragOntoDrawingView(data, {1, 1}, 0).targetFound);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingViewDrag,
                         testing::Values(DragCase{"DropExAsksForDrop",
                                                  DROPEFFECT_COPY,
                                                  DROPEFFECT_NOT_HANDLED,
                                                  MK_CONTROL,
                                                  {L"enter with data", L"over 12,34 ctrl", L"drop-ex",
                                                   L"drop ctrl held effect 1"}},
                                         DragCase{"DropExHandlesIt",
                                                  DROPEFFECT_COPY,
                                                  DROPEFFECT_COPY,
                                                  0,
                                                  {L"enter with data", L"over 12,34", L"drop-ex"}},
                                         DragCase{"NoneLeaves",
                                                  DROPEFFECT_NONE,
                                                  DROPEFFECT_NOT_HANDLED,
                                                  0,
                                                  {L"enter with data", L"over 12,34", L"leave"}},
                                         DragCase{"NotTheTargetsLeaves",
                                                  DROPEFFECT_NOT_HANDLED,
                                                  DROPEFFECT_NOT_HANDLED,
                                                  0,
                                                  {L"enter with data", L"over 12,34", L"leave"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingViewDrop, ATargetThatGoesIsWithdrawn) {
  Korb::Testkit::HostSession host;
  {
    RecordingTarget target;
    nyedAddDropTarget(&target);
    EXPECT_TRUE(target.isRegistered());
  }
  // The target was not removed by hand: its end of scope, with the registration still in force,
  // has to take it off the list, or a later drag would call a destroyed object.
  EXPECT_TRUE(Korb::drawingViewDropTargets().empty());
}

}  // namespace
