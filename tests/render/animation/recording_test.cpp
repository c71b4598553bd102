// Recording an animation to a video through the OK button: the save-as dialog of the view tools,
// the generator's settings, the progress dialog, a cancel, a refused frame, a generator that cannot
// be had, and the picture in the file.
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "host/testkit/failures.h"
#include "host/testkit/host_clock_control.h"
#include "host/testkit/program_run.h"
#include "host/testkit/render_engine_switch.h"
#include "host/testkit/scripted_renderer.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/view_tools_record.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/scene/background.h"
#include "render/animation/animation_settings.h"
#include "render/animation/create_video_dlg.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;
using Korb::Testkit::DialogAction;

constexpr int kSaveAsFileName = 1101;
constexpr int kSaveAsResolution = 1103;
constexpr int kSaveAsFrameRate = 1104;
constexpr int kSaveAsFormat = 1105;

// Stands between the dialog and its real generator: writes down what it is told, and refuses a frame
// or presses the progress dialog's Cancel when a test asks.
class SpyGenerator final : public CVideoGenerator {
 public:
  struct Log {
    std::vector<std::wstring> calls;
    int deletes = 0;
    int framesAccepted = 0;
    bool abandoned = false;
    HWND progressWindow = nullptr;
    std::function<void()> onFrame;  // told before each frame is taken
  };

  SpyGenerator(CVideoGenerator* real, Log& log) : real_(real), log_(log) {}
  ~SpyGenerator() = default;

  int refuseFrame = -1;  // 1-based frame to refuse
  int cancelAtFrame = -1;

  void Delete(int flag) override {
    ++log_.deletes;
    log_.calls.push_back(L"Delete");
    real_->Delete(flag);
    delete this;
  }
  int AddFrame(HBITMAP bitmap) override {
    ++frames_;
    if (log_.onFrame) {
      log_.onFrame();
    }
    if (CMotionPathDlg* dialog = openMotionPathDialog();
        dialog != nullptr && dialog->m_recording.progressDialog) {
      log_.progressWindow = dialog->m_recording.progressDialog->m_hWnd;
      if (frames_ == cancelAtFrame) {
        PostMessageW(log_.progressWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
    }
    if (frames_ == refuseFrame) {
      return kVideoFrameRefused;
    }
    const int answer = real_->AddFrame(bitmap);
    if (answer == kVideoFrameAccepted) {
      ++log_.framesAccepted;
    }
    return answer;
  }
  bool SetFormat(int format) override {
    log_.calls.push_back(L"SetFormat " + std::to_wstring(format));
    return real_->SetFormat(format);
  }
  void SetFrameRate(int rate) override {
    log_.calls.push_back(L"SetFrameRate " + std::to_wstring(rate));
    real_->SetFrameRate(rate);
  }
  void SetFrameCount(int frames) override {
    log_.calls.push_back(L"SetFrameCount " + std::to_wstring(frames));
    real_->SetFrameCount(frames);
  }
  void SetFrameSize(int width, int height) override {
    log_.calls.push_back(L"SetFrameSize " + std::to_wstring(width) + L"x" + std::to_wstring(height));
    real_->SetFrameSize(width, height);
  }
  void SetFileName(std::wstring fileName) override {
    log_.calls.push_back(L"SetFileName");
    real_->SetFileName(std::move(fileName));
  }
  void AbandonRecording() override {
    log_.abandoned = true;
    log_.calls.push_back(L"AbandonRecording");
    real_->AbandonRecording();
  }
  bool FinishRecording() override {
    log_.calls.push_back(L"FinishRecording");
    return real_->FinishRecording();
  }
  std::wstring FailureReason() const override { return real_->FailureReason(); }

 private:
  CVideoGenerator* real_;
  Log& log_;
  int frames_ = 0;
};

// Puts a spy in front of the open dialog's generator.
SpyGenerator& spyOnGenerator(SpyGenerator::Log& log) {
  CMotionPathDlg& dialog = *openMotionPathDialog();
  auto* spy = new SpyGenerator(dialog.m_video.generator.release(), log);
  dialog.m_video.generator.reset(spy);
  return *spy;
}

using VideoFacts = Korb::Testkit::VideoProbe;

int getUcsIcon() {
  NyVariableValue value;
  nyedGetVarValue(L"UCSICON", value);
  const short* ucsIcon = std::get_if<short>(&value);
  return ucsIcon != nullptr ? *ucsIcon : -1;
}

VideoFacts probe(const std::filesystem::path& video) {
  return Korb::Testkit::probeVideo(video);
}

// The colour of the first frame's pixel at (x, y), y from the top, as ffmpeg decodes it.
std::array<int, 3> pixelOfFirstFrame(const std::filesystem::path& video, int x, int y) {
  const int width = probe(video).width;
  const std::vector<std::uint8_t> rgb = Korb::Testkit::firstFrameRgb(video);
  const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
  if (width <= 0 || rgb.size() < at + 3) {
    return {-1, -1, -1};
  }
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

class Recording : public AniPath {
 protected:
  Recording() {
    street_ = addCurvePath(L"Street", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
    addPointPath(L"Tower", {5, 5, 0});
  }

  void linkStreetToTower(DialogUser& user, int frames) {
    user.choose(IDC_CAMERA_LINK, L"Street");
    user.press(IDC_TARGET_ON_POINT);
    user.setText(IDC_FRAMES, std::to_wstring(frames));
  }

  // The answer of the next save-as dialog: the file, and then OK.
  void answerSaveAs(const std::wstring& fileName, std::vector<DialogAction> more = {}) {
    std::vector<DialogAction> actions{DialogAction::setText(kSaveAsFileName, fileName)};
    actions.insert(actions.end(), more.begin(), more.end());
    actions.push_back(DialogAction::ok());
    UiDriver::instance().answerDialog(std::move(actions));
  }

  std::filesystem::path video(const std::string& name) const { return folder_ / name; }
  std::wstring hostVideo(const std::string& name) const { return folder_.hostPath(name); }

  // The active viewport over a gradient: red at the top, blue at the bottom.
  void giveViewportAGradient() {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(nygsViewportId(2), NyDb::kForWrite);
    ASSERT_TRUE(viewport);
    auto* gradient = new NyDbGradientBackground();
    gradient->setColorTop({255, 0, 0});
    gradient->setColorMiddle({128, 0, 128});
    gradient->setColorBottom({0, 0, 255});
    NyDbObjectId id;
    ASSERT_EQ(database()->addNyDbObject(id, gradient), Korb::eOk);
    gradient->setOwnerId(viewport->objectId());
    gradient->close();
    ASSERT_EQ(viewport->setBackground(id), Korb::eOk);
  }

  std::vector<std::wstring> messages() const {
    std::vector<std::wstring> texts;
    for (const auto& box : UiDriver::instance().messageBoxes()) {
      texts.push_back(box.text);
    }
    return texts;
  }

  Korb::Testkit::TempFolder folder_;
  NyDbObjectId street_;
};

TEST_F(Recording, TheDefaultRecordingIs320By240Wmv30FramesASecond) {
  nyedSetVarValue(L"UCSICON", NyVariableValue(short{3}));
  SpyGenerator::Log log;
  std::vector<bool> streetHidden;
  std::vector<std::wstring> frameTexts;
  log.onFrame = [&] {
    NyDbObjectPointer<NyDbCurvePath> street(street_, NyDb::kForRead);
    NyDbObjectPointer<NyDbEntity> line(street->entityId(), NyDb::kForRead);
    streetHidden.push_back(line->visibility() == NyDb::kInvisible);
    wchar_t shown[128] = {};
    GetDlgItemTextW(openMotionPathDialog()->m_recording.progressDialog->m_hWnd, 6042, shown, 128);
    frameTexts.push_back(shown);
  };
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 6);
    spyOnGenerator(log);
    answerSaveAs(hostVideo("walk"));
    user.ok();
  });
  runAniPath();
  EXPECT_EQ(UiDriver::instance().dialogs().front().answer, IDOK);
  const std::vector<std::wstring> settings(log.calls.begin(), log.calls.begin() + 5);
  EXPECT_EQ(settings, (std::vector<std::wstring>{L"SetFrameRate 30", L"SetFrameCount 6", L"SetFormat 2",
                                                 L"SetFrameSize 320x240", L"SetFileName"}));
  EXPECT_EQ(log.deletes, 1);
  EXPECT_FALSE(log.abandoned);
  EXPECT_EQ(log.framesAccepted, 6);
  EXPECT_TRUE(messages().empty());
  const VideoFacts facts = probe(video("walk.wmv"));
  EXPECT_EQ(facts.width, 320);
  EXPECT_EQ(facts.height, 240);
  EXPECT_EQ(facts.frames, 6);
  EXPECT_NEAR(facts.framesPerSecond(), 30, 0.5);
  // The frames are made with the UCS icon off; a finished recording puts the user's setting back.
  NyVariableValue ucsIcon;
  nyedGetVarValue(L"UCSICON", ucsIcon);
  EXPECT_EQ(std::get<short>(ucsIcon), 3);
  // The preview window was shown the frames and hidden at the end.
  const auto* shown = Korb::Testkit::viewToolsRecord();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->framesSet.size(), 6u);
  EXPECT_FALSE(shown->previewWindowShown);
  EXPECT_FALSE(IsWindow(log.progressWindow));
  // The path's curve is hidden while a frame is drawn, and shown again afterwards.
  EXPECT_EQ(streetHidden, std::vector<bool>(6, true));
  NyDbObjectPointer<NyDbCurvePath> street(street_, NyDb::kForRead);
  NyDbObjectPointer<NyDbEntity> line(street->entityId(), NyDb::kForRead);
  EXPECT_EQ(line->visibility(), NyDb::kVisible);
  // The progress dialog shows the frame last recorded.
  ASSERT_EQ(frameTexts.size(), 6u);
  EXPECT_EQ(frameTexts[3], Korb::formatText(string(IDS_RECORDING_FRAME).c_str(), 3, 6));
}

// With every frame taking two seconds of the host's clock, the time left is what the frames still to
// come will take, in its minutes-and-seconds form.
TEST_F(Recording, TheTimeLeftFollowsTheTimeTheFramesTook) {
  Korb::Testkit::FrozenHostClock clock;
  SpyGenerator::Log log;
  std::vector<std::wstring> timeTexts;
  log.onFrame = [&] {
    CMotionPathDlg* dialog = openMotionPathDialog();
    if (dialog != nullptr && dialog->m_recording.progressDialog != nullptr) {
      timeTexts.push_back(dialog->m_recording.progressDialog->m_timeText.str());
    }
    clock.advance(std::chrono::seconds(2));
  };
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 40);
    spyOnGenerator(log);
    answerSaveAs(hostVideo("walk.wmv"));
    user.ok();
  });
  runAniPath();
  // The text seen at frame k + 1 is the one written after frame k.
  ASSERT_EQ(timeTexts.size(), 40u);
  const std::wstring left = string(IDS_TIME_LEFT_SUFFIX);
  EXPECT_EQ(timeTexts[1], L"1 minute 18 seconds" + left);
  EXPECT_EQ(timeTexts[10], L"1 minute 0 seconds" + left);
  EXPECT_EQ(timeTexts[11], L"58 seconds" + left);
  EXPECT_EQ(timeTexts[39], L"2 seconds" + left);
}

TEST_F(Recording, ACancelInTheProgressDialogLeavesNoFileAndNoMessage) {
  SpyGenerator::Log log;
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 8);
    spyOnGenerator(log).cancelAtFrame = 3;
    answerSaveAs(hostVideo("walk.avi"), {DialogAction::choose(kSaveAsFormat, L"AVI")});
    user.ok();
  });
  runAniPath();
  EXPECT_EQ(log.framesAccepted, 3);
  EXPECT_TRUE(log.abandoned);
  EXPECT_EQ(log.deletes, 1);
  EXPECT_EQ(log.calls.back(), L"Delete");
  EXPECT_FALSE(std::filesystem::exists(video("walk.avi")));
  EXPECT_TRUE(messages().empty());
  ASSERT_NE(log.progressWindow, nullptr);
  EXPECT_FALSE(IsWindow(log.progressWindow));
}

// The UCS icon is off while the frames are made and as the user had it after the recording, however
// the recording ends.
TEST_F(Recording, TheUcsIconIsPutBackOnEveryEnd) {
  enum class End { kCompleted, kCancelled, kRefusedFrame };
  const struct {
    const char* name;
    End end;
  } ends[] = {
      {"completed", End::kCompleted}, {"cancelled", End::kCancelled}, {"refused", End::kRefusedFrame}};
  for (const auto& e : ends) {
    for (short before : {short{0}, short{1}, short{2}, short{3}}) {
      SCOPED_TRACE(testing::Message() << e.name << " " << before);
      UiDriver::instance().reset();
      nyedSetVarValue(L"UCSICON", NyVariableValue(before));
      SpyGenerator::Log log;
      std::vector<int> duringFrames;
      log.onFrame = [&] { duringFrames.push_back(getUcsIcon()); };
      answer([&](DialogUser& user) {
        linkStreetToTower(user, 4);
        SpyGenerator& spy = spyOnGenerator(log);
        if (e.end == End::kCancelled) spy.cancelAtFrame = 2;
        if (e.end == End::kRefusedFrame) spy.refuseFrame = 2;
        // A name of its own each time: the Save As dialog would ask before replacing the last one.
        answerSaveAs(hostVideo(std::string("icon-") + e.name + std::to_string(before) + ".avi"),
                     {DialogAction::choose(kSaveAsFormat, L"AVI")});
        user.ok();
      });
      runAniPath();
      ASSERT_FALSE(duringFrames.empty());
      const int off = (before & 1) != 0 ? 0 : before;
      EXPECT_EQ(duringFrames.front(), off);
      EXPECT_EQ(getUcsIcon(), before);
    }
  }
}

TEST_F(Recording, ARefusedFrameStopsWithAMessageAndNoFile) {
  SpyGenerator::Log log;
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 8);
    spyOnGenerator(log).refuseFrame = 4;
    answerSaveAs(hostVideo("walk.mpg"), {DialogAction::choose(kSaveAsFormat, L"MPG")});
    user.ok();
  });
  runAniPath();
  EXPECT_EQ(log.framesAccepted, 3);
  EXPECT_TRUE(log.abandoned);
  EXPECT_EQ(log.deletes, 1);
  EXPECT_FALSE(std::filesystem::exists(video("walk.mpg")));
  EXPECT_EQ(messages(), std::vector<std::wstring>{string(IDS_RECORDING_FAILED)});
  EXPECT_FALSE(IsWindow(log.progressWindow));
}

// A recording that fails tells the user why in its message box, not only on standard error, and
// leaves no file under the name.
TEST_F(Recording, AFailedRecordingSaysWhyInItsMessage) {
  const std::string tooLong(300, 'n');
  const struct {
    const char* name;
    std::wstring file;
    const wchar_t* failure;  // a failure switch of the generator, or null
    std::wstring said;       // part of the message
    const char* absent;      // a file that must not be there afterwards
  } cases[] = {
      {"disk full at a frame", hostVideo("full.avi"), L"videoDiskFull:frame", L"the disk is full",
       "full.avi"},
      {"disk full at the end", hostVideo("end.avi"), L"videoDiskFull:finish", L"the disk is full", "end.avi"},
      {"a name too long", hostVideo(tooLong + ".avi"), nullptr, L"File name too long", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiDriver::instance().reset();
    if (c.failure != nullptr) Korb::Testkit::failOperation(c.failure);
    answer([&](DialogUser& user) {
      linkStreetToTower(user, 4);
      answerSaveAs(c.file, {DialogAction::choose(kSaveAsFormat, L"AVI")});
      user.ok();
    });
    runAniPath();
    Korb::Testkit::clearFailures();
    const std::vector<std::wstring> said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(c.said), std::wstring::npos) << Korb::toUtf8(said[0]);
    EXPECT_NE(said[0].find(L"No video file was written"), std::wstring::npos);
    if (c.absent != nullptr) {
      EXPECT_FALSE(std::filesystem::exists(video(c.absent)));
    }
  }
}

// Nothing to record: a camera path of zero length gives no frame; the user is told so, and the
// dialog's settings are kept.
TEST_F(Recording, ARecordingWithoutAFrameSaysThereIsNothingToRecord) {
  addCurvePath(L"Stub", addEntity(new NyDbLine({3, 3, 0}, {3, 3, 0})));
  answer([&](DialogUser& user) {
    user.choose(IDC_CAMERA_LINK, L"Stub");
    user.press(IDC_TARGET_ON_POINT);
    user.setText(IDC_FRAMES, L"7");
    answerSaveAs(hostVideo("none.avi"), {DialogAction::choose(kSaveAsFormat, L"AVI")});
    user.ok();
  });
  runAniPath();
  EXPECT_EQ(messages(), std::vector<std::wstring>{string(IDS_NOTHING_TO_RECORD)});
  EXPECT_FALSE(std::filesystem::exists(video("none.avi")));
  EXPECT_EQ(findDocData().framesText, L"7");
  EXPECT_EQ(findDocData().cameraText, L"Stub");
}

TEST_F(Recording, AnExistingFileOfTheNameOutlivesAFailedRecording) {
  Korb::Testkit::writeTextFile(video("walk.wmv"), "the video of yesterday");
  SpyGenerator::Log log;
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 4);
    spyOnGenerator(log).refuseFrame = 2;
    answerSaveAs(hostVideo("walk.wmv"));
    user.ok();
  });
  runAniPath();
  EXPECT_EQ(Korb::Testkit::readTextFile(video("walk.wmv")), "the video of yesterday");
}

TEST_F(Recording, TheSaveAsChoicesGoIntoTheDialogAndTheVideo) {
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 30);
    answerSaveAs(hostVideo("walk"), {DialogAction::choose(kSaveAsResolution, L"160 x 120"),
                                     DialogAction::setText(kSaveAsFrameRate, L"12"),
                                     DialogAction::choose(kSaveAsFormat, L"AVI")});
    user.ok();
  });
  runAniPath();
  // 12 frames a second for the dialog's 1 second.
  const VideoFacts facts = probe(video("walk.avi"));
  EXPECT_EQ(facts.width, 160);
  EXPECT_EQ(facts.height, 120);
  EXPECT_EQ(facts.frames, 12);
  EXPECT_NEAR(facts.framesPerSecond(), 12, 0.2);
  EXPECT_EQ(findDocData().resolutionItem, 0);
  EXPECT_EQ(findDocData().frameRateText, L"12");
}

// The frames typed are the frames recorded and kept, whether or not their length has a two-decimal
// text; a rate changed in the Save As dialog keeps the video's length.
TEST_F(Recording, TheTypedFramesAreRecordedAndKept) {
  const struct {
    int frames;
    const wchar_t* rate;  // typed in the Save As dialog; null keeps it
    int recorded;
    const wchar_t* durationText;
  } cases[] = {{101, nullptr, 101, L" 3.37"}, {2, nullptr, 2, L" 0.07"}, {44, nullptr, 44, L" 1.47"},
               {101, L"30", 101, L" 3.37"},   {30, L"12", 12, L" 1.00"}, {45, L"20", 30, L" 1.50"}};
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, rate "
                                    << (c.rate ? Korb::toUtf8(c.rate) : "kept"));
    // A name of its own each time: the Save As dialog would ask before replacing the last one.
    const std::string file = "typed" + std::to_string(++run) + ".avi";
    UiDriver::instance().reset();
    SpyGenerator::Log log;
    answer([&](DialogUser& user) {
      // The rate of the run before is remembered; each case starts from 30.
      user.setText(IDC_FRAME_RATE, L"30");
      linkStreetToTower(user, c.frames);
      spyOnGenerator(log);
      std::vector<DialogAction> more{DialogAction::choose(kSaveAsFormat, L"AVI")};
      if (c.rate != nullptr) more.push_back(DialogAction::setText(kSaveAsFrameRate, c.rate));
      answerSaveAs(hostVideo(file), more);
      user.ok();
    });
    runAniPath();
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), L"SetFrameCount " + std::to_wstring(c.recorded)),
              1);
    EXPECT_EQ(log.framesAccepted, c.recorded);
    EXPECT_EQ(findDocData().framesText, std::to_wstring(c.recorded));
    EXPECT_EQ(findDocData().durationText, c.durationText);
    EXPECT_EQ(probe(video(file)).frames, c.recorded);
  }
}

TEST_F(Recording, ACancelledSaveAsBringsTheDialogBack) {
  bool openAfter = false;
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 4);
    UiDriver::instance().answerDialog(std::vector{DialogAction::cancel()});
    user.ok();
    openAfter = user.isOpen();
    user.cancel();
  });
  runAniPath();
  EXPECT_TRUE(openAfter);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(Recording, WithoutTheViewToolsOkSaysSoAndTheDialogStays) {
  Korb::Testkit::failOperation(L"loadModule:NyVMTools.oxm");
  bool openAfter = false;
  answer([&](DialogUser& user) {
    linkStreetToTower(user, 4);
    user.ok();
    openAfter = user.isOpen();
    user.cancel();
  });
  runAniPath();
  Korb::Testkit::clearFailures();
  EXPECT_TRUE(openAfter);
  EXPECT_EQ(messages(), std::vector<std::wstring>{string(IDS_NO_VIEW_TOOLS)});
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// The generator's library cannot be had: the dialog opens without formats and records nothing.
TEST_F(Recording, WithoutTheGeneratorTheDialogOpensAndRecordsNothing) {
  for (const wchar_t* failure :
       {L"LoadLibrary:NyAnimationVideo.dll", L"GetProcAddress:InitializeCVideoGenerator"}) {
    SCOPED_TRACE(testing::Message() << Korb::toUtf8(failure));
    Korb::Testkit::failOperation(failure);
    UiDriver::instance().reset();
    bool noGenerator = false;
    std::vector<std::wstring> formats{L"<unread>"};
    answer([&](DialogUser& user) {
      noGenerator = openMotionPathDialog()->m_video.generator == nullptr;
      formats = items(user, IDC_VIDEO_FORMAT);
      user.ok();
      user.cancel();
    });
    runAniPath();
    Korb::Testkit::clearFailures();
    EXPECT_TRUE(noGenerator);
    EXPECT_TRUE(formats.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  }
}

// The video's first frame read back: the gradient's red at the top whatever the format and the kind
// of frame.
TEST_F(Recording, TheVideoIsUprightForRenderedAndShadedFrames) {
  giveViewportAGradient();
  auto renderer = std::make_shared<Korb::Testkit::ScriptedRenderer>();
  using Korb::Render::Bgra;
  using Korb::Render::PixelRect;
  renderer->status(kRenderRunning)
      .tile(PixelRect{0, 60, 159, 119}, Bgra{0, 0, 255, 255})
      .tile(PixelRect{0, 0, 159, 59}, Bgra{255, 0, 0, 255})
      .status(kRenderFinished);
  struct Case {
    const char* name;
    const wchar_t* format;
    bool rendered;
  } cases[] = {{"shaded.mov", L"MOV", false},
               {"rendered.mov", L"MOV", true},
               {"shaded.avi", L"AVI", false},
               {"rendered.wmv", L"WMV", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Korb::Testkit::RenderEngineSwitch> engine;
    if (c.rendered) {
      engine = std::make_unique<Korb::Testkit::RenderEngineSwitch>(renderer);
    }
    answer([&](DialogUser& user) {
      linkStreetToTower(user, 2);
      user.chooseIndex(IDC_FRAME_STYLE, c.rendered ? 1 : 0);
      answerSaveAs(hostVideo(c.name), {DialogAction::choose(kSaveAsResolution, L"160 x 120"),
                                       DialogAction::choose(kSaveAsFormat, c.format)});
      user.ok();
    });
    runAniPath();
    ASSERT_TRUE(std::filesystem::exists(video(c.name)));
    const auto top = pixelOfFirstFrame(video(c.name), 80, 4);
    const auto bottom = pixelOfFirstFrame(video(c.name), 80, 114);
    EXPECT_GT(top[0], 150) << top[0] << "," << top[1] << "," << top[2];
    EXPECT_LT(top[2], 100);
    EXPECT_GT(bottom[2], 150) << bottom[0] << "," << bottom[1] << "," << bottom[2];
    EXPECT_LT(bottom[0], 100);
  }
}

}  // namespace
