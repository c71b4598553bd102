// The preview of an animation: the frames played in the viewport until Escape, the dialog stepping
// aside meanwhile, the viewport's style, and what a failed playback leaves for the recording.
#include <functional>

#include "host/testkit/event_log.h"
#include "host/testkit/view_tools_record.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/visual_style.h"
#include "hostapi/db/visual_style_util.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/gs/dynamic_tessellation.h"
#include "hostapi/mfc/message_loop.h"
#include "render/animation/animation_frame_store.h"
#include "render/animation/anipath_command.h"
#include "render/animation/motion_path_object.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;

// Told every change of one view record, after the write that made it was closed.
class ViewWatcher : public NyDbObjectReactor {
 public:
  ViewWatcher(const NyDbObjectId& viewId, std::function<void()> onChange)
      : viewId_(viewId), onChange_(std::move(onChange)) {
    NyDbObjectPointer<NyDbViewTableRecord> view(viewId_, NyDb::kForRead);
    view->addReactor(this);
  }
  ~ViewWatcher() override {
    NyDbObjectPointer<NyDbViewTableRecord> view(viewId_, NyDb::kForRead, true);
    if (view) {
      view->removeReactor(this);
    }
  }
  void objectModified(const NyDbObject*) override { onChange_(); }

 private:
  NyDbObjectId viewId_;
  std::function<void()> onChange_;
};

NyGeVector3d viewDirection(const NyDbObjectId& viewId) {
  NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForRead);
  return view->viewDirection();
}

std::wstring viewportStyle() {
  NyDbObjectId current;
  nydbGetViewportVisualStyle(current);
  std::vector<std::wstring> names;
  NyVSUtil::getVSList(names);
  for (const std::wstring& name : names) {
    NyDbObjectId id;
    if (NyVSUtil::getVSIdByName(name.c_str(), id) == Korb::eOk && id == current) {
      return name;
    }
  }
  return L"<none>";
}

void pressEscapeOnMainWindow() {
  PostMessageW(nyedGetMainWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
}

// The Escape key as it reaches the dialog: its message goes through the dialog's message handling,
// then the dialog's keyboard cancels.
void pressEscapeOnDialog(DialogUser& user) {
  PostMessageW(user.dialog(), WM_KEYDOWN, VK_ESCAPE, 0);
  while (AfxPumpMessage()) {
  }
  user.escape();
}

class Playback : public AniPath {
 protected:
  Playback() {
    street_ = addCurvePath(L"Street", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
    tower_ = addPointPath(L"Tower", {5, 5, 0});
  }

  // The camera on the street looking at the tower, in `frames` frames, played in the viewport.
  void linkStreetToTower(DialogUser& user, int frames) {
    user.choose(IDC_CAMERA_LINK, L"Street");
    user.press(IDC_TARGET_ON_POINT);
    user.setText(IDC_FRAMES, std::to_wstring(frames));
    user.check(IDC_DISPLAY_PREVIEW, false);
  }

  // The view record the dialog's previews of this motion path use.
  NyDbObjectId animationView() {
    CMotionPathDlg& dialog = *openMotionPathDialog();
    dialog.ResolveLinkedPaths();
    dialog.m_timing.frames = leadingFrames();
    return CreateMotionPathObject(dialog, street_, tower_);
  }

  int leadingFrames() const { return std::stoi(std::wstring(text(*user_, IDC_FRAMES))); }

  NyDbObjectId street_;
  NyDbObjectId tower_;
  DialogUser* user_ = nullptr;
};

TEST_F(Playback, EscapeStopsTheViewportPlaybackAndTheDialogStaysOpen) {
  constexpr int kStopAt = 3;
  int frameWhenStopped = -1;
  int framesAfterStop = 0;
  bool dialogHiddenDuringPlayback = false;
  bool openAfterPreview = false;
  bool openAfterFirstEscape = false;
  NyDbObjectId viewId;
  answer([&](DialogUser& user) {
    user_ = &user;
    linkStreetToTower(user, 6);
    viewId = animationView();
    ASSERT_FALSE(viewId.isNull());
    bool escapeSent = false;
    bool previewOver = false;
    ViewWatcher watcher(viewId, [&] {
      const int frame = getAnimationFrameId();
      if (escapeSent && !previewOver) {
        ++framesAfterStop;
      }
      if (frame == kStopAt && !escapeSent) {
        dialogHiddenDuringPlayback = !IsWindowVisible(user.dialog());
        pressEscapeOnMainWindow();
        escapeSent = true;
        frameWhenStopped = frame;
      }
    });
    user.press(IDC_PREVIEW);
    previewOver = true;
    openAfterPreview = user.isOpen();
    EXPECT_EQ(getAnimationFrameId(), 0);
    pressEscapeOnDialog(user);
    openAfterFirstEscape = user.isOpen();
    user.cancel();
  });
  runAniPath();
  EXPECT_EQ(frameWhenStopped, kStopAt);
  EXPECT_EQ(framesAfterStop, 0);
  EXPECT_TRUE(dialogHiddenDuringPlayback);
  EXPECT_TRUE(openAfterPreview);
  EXPECT_TRUE(openAfterFirstEscape);
  EXPECT_EQ(UiDriver::instance().dialogs().back().answer, IDCANCEL);
}

TEST_F(Playback, TheViewRecordEndsOnTheLastFrameAndTheDisplayComesBack) {
  NyDbObjectId viewId;
  NyGeVector3d lastDirection;
  answer([&](DialogUser& user) {
    user_ = &user;
    linkStreetToTower(user, 5);
    viewId = animationView();
    Korb::Testkit::clearEvents();
    user.press(IDC_PREVIEW);
    lastDirection = viewDirection(viewId);
    EXPECT_FALSE(nygsIsDynamicTessellationSuspended());
    EXPECT_TRUE(IsWindowVisible(user.dialog()));
    EXPECT_TRUE(IsWindowEnabled(user.dialog()));
    user.cancel();
  });
  runAniPath();
  // Frame 4 of 5 has the camera at the street's end, looking at the tower.
  EXPECT_NEAR(lastDirection.x, 10 - 5, 1e-9);
  EXPECT_NEAR(lastDirection.y, 0 - 5, 1e-9);
  const auto events = Korb::Testkit::events();
  const auto suspended = std::find(events.begin(), events.end(), L"gs.dynamicTessellation:suspended");
  const auto resumed = std::find(events.begin(), events.end(), L"gs.dynamicTessellation:resumed");
  ASSERT_NE(suspended, events.end());
  ASSERT_NE(resumed, events.end());
  EXPECT_LT(suspended, resumed);
}

// A "2dWireframe" viewport shows "Wireframe" while the dialog is open after a playback, and gets its
// style back when the dialog closes; any other style is left as it is.
TEST_F(Playback, OnlyA2dWireframeViewportShowsWireframeUntilTheDialogCloses) {
  struct Case {
    const wchar_t* style;
    const wchar_t* afterPreview;
  };
  for (const Case c : {Case{L"2dWireframe", L"Wireframe"}, Case{L"Realistic", L"Realistic"}}) {
    SCOPED_TRACE(Korb::toUtf8(c.style));
    NyDbObjectId style;
    ASSERT_EQ(NyVSUtil::getVSIdByName(c.style, style), Korb::eOk);
    ASSERT_EQ(nydbSetViewportVisualStyle(style), Korb::eOk);
    std::wstring afterPreview;
    answer([&](DialogUser& user) {
      user_ = &user;
      linkStreetToTower(user, 3);
      user.press(IDC_PREVIEW);
      afterPreview = viewportStyle();
      user.cancel();
    });
    runAniPath();
    EXPECT_EQ(afterPreview, c.afterPreview);
    EXPECT_EQ(viewportStyle(), c.style);
  }
}

TEST_F(Playback, AfterAPreviewThatLostItsViewTheRecordingSaysItCannotBeMade) {
  answer([&](DialogUser& user) {
    user_ = &user;
    linkStreetToTower(user, 4);
    const NyDbObjectId viewId = animationView();
    {
      // The view record goes while the frames are made.
      ViewWatcher eraser(viewId, [&] {
        NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForWrite);
        if (view) {
          view->erase();
        }
      });
      user.press(IDC_PREVIEW);
    }
    EXPECT_EQ(openMotionPathDialog()->m_video.generator, nullptr);
    // A change of format and the OK reach no generator.
    user.chooseIndex(IDC_VIDEO_FORMAT, 0);
    user.ok();
    EXPECT_TRUE(user.isOpen());
    user.cancel();
  });
  runAniPath();
  const auto& boxes = UiDriver::instance().messageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, string(IDS_NO_VIDEO_GENERATOR));
}

TEST_F(Playback, ThePreviewWindowPlaysTheFramesAndTellsEachToTheDialog) {
  std::vector<int> framesSeen;
  NyGeVector3d lastDirection;
  answer([&](DialogUser& user) {
    user_ = &user;
    linkStreetToTower(user, 5);
    user.check(IDC_DISPLAY_PREVIEW, true);
    const NyDbObjectId viewId = animationView();
    {
      ViewWatcher watcher(viewId, [&] { framesSeen.push_back(getAnimationFrameId()); });
      user.press(IDC_PREVIEW);
    }
    EXPECT_EQ(getAnimationFrameId(), 0);
    lastDirection = viewDirection(viewId);
    user.cancel();
  });
  runAniPath();
  const auto* shown = Korb::Testkit::viewToolsRecord();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->previews.size(), 1u);
  const Korb::Testkit::PreviewRun& run = shown->previews[0];
  EXPECT_EQ(run.frameCount, 5.0);
  EXPECT_EQ(run.framesGiven, 5);
  EXPECT_EQ(run.framesPlayed, (std::vector<int>{0, 1, 2, 3, 4}));
  NyDbObjectPointer<NyDbCurvePath> street(street_, NyDb::kForRead);
  EXPECT_EQ(run.cameraCurve, street->entityId());
  // The tower is a point: it follows no curve.
  EXPECT_TRUE(run.targetCurve.isNull());
  // The frames were first made on the view record (the dialog's index still 0), then the preview's
  // callback turned it to each frame it played.
  ASSERT_GE(framesSeen.size(), 10u);
  const std::vector<int> played(framesSeen.end() - 5, framesSeen.end());
  EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(std::all_of(framesSeen.begin(), framesSeen.end() - 5, [](int frame) { return frame == 0; }));
  EXPECT_NEAR(lastDirection.x, 10 - 5, 1e-9);
  EXPECT_NEAR(lastDirection.y, 0 - 5, 1e-9);
}

TEST_F(Playback, ACameraOnAPointHandsTheViewToolsNoCameraCurve) {
  answer([&](DialogUser& user) {
    user.press(IDC_CAMERA_ON_POINT);
    user.choose(IDC_TARGET_LINK, L"Street");
    user.setText(IDC_FRAMES, L"3");
    user.check(IDC_DISPLAY_PREVIEW, true);
    user.press(IDC_PREVIEW);
    user.cancel();
  });
  runAniPath();
  const auto* shown = Korb::Testkit::viewToolsRecord();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->previews.size(), 1u);
  NyDbObjectPointer<NyDbCurvePath> street(street_, NyDb::kForRead);
  EXPECT_TRUE(shown->previews[0].cameraCurve.isNull());
  EXPECT_EQ(shown->previews[0].targetCurve, street->entityId());
  EXPECT_EQ(shown->previews[0].framesPlayed.size(), 3u);
}

}  // namespace
