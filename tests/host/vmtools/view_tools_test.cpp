// The host's view tools module "NyVMTools.oxm": its service and functions through the dynamic
// linker, the preview in the current viewport, the recording's preview window and the save-as dialog.
#include "hostapi/vmtools/view_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/testkit/view_tools_record.h"
#include "host/vmtools/save_as_controls.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"
#include "hostapi/status.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Testkit::DialogAction;
using Korb::Testkit::DialogUser;
namespace Control = Korb::ViewTools::SaveAsControl;

// Loads the view tools module into a test host, fetches its functions by name through the dynamic
// linker and checks their effect on the viewport, the preview window and the save-as dialog.
// Preview tests pass in camera frames, then read the viewport back and compare it with what the
// module's record kept. Dialog tests must queue the user's actions before they call show(), which
// returns when the dialog has ended. Function pointers and the record are good only while the
// module is loaded, so the fixtures load it in SetUp, and tests that unload it hold a host session
// of their own.
constexpr int kModelViewport = 2;

// The parameters take the field's width before its height, but the record stores the height first.
// All of these are plain doubles, so a swap would compile without a word.
AnimationFrameRecord frame(NyGePoint3d camera, NyGePoint3d target, NyGeVector3d up = {0, 0, 1},
                           double fieldWidth = 6, double fieldHeight = 4) {
  return {{camera.x, camera.y, camera.z},
          {target.x, target.y, target.z},
          {up.x, up.y, up.z},
          fieldHeight,
          fieldWidth};
}

// The cast is unchecked: Function has to match the signature of the function exported under this
// name. An unknown name or an unloaded module gives null, which must not be called.
template <typename Function>
Function viewTool(const wchar_t* name) {
  return reinterpret_cast<Function>(nyrxDynamicLinker()->getSymbolAddress(kViewToolsServiceName, name));
}

// Holds copies of the values, so a view taken before a preview can be compared with the one after
// it.
struct ViewportView {
  NyGePoint3d target;
  NyGeVector3d direction;
  double lensLength = 0;
  double twist = 0;
  bool perspective = false;
};

ViewportView currentViewportView() {
  NyDbObjectPointer<NyDbAbstractViewTableRecord> record(nygsViewportId(kModelViewport), NyDb::kForRead);
  // A record that cannot be opened gives a view of zeros without perspective instead of stopping
  // the test.
  if (record.openStatus() != Korb::eOk) return {};
  const NyDbAbstractViewTableRecord& r = *record.object();
  return {r.target(), r.viewDirection(), r.lensLength(), r.viewTwist(), r.perspectiveEnabled()};
}

// The allowed difference is absolute, 1e-9 on each axis, because view values are computed and may
// not come out bit for bit.
void expectNear(const NyGePoint3d& actual, const NyGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

void expectNear(const NyGeVector3d& actual, const NyGeVector3d& expected) {
  expectNear(NyGePoint3d(actual.x, actual.y, actual.z), NyGePoint3d(expected.x, expected.y, expected.z));
}

class ViewTools : public testing::Test {
 protected:
  // When the module does not load, the test body is skipped, so it never calls a null function.
  void SetUp() override { ASSERT_TRUE(host_.loadModule(kViewToolsModuleName)); }

  // The record's pointer is null once the module is unloaded, so this may be used only while the
  // module is loaded.
  Korb::Testkit::ViewToolsRecord& record() { return *Korb::Testkit::viewToolsRecord(); }
  Korb::Testkit::UiDriver& driver() { return Korb::Testkit::UiDriver::instance(); }

  Korb::Testkit::HostSession host_;
};

// --- The module and its service --------------------------------------------------------------

TEST(ViewToolsModule, LoadRegistersTheServiceAndItsFunctionsUnloadTakesThemAway) {
  Korb::Testkit::HostSession host;
  // The service must be absent before the load, or finding it afterwards would prove nothing about
  // the module.
  EXPECT_EQ(nyrxServiceDictionary()->at(kViewToolsServiceName), nullptr);
  ASSERT_TRUE(host.loadModule(kViewToolsModuleName));
  EXPECT_NE(nyrxServiceDictionary()->at(kViewToolsServiceName), nullptr);
  for (const wchar_t* name : {L"PreviewAnimation", L"ShowPreviewWindow", L"SetFrame", L"ShowSaveAsDialog"}) {
    EXPECT_NE(nyrxDynamicLinker()->getSymbolAddress(kViewToolsServiceName, name), nullptr)
        << Korb::toUtf8(name);
  }
  // An unknown name in a registered service answers null, the same answer as for a service that is
  // gone.
  EXPECT_EQ(nyrxDynamicLinker()->getSymbolAddress(kViewToolsServiceName, L"NoSuchTool"), nullptr);

  ASSERT_TRUE(host.unloadModule(kViewToolsModuleName));
  EXPECT_EQ(nyrxServiceDictionary()->at(kViewToolsServiceName), nullptr);
  EXPECT_EQ(nyrxDynamicLinker()->getSymbolAddress(kViewToolsServiceName, L"SetFrame"), nullptr);
  // The log is read after the unload so that it can hold both the registration and the removal.
  const std::vector<std::wstring> events = Korb::Testkit::events();
  EXPECT_NE(std::find(events.begin(), events.end(), L"registerService:KorbVmTools"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), L"removeService:KorbVmTools"), events.end());
}

TEST(ViewToolsModule, UnloadLeavesAServiceOfTheSameNameThatAnotherOwns) {
  Korb::Testkit::HostSession host;
  auto* foreign = new NyRxService();
  // The name is taken before the module loads. The same pointer must still be there after the
  // unload, so the module may neither replace this entry for good nor remove it.
  nyrxServiceDictionary()->atPut(kViewToolsServiceName, foreign);
  ASSERT_TRUE(host.loadModule(kViewToolsModuleName));
  ASSERT_TRUE(host.unloadModule(kViewToolsModuleName));
  EXPECT_EQ(nyrxServiceDictionary()->at(kViewToolsServiceName), foreign);
  // The test made this service. remove hands it back before delete runs, so the dictionary is not
  // left with a dangling pointer.
  delete nyrxServiceDictionary()->remove(kViewToolsServiceName);
}

// --- The preview in the current viewport ------------------------------------------------------

struct PreviewListener {
  // Each callback adds one entry to each of the three lists, so the entries at one position belong
  // to the same call.
  std::vector<int> indices;
  std::vector<void*> contexts;
  std::vector<NyGePoint3d> viewportTargets;  // what the viewport showed when the callback ran
  int escapeAt = -1;                         // posts an Escape to the main window at this index

  // The preview takes a plain function pointer, so the listener itself travels through context.
  // Reading the viewport inside the callback is what shows that the frame was displayed before the
  // callback was told.
  static void onFrame(int index, void* context) {
    auto* self = static_cast<PreviewListener*>(context);
    self->indices.push_back(index);
    self->contexts.push_back(context);
    self->viewportTargets.push_back(currentViewportView().target);
    // PostMessageW only queues the key; the preview meets it when it next looks at the queue,
    // after this callback has returned.
    if (index == self->escapeAt) PostMessageW(nyedGetMainWindow(), WM_KEYDOWN, VK_ESCAPE, 1);
  }
};

// Frame i looks from (i, -10, 2) at (i, 0, 2), so the x of the viewport's target tells which frame
// is on show.
std::vector<AnimationFrameRecord> walkAlongX(int count) {
  std::vector<AnimationFrameRecord> frames;
  for (int i = 0; i < count; ++i) frames.push_back(frame({double(i), -10, 2}, {double(i), 0, 2}));
  return frames;
}

TEST_F(ViewTools, PreviewShowsEachFrameInTheViewportBeforeTellingTheCallback) {
  const auto preview = viewTool<PreviewAnimationFunction>(L"PreviewAnimation");
  ASSERT_NE(preview, nullptr);
  const std::vector<AnimationFrameRecord> frames = walkAlongX(4);
  PreviewListener listener;
  // Null curve ids are accepted: what is shown comes from the frames.
  preview(4.0, NyDbObjectId(), NyDbObjectId(), frames, &PreviewListener::onFrame, &listener);

  EXPECT_EQ(listener.indices, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(listener.contexts, std::vector<void*>(4, &listener));
  for (int i = 0; i < 4; ++i) expectNear(listener.viewportTargets[i], NyGePoint3d(i, 0, 2));
  ASSERT_EQ(record().previews.size(), 1u);
  EXPECT_FALSE(record().previews[0].stoppedByEscape);
  EXPECT_EQ(record().previews[0].framesInViewport, 4);
  const std::vector<std::wstring> events = Korb::Testkit::events();
  // One redraw for each of the four frames; without it the view record could change while the
  // window kept its old picture.
  EXPECT_EQ(std::count(events.begin(), events.end(), L"gs.updateDrawingView"), 4);
}

TEST_F(ViewTools, AfterThePreviewTheViewportShowsTheLastFrame) {
  const auto preview = viewTool<PreviewAnimationFunction>(L"PreviewAnimation");
  std::vector<AnimationFrameRecord> frames = walkAlongX(2);
  frames.push_back(frame({10, -10, 0}, {10, 0, 0}, {1, 0, 0}, 6, 4));
  // A null callback is allowed; the frames are shown all the same.
  preview(3.0, NyDbObjectId(), NyDbObjectId(), frames, nullptr, nullptr);

  const ViewportView view = currentViewportView();
  expectNear(view.target, {10, 0, 0});
  // The direction runs from the target to the camera and keeps its length: (10, -10, 0) - (10, 0,
  // 0) = (0, -10, 0). That length of 10 is the distance in the lens formula, so the lens is 10 *
  // 36 / 6 = 60.
  expectNear(view.direction, {0, -10, 0});
  EXPECT_TRUE(view.perspective);
  EXPECT_NEAR(view.lensLength, 10 * 36.0 / 6, 1e-9);  // 36 mm of film span the field's width
  // With the camera looking along +Y, Z would be up without any twist. Here up is +X, a quarter
  // turn away.
  EXPECT_NEAR(view.twist, std::numbers::pi / 2, 1e-9);
  // The window's picture follows: the target is in its middle, a point right of it on the right.
  NyGePoint2d middle;
  NyGePoint2d right;
  ASSERT_TRUE(nygsWorldToWindowPixel(kModelViewport, {10, 0, 0}, middle));
  ASSERT_TRUE(nygsWorldToWindowPixel(kModelViewport, {11, 0, 0}, right));
  int left = 0, top = 0, width = 0, height = 0;
  nygsGetDrawingViewClientRect(left, top, width, height);
  EXPECT_NEAR(middle.x, width / 2.0, 1.0);
  EXPECT_NEAR(middle.y, height / 2.0, 1.0);
  EXPECT_GT(right.x, middle.x + 10);
}

TEST_F(ViewTools, EscapeStopsThePreviewAtTheFrameOnShowAndIsUsedUp) {
  const auto preview = viewTool<PreviewAnimationFunction>(L"PreviewAnimation");
  PreviewListener listener;
  // Frame 1 is shown and reported before its callback posts the key, so the preview stops ahead of
  // frame 2 and the viewport stays at target (1, 0, 2).
  listener.escapeAt = 1;
  preview(5.0, NyDbObjectId(), NyDbObjectId(), walkAlongX(5), &PreviewListener::onFrame, &listener);

  EXPECT_EQ(listener.indices, (std::vector<int>{0, 1}));
  EXPECT_TRUE(record().previews.back().stoppedByEscape);
  expectNear(currentViewportView().target, {1, 0, 2});
  MSG message;
  // PM_NOREMOVE only looks. An Escape still in the queue here would reach the main window after
  // the preview had ended.
  EXPECT_FALSE(PeekMessageW(&message, nyedGetMainWindow(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
}

TEST_F(ViewTools, AnEscapeWaitingBeforeThePreviewShowsNoFrameOtherKeysAreLeftAlone) {
  const auto preview = viewTool<PreviewAnimationFunction>(L"PreviewAnimation");
  PostMessageW(nyedGetMainWindow(), WM_KEYDOWN, VK_F1, 1);
  PreviewListener played;
  preview(2.0, NyDbObjectId(), NyDbObjectId(), walkAlongX(2), &PreviewListener::onFrame, &played);
  EXPECT_EQ(played.indices, (std::vector<int>{0, 1}));
  MSG message;
  // PM_REMOVE takes F1 out, so the second half starts with nothing but the Escape it posts.
  ASSERT_TRUE(PeekMessageW(&message, nyedGetMainWindow(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(message.wParam, WPARAM(VK_F1));

  // The queue is checked before the first frame too, so a key that was already waiting leaves the
  // callback uncalled.
  PostMessageW(nyedGetMainWindow(), WM_KEYDOWN, VK_ESCAPE, 1);
  PreviewListener stopped;
  preview(2.0, NyDbObjectId(), NyDbObjectId(), walkAlongX(2), &PreviewListener::onFrame, &stopped);
  EXPECT_TRUE(stopped.indices.empty());
  EXPECT_TRUE(record().previews.back().stoppedByEscape);
}

TEST_F(ViewTools, PreviewKeepsTheCurvesAndFrameCountAndPlaysTheFramesItWasGiven) {
  const auto preview = viewTool<PreviewAnimationFunction>(L"PreviewAnimation");
  // The id stands for no real curve; it is only compared with what the record kept.
  const NyDbObjectId camera = NyDbObjectId::fromParts(1, 0x2A);
  PreviewListener listener;
  // The animation has 30 frames but only 3 were collected: those 3 are played.
  preview(30.0, camera, NyDbObjectId(), walkAlongX(3), &PreviewListener::onFrame, &listener);
  EXPECT_EQ(listener.indices.size(), 3u);
  const Korb::Testkit::PreviewRun& run = record().previews.back();
  EXPECT_EQ(run.frameCount, 30.0);
  EXPECT_EQ(run.cameraCurve, camera);
  EXPECT_TRUE(run.targetCurve.isNull());
  EXPECT_EQ(run.framesGiven, 3);

  // With no frames the callback is not called, so the listener still holds the three entries of
  // the first run.
  preview(0.0, NyDbObjectId(), NyDbObjectId(), {}, &PreviewListener::onFrame, &listener);
  EXPECT_EQ(listener.indices.size(), 3u);
}

TEST_F(ViewTools, AFrameThatIsNoViewLeavesTheViewportAsItWasAndThePreviewGoesOn) {
  const auto preview = viewTool<PreviewAnimationFunction>(L"PreviewAnimation");
  const ViewportView before = currentViewportView();
  PreviewListener listener;
  // Camera and target coincide, so the view has no direction. The callback still hears of index 0,
  // but the frame is not counted among those in the viewport.
  preview(1.0, NyDbObjectId(), NyDbObjectId(), {frame({1, 1, 1}, {1, 1, 1})}, &PreviewListener::onFrame,
          &listener);
  EXPECT_EQ(listener.indices, (std::vector<int>{0}));
  EXPECT_EQ(record().previews.back().framesInViewport, 0);
  expectNear(currentViewportView().target, before.target);
  expectNear(currentViewportView().direction, before.direction);
}

// The status chooses the checks: with eOk the lens and twist are compared, otherwise the viewport
// must be as it was and the two numbers are not read.
struct FrameViewCase {
  const char* name;
  AnimationFrameRecord frame;
  Korb::ErrorStatus status;
  double lensLength;  // when eOk
  double twist;
};

TEST_F(ViewTools, TheViewportTakesLensAndTwistFromTheFrameBadFramesLeaveIt) {
  const auto preview = viewTool<PreviewAnimationFunction>(L"PreviewAnimation");
  const double pi = std::numbers::pi;
  // The camera is 20 away, so a field 12 wide gives a lens of 20 * 36 / 12 = 60. With no width,
  // the height of 8 leads to the same 60, as 20 * 24 / 8. An up vector along the view fixes no
  // turn, and the twist is then 0.
  const FrameViewCase cases[] = {
      {"field width", frame({0, -20, 0}, {0, 0, 0}, {0, 0, 1}, 12, 8), Korb::eOk, 60, 0},
      {"height only", frame({0, -20, 0}, {0, 0, 0}, {0, 0, 1}, 0, 8), Korb::eOk, 60, 0},
      {"up along -X", frame({0, -20, 0}, {0, 0, 0}, {-1, 0, 0}, 12, 8), Korb::eOk, 60, -pi / 2},
      {"upside down", frame({0, -20, 0}, {0, 0, 0}, {0, 0, -1}, 12, 8), Korb::eOk, 60, pi},
      {"up along the view", frame({0, -20, 0}, {0, 0, 0}, {0, 1, 0}, 12, 8), Korb::eOk, 60, 0},
      {"camera on target", frame({3, 3, 3}, {3, 3, 3}), Korb::eInvalidInput, 0, 0},
      {"no field", frame({0, -20, 0}, {0, 0, 0}, {0, 0, 1}, 0, 0), Korb::eInvalidInput, 0, 0},
      {"field not a number", frame({0, -20, 0}, {0, 0, 0}, {0, 0, 1}, std::nan(""), -1), Korb::eInvalidInput,
       0, 0},
  };
  for (const FrameViewCase& c : cases) {
    // Each case starts from a view the frames do not have.
    preview(1.0, NyDbObjectId(), NyDbObjectId(), {frame({5, 5, 5}, {5, 5, 0}, {0, 1, 0}, 3, 2)}, nullptr,
            nullptr);
    const ViewportView before = currentViewportView();
    preview(1.0, NyDbObjectId(), NyDbObjectId(), {c.frame}, nullptr, nullptr);
    const ViewportView view = currentViewportView();
    if (c.status != Korb::eOk) {
      expectNear(view.target, before.target);
      expectNear(view.direction, before.direction);
      // Compared exactly, because a refused frame must not write the lens at all.
      EXPECT_EQ(view.lensLength, before.lensLength) << c.name;
      continue;
    }
    expectNear(view.target, {c.frame.target[0], c.frame.target[1], c.frame.target[2]});
    EXPECT_TRUE(view.perspective) << c.name;
    EXPECT_NEAR(view.lensLength, c.lensLength, 1e-9) << c.name;
    // Half a turn is the same view as pi or as -pi, so sizes are compared first and the sign is
    // checked only for smaller twists such as -pi / 2.
    EXPECT_NEAR(std::abs(view.twist), std::abs(c.twist), 1e-9) << c.name;
    if (std::abs(c.twist) < pi - 1e-6) {
      EXPECT_NEAR(view.twist, c.twist, 1e-9) << c.name;
    }
  }
}

// --- The recording's preview window -----------------------------------------------------------

TEST_F(ViewTools, PreviewWindowShowsAndHidesAndKeepsTheFramesItIsGiven) {
  const auto showWindow = viewTool<ShowPreviewWindowFunction>(L"ShowPreviewWindow");
  const auto setFrame = viewTool<SetFrameFunction>(L"SetFrame");
  ASSERT_NE(showWindow, nullptr);
  ASSERT_NE(setFrame, nullptr);
  showWindow(true);
  ASSERT_TRUE(IsWindow(record().previewWindow));
  EXPECT_TRUE(IsWindowVisible(record().previewWindow));
  EXPECT_TRUE(record().previewWindowShown);

  const NyDbObjectId camera = NyDbObjectId::fromParts(1, 0x51);
  const NyDbObjectId target = NyDbObjectId::fromParts(1, 0x52);
  // False tells the caller to go on recording; true would mean that the user has closed the
  // window.
  EXPECT_FALSE(setFrame(frame({0, -5, 0}, {0, 0, 0}), camera, target));
  EXPECT_FALSE(setFrame(frame({1, -5, 0}, {1, 0, 0}), camera, target));
  ASSERT_EQ(record().framesSet.size(), 2u);
  EXPECT_EQ(record().framesSet.back().camera[0], 1.0);
  EXPECT_EQ(record().setFrameCameraCurve, camera);
  EXPECT_EQ(record().setFrameTargetCurve, target);

  // Hidden by the caller, which is a different thing from a close by the user: that one makes
  // SetFrame answer true.
  showWindow(false);
  EXPECT_FALSE(IsWindowVisible(record().previewWindow));
  EXPECT_FALSE(record().previewWindowShown);
}

TEST_F(ViewTools, SetFrameAnswersTrueOnceTheUserClosedTheWindowUntilItIsShownAgain) {
  const auto showWindow = viewTool<ShowPreviewWindowFunction>(L"ShowPreviewWindow");
  const auto setFrame = viewTool<SetFrameFunction>(L"SetFrame");
  showWindow(true);
  EXPECT_FALSE(setFrame(frame({0, -5, 0}, {0, 0, 0}), {}, {}));
  // Goes the user's way of closing, not through ShowPreviewWindow(false), so the module has to
  // remember who closed the window.
  ASSERT_TRUE(Korb::Testkit::closePreviewWindowAsUser());
  EXPECT_TRUE(record().previewWindowClosedByUser);
  EXPECT_FALSE(IsWindowVisible(record().previewWindow));
  EXPECT_TRUE(setFrame(frame({1, -5, 0}, {1, 0, 0}), {}, {}));
  // A second call shows that the answer stays true and is not used up by the first.
  EXPECT_TRUE(setFrame(frame({2, -5, 0}, {2, 0, 0}), {}, {}));
  EXPECT_EQ(record().framesSet.size(), 1u);  // frames after the close are not shown

  showWindow(true);  // the next recording
  EXPECT_FALSE(setFrame(frame({3, -5, 0}, {3, 0, 0}), {}, {}));
  // Showing the window forgets the close but keeps the list: one frame from before it and one from
  // after.
  EXPECT_EQ(record().framesSet.size(), 2u);
}

TEST(ViewToolsModule, UnloadDestroysThePreviewWindow) {
  Korb::Testkit::HostSession host;
  ASSERT_TRUE(host.loadModule(kViewToolsModuleName));
  viewTool<ShowPreviewWindowFunction>(L"ShowPreviewWindow")(true);
  // The handle is copied before the unload, because the record that holds it goes away with the
  // module.
  const HWND window = Korb::Testkit::viewToolsRecord()->previewWindow;
  ASSERT_TRUE(IsWindow(window));
  ASSERT_TRUE(host.unloadModule(kViewToolsModuleName));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Korb::Testkit::viewToolsRecord(), nullptr);
}

// --- The save-as dialog -----------------------------------------------------------------------

struct SaveAsArguments {
  // These go to the dialog by reference: they fill its controls when it opens and receive the
  // user's choices after an accepted OK.
  std::wstring fileName;
  std::wstring frameStyleName = L"Realistic";
  // Resolutions count from 0, so 1 is 320 x 240, while video formats count from 1, so 2 is WMV.
  int resolutionIndex = 1;
  int frameRate = 30;
  int videoFormat = 2;

  // Returns once the dialog has ended. A function that was not found answers false just as a
  // cancelled dialog does, so tests of a cancel also need to see that the dialog was there.
  bool show() {
    const auto dialog = viewTool<ShowSaveAsDialogFunction>(L"ShowSaveAsDialog");
    return dialog != nullptr && dialog(fileName, frameStyleName, resolutionIndex, frameRate, videoFormat);
  }
  // Compares every field, which lets the tests of cancelling show in one check that nothing was
  // changed.
  bool operator==(const SaveAsArguments&) const = default;
};

// Text beyond 511 characters is cut, as the buffer also holds the terminating null. A control
// without text gives an empty string.
std::wstring controlText(const DialogUser& user, int id) {
  wchar_t buffer[512] = {};
  GetWindowTextW(user.control(id), buffer, 512);
  return buffer;
}

// Gives -1, the value of CB_ERR, when no item is selected.
int chosenItem(const DialogUser& user, int id) {
  return static_cast<int>(SendMessageW(user.control(id), CB_GETCURSEL, 0, 0));
}

// The module is loaded by the base fixture. The folder is a real one, because the dialog looks on
// disk for missing folders and existing files.
class SaveAsDialog : public ViewTools {
 protected:
  std::wstring hostFile(const std::string& name) const { return folder_.hostPath(name); }
  Korb::Testkit::TempFolder folder_;
};

TEST_F(SaveAsDialog, ShowsTheGivenChoicesAndOkHandsBackTheUsersOnes) {
  SaveAsArguments arguments{hostFile("walk.wmv")};
  // The texts are gathered while the dialog is open, since its controls are gone by the time
  // show() returns.
  struct Shown {
    std::wstring caption, fileName, style, rate, resolution, format;
  } shown;
  const std::wstring chosenName = hostFile("tour");
  // This only queues the answer; the function runs inside show() and reaches the test's variables
  // by reference, so they have to live until then.
  driver().answerDialog([&](DialogUser& user) {
    wchar_t caption[64] = {};
    GetWindowTextW(user.dialog(), caption, 64);
    shown = {caption,
             controlText(user, Control::kFileName),
             controlText(user, Control::kFrameStyle),
             controlText(user, Control::kFrameRate),
             controlText(user, Control::kResolution),
             controlText(user, Control::kFormat)};
    user.setText(Control::kFileName, chosenName);
    user.choose(Control::kResolution, L"640 x 480");
    user.setText(Control::kFrameRate, L"24");
    user.choose(Control::kFormat, L"MOV");
    user.setText(Control::kFrameStyle, L"Conceptual");
    user.ok();
  });
  ASSERT_TRUE(arguments.show());

  EXPECT_EQ(shown.caption, L"Save As");
  EXPECT_EQ(shown.fileName, hostFile("walk.wmv"));
  EXPECT_EQ(shown.style, L"Realistic");
  EXPECT_EQ(shown.rate, L"30");
  EXPECT_EQ(shown.resolution, L"320 x 240");
  EXPECT_EQ(shown.format, L"WMV");
  // The extension follows the format chosen in the dialog, MOV, and not the .wmv of the name it
  // opened with.
  EXPECT_EQ(arguments.fileName, chosenName + L".mov");
  EXPECT_EQ(arguments.frameStyleName, L"Conceptual");
  EXPECT_EQ(arguments.resolutionIndex, 2);
  EXPECT_EQ(arguments.frameRate, 24);
  EXPECT_EQ(arguments.videoFormat, 4);
  EXPECT_TRUE(driver().messageBoxes().empty());
}

TEST_F(SaveAsDialog, ListsTheFiveSizesAndTheFourFormatsInTheirNumbersOrder) {
  std::vector<std::wstring> sizes, formats;
  driver().answerDialog([&](DialogUser& user) {
    // Picking by position ties the texts to the numbers: position i is resolution i, while format
    // position i belongs to format i + 1, so MOV at position 3 is number 4.
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(user.chooseIndex(Control::kResolution, i));
      sizes.push_back(controlText(user, Control::kResolution));
    }
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(user.chooseIndex(Control::kFormat, i));
      formats.push_back(controlText(user, Control::kFormat));
    }
    user.cancel();
  });
  SaveAsArguments arguments{hostFile("a")};
  EXPECT_FALSE(arguments.show());
  EXPECT_EQ(sizes, (std::vector<std::wstring>{L"160 x 120", L"320 x 240", L"640 x 480", L"800 x 600",
                                              L"1024 x 768"}));
  EXPECT_EQ(formats, (std::vector<std::wstring>{L"AVI", L"WMV", L"MPG", L"MOV"}));
}

TEST_F(SaveAsDialog, CancelLeavesEveryArgumentAsItCame) {
  SaveAsArguments arguments{hostFile("walk.wmv")};
  // A copy from before the dialog, because show() is given the original to write to.
  const SaveAsArguments given = arguments;
  driver().answerDialog({DialogAction::setText(Control::kFileName, hostFile("other")),
                         DialogAction::chooseIndex(Control::kResolution, 4),
                         DialogAction::setText(Control::kFrameRate, L"12"),
                         DialogAction::chooseIndex(Control::kFormat, 0), DialogAction::cancel()});
  EXPECT_FALSE(arguments.show());
  EXPECT_EQ(arguments, given);
}

// typed and saved are names inside the scratch folder; hostFile turns them into host paths.
struct ExtensionCase {
  const char* typed;
  const wchar_t* format;
  int formatNumber;
  const char* saved;
};

TEST_F(SaveAsDialog, ANameWithoutTheFormatsExtensionGetsIt) {
  // Case does not matter when the extension is compared, so walk.AVI stays as typed. Another
  // format's extension counts as part of the name: walk.avi saved as WMV becomes walk.avi.wmv.
  const ExtensionCase cases[] = {
      {"walk", L"AVI", 1, "walk.avi"},           {"walk", L"WMV", 2, "walk.wmv"},
      {"walk", L"MPG", 3, "walk.mpg"},           {"walk", L"MOV", 4, "walk.mov"},
      {"walk.AVI", L"AVI", 1, "walk.AVI"},       {"walk.avi", L"WMV", 2, "walk.avi.wmv"},
      {"my walk.mov", L"MOV", 4, "my walk.mov"},
  };
  for (const ExtensionCase& c : cases) {
    SaveAsArguments arguments{hostFile("start")};
    driver().answerDialog({DialogAction::setText(Control::kFileName, hostFile(c.typed)),
                           DialogAction::choose(Control::kFormat, c.format), DialogAction::ok()});
    ASSERT_TRUE(arguments.show()) << c.typed;
    EXPECT_EQ(arguments.fileName, hostFile(c.saved)) << c.typed;
    EXPECT_EQ(arguments.videoFormat, c.formatNumber) << c.typed;
  }
}

// says is a piece of the expected message, and focusOn is the control that must have the focus
// after the refusal.
struct RefusalCase {
  const char* name;
  std::wstring fileName;
  std::wstring rate;
  const wchar_t* says;
  int focusOn;
};

TEST_F(SaveAsDialog, BadChoicesAreRefusedWithAMessageAndTheDialogStaysOpen) {
  // A folder with a video's name can be neither written nor replaced, so it is refused outright
  // instead of leading to the replace question.
  std::filesystem::create_directory(folder_ / "taken.wmv");
  const std::wstring missingFolder = hostFile("no such folder") + L"\\walk";
  const RefusalCase cases[] = {
      {"empty name", L"", L"30", L"Enter a name for the video file.", Control::kFileName},
      {"blank name", L"   ", L"30", L"Enter a name for the video file.", Control::kFileName},
      {"folder only", hostFile(""), L"30", L"Enter a name for the video file.", Control::kFileName},
      {"missing folder", missingFolder, L"30", L"does not exist.", Control::kFileName},
      {"rate 0", hostFile("walk"), L"0", L"from 1 to 60", Control::kFrameRate},
      {"rate -1", hostFile("walk"), L"-1", L"from 1 to 60", Control::kFrameRate},
      {"a folder of the name", hostFile("taken.wmv"), L"30", L"taken.wmv is a folder.", Control::kFileName},
      {"rate 61", hostFile("walk"), L"61", L"from 1 to 60", Control::kFrameRate},
      {"rate empty", hostFile("walk"), L"", L"from 1 to 60", Control::kFrameRate},
      {"rate 100", hostFile("walk"), L"100", L"from 1 to 60", Control::kFrameRate},
  };
  for (const RefusalCase& c : cases) {
    // Clears the messages of the case before, since exactly one is expected for each case.
    driver().reset();
    SaveAsArguments arguments{hostFile("walk.wmv")};
    const SaveAsArguments given = arguments;
    bool stayedOpen = false;
    HWND focusAfter = nullptr;
    HWND expectedFocus = nullptr;
    driver().answerDialog([&](DialogUser& user) {
      user.setText(Control::kFileName, c.fileName);
      user.setText(Control::kFrameRate, c.rate);
      user.ok();
      // The state and the focus are read right after OK, while the dialog is still up; the cancel
      // below is what lets show() return.
      stayedOpen = user.isOpen();
      focusAfter = GetFocus();
      expectedFocus = user.control(c.focusOn);
      user.cancel();
    });
    EXPECT_FALSE(arguments.show()) << c.name;
    EXPECT_TRUE(stayedOpen) << c.name;
    EXPECT_EQ(focusAfter, expectedFocus) << c.name;
    EXPECT_EQ(arguments, given) << c.name;
    ASSERT_EQ(driver().messageBoxes().size(), 1u) << c.name;
    EXPECT_EQ(driver().messageBoxes()[0].caption, L"Save As") << c.name;
    EXPECT_NE(driver().messageBoxes()[0].text.find(c.says), std::wstring::npos)
        << c.name << ": " << Korb::toUtf8(driver().messageBoxes()[0].text);
    // Only here is the whole text compared: it has to name the missing folder, not the file inside
    // it.
    if (c.fileName == missingFolder) {
      EXPECT_EQ(driver().messageBoxes()[0].text,
                L"The folder \"" + hostFile("no such folder") + L"\" does not exist.");
    }
  }
}

// An existing video (or a link to one) is replaced only after a yes; no keeps the dialog open at the
// name, and Enter presses no.
TEST_F(SaveAsDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  Korb::Testkit::writeTextFile(folder_ / "walk.wmv", "old");
  std::filesystem::create_symlink("walk.wmv", folder_ / "link.wmv");
  // An empty list of answers leaves the question to its default button, which has to be No, so the
  // last case expects the same as an explicit IDNO.
  const struct {
    const char* typed;
    std::vector<int> answers;
    bool taken;
  } cases[] = {
      {"walk", {IDYES}, true}, {"link.wmv", {IDYES}, true}, {"walk", {IDNO}, false}, {"walk", {}, false}};
  for (const auto& c : cases) {
    driver().reset();
    for (const int answer : c.answers) driver().answerMessageBox(answer);
    bool stayedOpen = false;
    HWND focusAfter = nullptr, nameEdit = nullptr;
    driver().answerDialog([&](DialogUser& user) {
      user.setText(Control::kFileName, hostFile(c.typed));
      user.ok();
      stayedOpen = user.isOpen();
      focusAfter = GetFocus();
      nameEdit = user.control(Control::kFileName);
      // After a yes the dialog has already ended by itself, so there is nothing left to cancel.
      if (stayedOpen) user.cancel();
    });
    SaveAsArguments arguments{hostFile("start")};
    EXPECT_EQ(arguments.show(), c.taken) << c.typed;
    EXPECT_EQ(stayedOpen, !c.taken) << c.typed;
    if (!c.taken) {
      EXPECT_EQ(focusAfter, nameEdit) << c.typed;
    }
    ASSERT_EQ(driver().messageBoxes().size(), 1u) << c.typed;
    const auto& question = driver().messageBoxes()[0];
    EXPECT_EQ(question.caption, L"Save As");
    // The question names the file that would be written. For "walk" the WMV extension is added
    // before the check for an existing file, so it asks about walk.wmv.
    EXPECT_EQ(question.text, hostFile(std::string(c.typed).ends_with(".wmv") ? c.typed : "walk.wmv") +
                                 L" already exists.\nDo you want to replace it?");
    // The mask leaves the kind of buttons and drops the bits for the icon and the default button.
    EXPECT_EQ(question.type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(Korb::Testkit::readTextFile(folder_ / "walk.wmv"), "old")
        << "the dialog itself replaces nothing";
  }
  driver().reset();
  driver().answerDialog({DialogAction::setText(Control::kFileName, hostFile("new")), DialogAction::ok()});
  SaveAsArguments fresh{hostFile("start")};
  EXPECT_TRUE(fresh.show());
  EXPECT_TRUE(driver().messageBoxes().empty()) << "a new name is not asked about";
}

TEST_F(SaveAsDialog, AFixedChoiceAfterARefusalIsTaken) {
  SaveAsArguments arguments{hostFile("walk")};
  // Leading zeros are accepted and the number is read as decimal, so "0060" is 60 and still within
  // the limit.
  driver().answerDialog({DialogAction::setText(Control::kFrameRate, L"0060"), DialogAction::ok()});
  ASSERT_TRUE(arguments.show());
  EXPECT_EQ(arguments.frameRate, 60);
  // The second dialog starts from the results of the first. 75 is refused and the dialog stays
  // open, so the remaining two actions go to that same dialog.
  driver().answerDialog({DialogAction::setText(Control::kFrameRate, L"75"), DialogAction::ok(),
                         DialogAction::setText(Control::kFrameRate, L"15"), DialogAction::ok()});
  ASSERT_TRUE(arguments.show());
  EXPECT_EQ(arguments.frameRate, 15);
  // The name already ends in .wmv when the second dialog opens, so the extension is not added
  // twice.
  EXPECT_EQ(arguments.fileName, hostFile("walk.wmv"));  // the first OK gave it its extension
  EXPECT_EQ(driver().messageBoxes().size(), 1u);
}

TEST_F(SaveAsDialog, NumbersOfNoItemChooseNothingAndOkKeepsThem) {
  // Resolutions run from 0 to 4 and formats from 1 to 4, so 9 and 7 match no item. OK must not
  // write the empty selection of -1 back over them.
  SaveAsArguments arguments{hostFile("walk"), L"", 9, 30, 7};
  int resolutionShown = 0, formatShown = 0;
  driver().answerDialog([&](DialogUser& user) {
    resolutionShown = chosenItem(user, Control::kResolution);
    formatShown = chosenItem(user, Control::kFormat);
    user.ok();
  });
  ASSERT_TRUE(arguments.show());
  EXPECT_EQ(resolutionShown, -1);
  EXPECT_EQ(formatShown, -1);
  EXPECT_EQ(arguments.resolutionIndex, 9);
  EXPECT_EQ(arguments.videoFormat, 7);
  EXPECT_EQ(arguments.fileName, hostFile("walk"));  // no format, no extension to add
}

TEST_F(SaveAsDialog, AScriptSetsTheNameSizeRateAndFormatAndPressesOk) {
  const std::wstring name = hostFile("scripted walk");
  // The lines are taken in order. Rate 0 makes the first OK fail, "@msgbox OK" answers the message
  // that follows, and the lines after it correct the rate, pick MPG and press OK again.
  Korb::Testkit::type({L"@dialog 1101 text " + name, L"@dialog 1103 choose 800 x 600", L"@dialog 1104 text 0",
                       L"@dialog ok", L"@msgbox OK", L"@dialog 1104 text 12", L"@dialog 1105 choose MPG",
                       L"@dialog ok"});
  SaveAsArguments arguments{hostFile("walk.wmv")};
  ASSERT_TRUE(arguments.show());
  EXPECT_EQ(arguments.fileName, name + L".mpg");
  EXPECT_EQ(arguments.resolutionIndex, 3);
  EXPECT_EQ(arguments.frameRate, 12);
  EXPECT_EQ(arguments.videoFormat, 3);
  // A line left over would mean that the dialog ended before the script did.
  EXPECT_TRUE(Korb::Testkit::everyLineTaken());
  ASSERT_EQ(driver().messageBoxes().size(), 1u);
  // False shows that the script's own line answered the message, not the default button.
  EXPECT_FALSE(driver().messageBoxes()[0].tookDefault);
  // OK was pressed twice, yet just one dialog is recorded: the refusal kept it open instead of
  // opening a new one.
  ASSERT_EQ(driver().dialogs().size(), 1u);
  EXPECT_EQ(driver().dialogs()[0].title, L"Save As");
  EXPECT_FALSE(driver().dialogs()[0].tookDefault);
}

}  // namespace
