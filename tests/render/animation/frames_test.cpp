// The frames of an animation: where the camera is and looks, the animation view record and the
// graphics view that follows it, and the motion path object that carries them.
#include <cmath>

#include "hostapi/db/view_table.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/kernel_descriptor.h"
#include "hostapi/scene/motion_path.h"
#include "render/animation/animation_settings.h"
#include "render/animation/animation_view.h"
#include "render/animation/frame_cameras.h"
#include "render/animation/motion_path_object.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;

// Runs the steps from paths to cameras: sample the points, reverse them in place if asked, then
// turn them into frames. A null target id leaves the target pointer empty, which stands for a
// camera that looks along its own path. If the points cannot be constructed the result is empty,
// so callers assert the frame count before indexing.
std::vector<FrameCamera> camerasOf(const NyDbObjectId& cameraPath, const NyDbObjectId& targetPath, int frames,
                                   bool reverse = false) {
  NyDbObjectPointer<NyDbNamedPath> camera(cameraPath, NyDb::kForRead);
  NyDbObjectPointer<NyDbNamedPath> target(targetPath, NyDb::kForRead);
  FramePathPoints points;
  if (!constructFramePoints(*camera.object(), target.object(), frames, false, points)) {
    return {};
  }
  // The reversal and the camera step must be told the same thing about the target, so the flag is
  // worked out once for both.
  const bool noTarget = target.object() == nullptr;
  if (reverse) {
    reverseFramePoints(points, frames, noTarget);
  }
  return frameCameras(points, frames, noTarget);
}

void expectNear(const NyGePoint3d& actual, const NyGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST_F(AniPath, ACameraOnAStraightPathLooksAtAPoint) {
  const NyDbObjectId street = addCurvePath(L"Street", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
  const NyDbObjectId tower = addPointPath(L"Tower", {5, 5, 0});
  // Both ends of an open path get a frame, so 11 frames make 10 equal steps over a length of 10:
  // one unit a frame, with frame 5 at x = 5.
  const auto frames = camerasOf(street, tower, 11);
  ASSERT_EQ(frames.size(), 11u);
  expectNear(frames.front().camera, {0, 0, 0});
  expectNear(frames[5].camera, {5, 0, 0});
  expectNear(frames.back().camera, {10, 0, 0});
  for (const FrameCamera& frame : frames) {
    expectNear(frame.target, {5, 5, 0});
  }
  // Only the order of the camera positions turns round; the path itself stays as it was in the
  // drawing.
  const auto reversed = camerasOf(street, tower, 11, true);
  expectNear(reversed.front().camera, {10, 0, 0});
  expectNear(reversed.back().camera, {0, 0, 0});
}

TEST_F(AniPath, WithoutATargetTheCameraLooksAlongAClosedCircle) {
  const NyDbObjectId ring =
      addCurvePath(L"Ring", addEntity(new NyDbCircle({0, 0, 0}, NyGeVector3d::kZAxis(), 10)));
  // An empty target id asks for the view along the path. On a closed curve the end is the start
  // again, so 4 frames are spaced by a quarter turn and not by a third, which would show the start
  // twice.
  const auto frames = camerasOf(ring, {}, 4);
  ASSERT_EQ(frames.size(), 4u);
  // Four frames round the circle from its start, each looking along the direction of travel.
  for (int i = 0; i < 4; ++i) {
    // For i = 1 the angle is 90 degrees and the camera is expected at (0, 10, 0).
    const double angle = i * M_PI / 2;
    expectNear(frames[i].camera, {10 * std::cos(angle), 10 * std::sin(angle), 0});
    // The target is placed one unit ahead of the camera. The look direction is a tangent when its
    // dot product with the radius is zero; that product is scaled by the radius of 10 and gets a
    // wider tolerance.
    const NyGeVector3d look = frames[i].target - frames[i].camera;
    EXPECT_NEAR(look.length(), 1.0, 1e-9);
    EXPECT_NEAR(look.dotProduct(frames[i].camera - NyGePoint3d(0, 0, 0)), 0.0, 1e-6);
  }
  // Reversed, the repeated start is dropped: the camera starts at the former last point's neighbour.
  const auto reversed = camerasOf(ring, {}, 4, true);
  ASSERT_EQ(reversed.size(), 4u);
  // Forward, the stops are at 0, 90, 180 and 270 degrees and then 0 again. Without that repeated
  // start the reversed run begins at 270 degrees, which is (0, -10, 0).
  expectNear(reversed[0].camera, {0, -10, 0});
}

TEST_F(AniPath, ACameraOnAPointFollowsATargetPath) {
  const NyDbObjectId spot = addPointPath(L"Spot", {0, -5, 0});
  const NyDbObjectId street = addCurvePath(L"Street", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
  // The roles are swapped here: the point supplies the same camera position for each frame, while
  // the target path is sampled at its start, middle and end.
  const auto frames = camerasOf(spot, street, 3);
  ASSERT_EQ(frames.size(), 3u);
  for (const FrameCamera& frame : frames) {
    expectNear(frame.camera, {0, -5, 0});
  }
  expectNear(frames[0].target, {0, 0, 0});
  expectNear(frames[1].target, {5, 0, 0});
  expectNear(frames[2].target, {10, 0, 0});
}

TEST_F(AniPath, FramesWhoseTargetIsTheCameraAreLeftOut) {
  // The points are filled by hand, since the case needs a target that coincides with the camera in
  // the first frame only.
  FramePathPoints points;
  points.camera = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  points.target = {{0, 0, 0}, {5, 5, 0}, {5, 5, 0}};
  points.vectors = {};                                  // no direction to look along
  EXPECT_TRUE(frameCameras(points, 3, false).empty());  // the first frame ends the loop without vectors
  points.vectors = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  const auto frames = frameCameras(points, 3, false);
  // With vectors at hand no frame is lost: the coinciding one takes its target from camera plus
  // vector, (0, 0, 0) + (1, 0, 0), and the others keep their own.
  ASSERT_EQ(frames.size(), 3u);
  expectNear(frames[0].target, {1, 0, 0});  // looks along the path where the target is the camera
  expectNear(frames[1].target, {5, 5, 0});
}

// Gives each test a graphics view from its own kernel and a way to add view records, so that
// ComputeAnimationView can be called directly without opening the dialog.
class AnimationView : public AniPath {
 protected:
  void SetUp() override {
    kernel_ = nygsGetGsManager()->acquireGraphicsKernel(NyGsKernelDescriptor::k3DDrawing);
    ASSERT_NE(kernel_, nullptr);
    view_ = kernel_->createView();
    ASSERT_NE(view_, nullptr);
  }
  // The kernel is acquired in SetUp for each test and has to be given back once for each acquire.
  void TearDown() override { nygsGetGsManager()->releaseGraphicsKernel(kernel_); }

  // Adds a record named Anim and returns its id. The direction runs from the target to the camera,
  // so its length is the viewing distance.
  NyDbObjectId addView(const NyGePoint3d& target, const NyGeVector3d& direction, bool perspective) {
    NyDbObjectPointer<NyDbViewTable> views(database()->viewTableId(), NyDb::kForWrite);
    auto* record = new NyDbViewTableRecord();
    record->setName(L"Anim");
    record->setTarget(target);
    record->setViewDirection(direction);
    record->setPerspectiveEnabled(perspective);
    record->setLensLength(36);
    // Width and height matter to the parallel view only; the perspective test expects a field that
    // differs from 8 by 6.
    record->setWidth(8);
    record->setHeight(6);
    NyDbObjectId id;
    EXPECT_EQ(views->add(id, record), Korb::eOk);
    // Closed before the id is handed out, because the tests open the record again, one of them for
    // write.
    record->close();
    return id;
  }

  NyGsGraphicsKernel* kernel_ = nullptr;
  NyGsView* view_ = nullptr;
};

TEST_F(AnimationView, TheGraphicsViewFollowsTheViewRecord) {
  const NyDbObjectId id = addView({1, 2, 3}, {0, -10, 0}, true);
  ASSERT_EQ(ComputeAnimationView(id, *view_), 0);
  // Target plus direction gives the camera: (1, 2, 3) + (0, -10, 0) = (1, -8, 3).
  expectNear(view_->position(), {1, -8, 3});
  expectNear(view_->target(), {1, 2, 3});
  EXPECT_TRUE(view_->upVector().isEqualTo(NyGeVector3d::kZAxis()));
  EXPECT_TRUE(view_->isPerspective());
  // The distance of 10 and the lens length of 36 give a field 10 wide and about 6.67 high, in
  // place of the record's own size.
  EXPECT_NEAR(view_->fieldWidth(), 2 * 10 * 36.0 / 72, 1e-9);
  EXPECT_NEAR(view_->fieldHeight(), 2 * 10 * 24.0 / 72, 1e-9);
}

TEST_F(AnimationView, LookingDownTheUpDirectionIsY) {
  // The view direction is parallel to Z here, so Z cannot serve as the up vector and Y takes its
  // place.
  const NyDbObjectId id = addView({0, 0, 0}, {0, 0, 5}, false);
  ASSERT_EQ(ComputeAnimationView(id, *view_), 0);
  EXPECT_TRUE(view_->upVector().isEqualTo(NyGeVector3d::kYAxis()));
  EXPECT_FALSE(view_->isPerspective());
  EXPECT_NEAR(view_->fieldWidth(), 8, 1e-12);
}

TEST_F(AnimationView, AViewThatCannotBeOpenedIsAFailure) {
  EXPECT_EQ(ComputeAnimationView(NyDbObjectId(), *view_), 1);
  const NyDbObjectId id = addView({0, 0, 0}, {0, -10, 0}, true);
  {
    // The inner scope closes the record after the erase, so the call below meets an erased record
    // and not one that is still open for write.
    NyDbObjectPointer<NyDbViewTableRecord> record(id, NyDb::kForWrite);
    record->erase();
  }
  // A failed call must leave the graphics view as it was, so the position is compared with the one
  // from before.
  const NyGePoint3d before = view_->position();
  EXPECT_EQ(ComputeAnimationView(id, *view_), 1);
  expectNear(view_->position(), before);
}

TEST_F(AniPath, TheMotionPathObjectCarriesTheTimingAndANewViewThatCancelErases) {
  const NyDbObjectId street = addCurvePath(L"Street", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
  // Declared outside the handler because the view is looked up again after the dialog has closed.
  NyDbObjectId viewId;
  answer([&](DialogUser& user) {
    CMotionPathDlg& dialog = *openMotionPathDialog();
    // The values are set on the dialog's own timing data, which CreateMotionPathObject reads, so
    // no edit control has to be filled.
    dialog.m_timing.frameRate = 24;
    dialog.m_timing.frames = 72;
    viewId = CreateMotionPathObject(dialog, street, {});
    ASSERT_FALSE(viewId.isNull());
    EXPECT_EQ(dialog.m_edits.animationViewName, Korb::formatText(string(IDS_ANIMATION_VIEW_NAME).c_str(), 1));
    NyDbObjectPointer<NyDbMotionPath> motionPath(dialog.docData().motionPath, NyDb::kForRead);
    ASSERT_TRUE(motionPath);
    EXPECT_EQ(motionPath->frameRate(), 24);
    EXPECT_EQ(motionPath->frameCount(), 72);
    EXPECT_EQ(motionPath->cameraPath(), street);
    EXPECT_EQ(motionPath->viewTableRecordId(), viewId);
    // Closed before the second call, which finds this same motion path and would otherwise meet it
    // while it is open for read.
    motionPath.close();
    // The same camera path again: the motion path is found and its view kept.
    dialog.m_timing.frames = 48;
    EXPECT_EQ(CreateMotionPathObject(dialog, street, {}), viewId);
    user.cancel();
  });
  runAniPath();
  NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForRead);
  // The pointer stays empty because Cancel erased the view that the dialog had added.
  EXPECT_FALSE(view);
}

}  // namespace
