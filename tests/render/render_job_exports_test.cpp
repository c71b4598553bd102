// The render-job interface other host modules use after a render: the job's settings and view, its
// image saved again under an option string or a given image saved, render again, delete, and the
// render data reactors; every function with a document that never rendered, null arguments and jobs
// that do not exist.
#include "render/render_job_exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "core/resource_string.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/failures.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/test_images.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/status.h"
#include "hostapi/win/text.h"
#include "render/render_image_strings.h"
#include "render/render_strings.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;

// Calls the render job functions on jobs made by running RENDER with a scripted renderer, then
// compares the status codes, the job's own state and the image files written to a temporary
// folder. A typical render is scripted in SetUp(), renderOnce() makes a job from it, and the job's
// id goes to the function under test. Tests that need a failing, paused or stopped render switch
// in a renderer of their own after the first job is made or before the command runs. A null
// document stands for the current one.
const NyGsRenderStatistics kStatistics = statistics(12, 3, 4, 1.5f);

class RenderJobExportsTest : public RenderRoadTest {
 protected:
  // A finished window render of 64 x 48; saved under the name when one is given.
  RenderJob* renderOnce(const std::string& savedAs = {}) {
    // An empty name turns saving off, and the job then gets a temporary file name of its own.
    const bool save = !savedAs.empty();
    setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, save,
                    save ? folder.hostPath(savedAs) : L"");
    // The command returns only when the render has ended, so the job looked up next is a finished
    // one.
    host.run(L"RENDER");
    return lastJob();
  }
  // Places the name in the temporary folder and passes the fixture's document. When an image is
  // given, that image is saved and the id need not belong to a job.
  int save(const std::wstring& options, const std::string& name, int jobId, Rivo::Image* image = nullptr) {
    return saveRenderJobImage(folder.hostPath(name), options, jobId, document(), image);
  }
  bool written(const std::string& name) const { return std::filesystem::exists(folder / name); }
  // Counts the not-saved message in everything printed so far, searching again from just past the
  // start of each hit. A test can so tell one message from two.
  int notSavedMessages() const {
    const std::wstring all = transcript();
    const std::wstring message = resourceString(kStrImageNotSaved);
    int n = 0;
    for (std::size_t at = all.find(message); at != std::wstring::npos; at = all.find(message, at + 1)) ++n;
    return n;
  }
  // A file that cannot be read is recorded as a failure, but the test goes on with the image as it
  // is: gtest's fatal assertions cannot be used in a function that returns a value.
  Korb::Testkit::ReadImage read(const std::string& name) const {
    Korb::Testkit::ReadImage image;
    std::string error;
    EXPECT_TRUE(Korb::Testkit::readImageFile(folder / name, image, error)) << error;
    return image;
  }

  void SetUp() override {
    // The base fixture has to be set up first, because the next line already uses its renderer.
    RenderRoadTest::SetUp();
    // The corners are inclusive: columns 0 to 63 and rows 0 to 47 are the 64 x 48 pixels
    // renderOnce() asks for, delivered as a single tile.
    renderer->typicalRender({Korb::Render::PixelRect{0, 0, 63, 47}}, kStatistics);
  }

  Korb::Testkit::TempFolder folder;
};

// Nothing is made for a document that never rendered.
TEST_F(RenderJobExportsTest, ADocumentWithoutRenderContextAnswers374) {
  NyApDocument* other = nyDocManagerPtr()->newDocument();
  // A new document becomes the current one. Making the fixture's document current again means that
  // the other is reached only through the argument.
  nyDocManagerPtr()->setCurDocument(document());
  RecordingDataReactor reactor;
  NyDbRenderGlobal global;
  NyDbGlarionRenderSettings settings;
  int viewport = 0;
  NyString name;
  EXPECT_EQ(getRenderJobSettings(&global, &settings, 0, other), Korb::eNotApplicable);
  EXPECT_EQ(getRenderJobViewInfo(&viewport, &name, 0, other), Korb::eNotApplicable);
  EXPECT_EQ(saveRenderJobImage(L"a.png", L"PNG_Bit32", 0, other, nullptr), Korb::eNotApplicable);
  EXPECT_EQ(rerender(0, other), Korb::eNotApplicable);
  EXPECT_EQ(deleteRenderJob(0, other), Korb::eNotApplicable);
  // The reactor is null as well, yet the answer is not eNullPtr: the document's missing context is
  // reported ahead of the null argument.
  EXPECT_EQ(registerRenderDataReactor(nullptr, other), Korb::eNotApplicable);
  EXPECT_EQ(unregisterRenderDataReactor(&reactor, other), Korb::eNotApplicable);
  // Comes last, because a null here shows that none of the calls above made a context.
  EXPECT_EQ(getDocRenderContext(getRenderService(), other, false), nullptr);
}

TEST_F(RenderJobExportsTest, NullArgumentsAnswer506) {
  // The id belongs to an existing job, so the null argument alone can be the cause of each answer.
  const int id = renderOnce()->id();
  NyDbRenderGlobal global;
  NyDbGlarionRenderSettings settings;
  int viewport = 0;
  NyString name;
  EXPECT_EQ(getRenderJobSettings(nullptr, &settings, id, nullptr), Korb::eNullPtr);
  EXPECT_EQ(getRenderJobSettings(&global, nullptr, id, nullptr), Korb::eNullPtr);
  EXPECT_EQ(getRenderJobViewInfo(nullptr, &name, id, nullptr), Korb::eNullPtr);
  EXPECT_EQ(getRenderJobViewInfo(&viewport, nullptr, id, nullptr), Korb::eNullPtr);
  EXPECT_EQ(getViewportImage(nullptr), Korb::eNullPtr);
  EXPECT_EQ(registerRenderDataReactor(nullptr, nullptr), Korb::eNullPtr);
  EXPECT_EQ(unregisterRenderDataReactor(nullptr, nullptr), Korb::eNullPtr);
}

TEST_F(RenderJobExportsTest, AnUnknownJobIsNotFound) {
  const int unknown = renderOnce()->id() + 100;
  NyDbRenderGlobal global;
  NyDbGlarionRenderSettings settings;
  // Values to recognize: a failed call must leave both outputs as they were.
  int viewport = -5;
  NyString name = L"kept";
  // The functions do not report an unknown id alike: reading the settings and saving answer
  // eKeyNotFound, while the view, deleting and rendering again answer eInvalidInput.
  EXPECT_EQ(getRenderJobSettings(&global, &settings, unknown, nullptr), Korb::eKeyNotFound);
  EXPECT_EQ(getRenderJobViewInfo(&viewport, &name, unknown, nullptr), Korb::eInvalidInput);
  EXPECT_EQ(viewport, -5);
  EXPECT_EQ(name, L"kept");
  EXPECT_EQ(save(L"PNG_Bit32", "a.png", unknown), Korb::eKeyNotFound);
  // CLEAR answers eOk even when the job does not exist, and still writes no file.
  EXPECT_EQ(save(L"CLEAR", "a.png", unknown), Korb::eOk);
  EXPECT_EQ(deleteRenderJob(unknown, nullptr), Korb::eInvalidInput);
  EXPECT_EQ(rerender(unknown, nullptr), Korb::eInvalidInput);
  EXPECT_EQ(context()->jobs().size(), 1u);
  EXPECT_FALSE(written("a.png"));
}

TEST_F(RenderJobExportsTest, ASavedJobGivesCopiesOfItsSettingsAndItsView) {
  RenderJob* job = renderOnce("saved.png");
  ASSERT_TRUE(written("saved.png"));
  NyDbRenderGlobal global;
  NyDbGlarionRenderSettings settings;
  ASSERT_EQ(getRenderJobSettings(&global, &settings, job->id(), document()), Korb::eOk);
  EXPECT_EQ(global.width(), 64);
  EXPECT_TRUE(global.saveEnabled());
  EXPECT_EQ(global.saveFileName(), folder.hostPath("saved.png"));
  EXPECT_EQ(settings.name(), job->settings().name());
  // Copies: changing them leaves the job's own settings as they were.
  global.setDimensions(10, 10);
  EXPECT_EQ(job->renderGlobal().width(), 64);
  int viewport = 0;
  NyString name;
  ASSERT_EQ(getRenderJobViewInfo(&viewport, &name, job->id(), nullptr), Korb::eOk);
  EXPECT_EQ(viewport, 2);
  EXPECT_EQ(name, resourceString(kStrCurrentViewName));
}

TEST_F(RenderJobExportsTest, AnUnsavedJobIsSavedUnderTheGivenNameWhichItKeeps) {
  RenderJob* job = renderOnce();
  // Has to be read before the first save, which replaces it; the last part of the test compares
  // with it after CLEAR.
  const std::wstring temporary = job->renderGlobal().saveFileName();
  EXPECT_NE(temporary.find(L"-Temp"), std::wstring::npos);
  ASSERT_EQ(save(L"PNG_Bit32_DPI-300", "again.png", job->id()), Korb::eOk);
  EXPECT_EQ(read("again.png").width, 64);
  EXPECT_EQ(job->renderGlobal().saveFileName(), folder.hostPath("again.png"));
  // With SaveOnly the name is used once and not kept.
  ASSERT_EQ(save(L"PNG_Bit32_SaveOnly", "once.png", job->id()), Korb::eOk);
  EXPECT_TRUE(written("once.png"));
  EXPECT_EQ(job->renderGlobal().saveFileName(), folder.hostPath("again.png"));
  // CLEAR gives the temporary name back and saves nothing.
  ASSERT_EQ(save(L"CLEAR", "cleared.png", job->id()), Korb::eOk);
  EXPECT_EQ(job->renderGlobal().saveFileName(), temporary);
  EXPECT_FALSE(written("cleared.png"));
}

TEST_F(RenderJobExportsTest, AJobWithoutImageIsNotSaved) {
  // An image too large to allocate: the job stays, without an image.
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 40000, 40000);
  host.run(L"RENDER");
  ASSERT_EQ(context()->jobs().size(), 1u);
  ASSERT_EQ(lastJob()->image(), nullptr);
  // The job is known this time, but a missing image gets the same status as a missing job.
  EXPECT_EQ(save(L"PNG_Bit32", "none.png", lastJob()->id()), Korb::eKeyNotFound);
  EXPECT_FALSE(written("none.png"));
}

// The option string, saving the job's image: what is stored for the document's later saves, and
// what is written.
struct JobOptionCase {
  const char* name;
  const wchar_t* options;
  const char* file;
  int status;
  int storedFormat;  // 0: none stored
  int storedDepth;
  // Whether the job takes the given file as its own name. It does not when the save fails or when
  // the string holds SaveOnly.
  bool pathKept;
  bool written;
  int bitsPerPixel;  // of the file written (JPEG files do not say)
};

void PrintTo(const JobOptionCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.options, c.file, c.status);
}

class SaveJobImageWithOptions : public RenderJobExportsTest,
                                public testing::WithParamInterface<JobOptionCase> {};

TEST_P(SaveJobImageWithOptions, StoresTheOptionAndSaves) {
  const JobOptionCase& c = GetParam();
  RenderJob* job = renderOnce();
  // Stands for an option left by an earlier save, so that the checks below can see whether a call
  // replaced it or left it alone.
  CBmpOption earlier;
  earlier.depthIndex = kDepthGray8;
  context()->imageOption() = earlier;
  const std::wstring nameBefore = job->renderGlobal().saveFileName();
  EXPECT_EQ(save(c.options, c.file, job->id()), c.status);
  const std::optional<CImageOption>& stored = context()->imageOption();
  // A refused option string must leave the earlier option in place. An accepted one is compared by
  // format and depth.
  if (c.status != Korb::eOk) {
    // Has to be fatal, since the next line reads the value inside the optional.
    ASSERT_TRUE(stored);
    EXPECT_TRUE(*stored == earlier);
  } else {
    ASSERT_EQ(stored.has_value(), c.storedFormat != 0);
    if (stored) {
      EXPECT_EQ(stored->formatId, c.storedFormat);
      EXPECT_EQ(stored->depthIndex, c.storedDepth);
    }
  }
  EXPECT_EQ(job->renderGlobal().saveFileName(), c.pathKept ? folder.hostPath(c.file) : nameBefore);
  EXPECT_EQ(written(c.file), c.written);
  if (c.written) {
    EXPECT_EQ(read(c.file).bitsPerPixel, c.bitsPerPixel);
  }
}

// Keywords are read in any case, as the first row shows. PNG without a depth and JPG without a
// number are refused with 3, which is eInvalidInput, and nothing is written. The stored depth is
// an index and not a bit count: 5 goes with 32 bits, 4 with 24 and 1 with 8-bit gray. The
// tgaSaveOnly row is the one where a file is written and the job still keeps its old name.
INSTANTIATE_TEST_SUITE_P(
    OptionStrings, SaveJobImageWithOptions,
    testing::Values(JobOptionCase{"png32", L"png_bit32_dpi-300_progressive-TRUE", "a.png", 0, kFormatPng, 5,
                                  true, true, 32},
                    JobOptionCase{"png24", L"PNG_Bit24", "a.png", 0, kFormatPng, 4, true, true, 24},
                    JobOptionCase{"pngAlone", L"PNG", "a.png", 3, 0, 0, false, false, 0},
                    JobOptionCase{"jpgAlone", L"JPG", "a.jpg", 3, 0, 0, false, false, 0},
                    JobOptionCase{"jpgNoNumber", L"JPG_abc", "a.jpg", 3, 0, 0, false, false, 0},
                    JobOptionCase{"jpg", L"JPG_70", "a.jpg", 0, kFormatJpeg, 4, true, true, 0},
                    // No option format: none stored, so the save makes and stores the 32-bit PNG default.
                    JobOptionCase{"unknownFormat", L"XYZ_Bit32", "a.png", 0, kFormatPng, 5, true, true, 32},
                    JobOptionCase{"tgaSaveOnly", L"TGA_Bit32_BottomUp-True_SaveOnly", "a.tga", 0, kFormatTga,
                                  5, false, true, 32},
                    JobOptionCase{"gray8", L"BMP_Bit8Gray", "a.bmp", 0, kFormatBmp, 1, true, true, 8}),
    Korb::Testkit::CaseName{});

TEST_F(RenderJobExportsTest, BottomUpIsWrittenBottomUp) {
  RenderJob* job = renderOnce();
  ASSERT_EQ(save(L"TGA_Bit32_BottomUp-True_SaveOnly", "up.tga", job->id()), Korb::eOk);
  ASSERT_EQ(save(L"TGA_Bit32_BottomUp-False_SaveOnly", "down.tga", job->id()), Korb::eOk);
  EXPECT_TRUE(read("up.tga").storedBottomUp);
  EXPECT_FALSE(read("down.tga").storedBottomUp);
  // Only the order of the rows in the file differs. The reader returns the pixels in one order for
  // both, so the pictures must be equal.
  EXPECT_EQ(read("up.tga").rgba, read("down.tga").rgba);
}

// A given image: 0 when it was written, 3 when nothing names a writer, a write failure when the
// writer failed; the message 3457 for each failure.
struct GivenImageCase {
  const char* name;
  const wchar_t* options;
  const char* file;
  int status;
  bool written;
  int bitsPerPixel;  // of the file written (JPEG files do not say)
};

void PrintTo(const GivenImageCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.options, c.file, c.status);
}

class SaveGivenImage : public RenderJobExportsTest, public testing::WithParamInterface<GivenImageCase> {};

TEST_P(SaveGivenImage, AnswersWhatHappened) {
  const GivenImageCase& c = GetParam();
  // No render has to run before a given image can be saved; the document only needs its context,
  // which is made by asking for it.
  ASSERT_NE(context(), nullptr);
  std::unique_ptr<Rivo::Image> image = Korb::Testkit::makeRenderedLookingImage(20, 10);
  // No job has the id 4711 here, which shows that it is not looked up when an image is passed.
  EXPECT_EQ(save(c.options, c.file, 4711, image.get()), c.status);
  EXPECT_EQ(written(c.file), c.written);
  if (c.written) {
    const Korb::Testkit::ReadImage file = read(c.file);
    EXPECT_EQ(file.width, 20);
    EXPECT_EQ(file.bitsPerPixel, c.bitsPerPixel);
  }
  EXPECT_EQ(notSavedMessages(), c.status == Korb::eOk ? 0 : 1);
}

// XYZ_Bit32 is refused here, although the same string works for a job's own image, where the
// 32-bit PNG default steps in. In the folderMissing row the format is fine and the writing itself
// fails, hence eFileWriteError and not 3.
INSTANTIATE_TEST_SUITE_P(
    Images, SaveGivenImage,
    testing::Values(GivenImageCase{"png", L"PNG_Bit32", "given.png", 0, true, 32},
                    GivenImageCase{"jpegWithWritersDefaults", L"JPEG_Bit32", "given.jpg", 0, true, 0},
                    GivenImageCase{"tif", L"TIF_Bit8Gray", "given.tif", 0, true, 8},
                    GivenImageCase{"noWriter", L"XYZ_Bit32", "given.png", 3, false, 0},
                    GivenImageCase{"pcxIsNoFormatHere", L"PCX_Bit8Gray", "given.pcx", 3, false, 0},
                    GivenImageCase{"folderMissing", L"PNG_Bit32", "missing/given.png", Korb::eFileWriteError,
                                   false, 0}),
    Korb::Testkit::CaseName{});

TEST_F(RenderJobExportsTest, AGivenImageIsSavedWithItsTransparencyAndReplacesTheStoredOption) {
  renderOnce();
  std::unique_ptr<Rivo::Image> image = Korb::Testkit::makeRenderedLookingImage(20, 10);
  ASSERT_EQ(save(L"PNG_Bit32", "given.png", 0, image.get()), Korb::eOk);
  EXPECT_TRUE(image->alphaIsTransparency());
  EXPECT_TRUE(read("given.png").hasAlpha);
  ASSERT_TRUE(context()->imageOption());
  EXPECT_EQ(context()->imageOption()->formatId, kFormatPng);
  // An unknown format clears the stored option even though the save fails, so the PNG option of
  // the first save is gone. This differs from a refused string for a job's own image, such as PNG
  // alone, which leaves the earlier option in place.
  EXPECT_EQ(save(L"XYZ_Bit32", "given.png", 0, image.get()), Korb::eInvalidInput);
  EXPECT_FALSE(context()->imageOption());
}

TEST_F(RenderJobExportsTest, AReactorRegisteredTwiceHearsTwiceAndOneUnregisterRemovesBoth) {
  renderOnce();
  RecordingDataReactor reactor;
  // Registered once through null and once through the document. Both lead to the same context,
  // which then holds the reactor twice.
  ASSERT_EQ(registerRenderDataReactor(&reactor, nullptr), Korb::eOk);
  ASSERT_EQ(registerRenderDataReactor(&reactor, document()), Korb::eOk);
  host.run(L"RENDER");
  // One render gives one statistics notice and one tile for each registration, so 2 of each here.
  EXPECT_EQ(count(reactor.kinds(), L"statistics"), 2);
  EXPECT_EQ(count(reactor.kinds(), L"tile"), 2);
  ASSERT_EQ(unregisterRenderDataReactor(&reactor, nullptr), Korb::eOk);
  // Drops what the first render sent, so that an empty list after the second one means that
  // nothing more arrived.
  reactor.clear();
  host.run(L"RENDER");
  EXPECT_TRUE(reactor.notices().empty());
  // Removing a reactor that is no longer registered is answered with eOk and not as an error.
  EXPECT_EQ(unregisterRenderDataReactor(&reactor, nullptr), Korb::eOk);
}

TEST_F(RenderJobExportsTest, AFinishedJobIsDeleted) {
  const int first = renderOnce()->id();
  // Each RENDER adds a job of its own, so the delete has to pick the first by its id and leave
  // this one.
  const int second = renderOnce()->id();
  ASSERT_EQ(deleteRenderJob(first, nullptr), Korb::eOk);
  ASSERT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(lastJob()->id(), second);
  // Once deleted, the id is treated like one that never existed.
  EXPECT_EQ(deleteRenderJob(first, nullptr), Korb::eInvalidInput);
}

TEST_F(RenderJobExportsTest, TheJobBeingRenderedIsNotDeleted) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  auto paused = std::make_shared<ScriptedRenderer>();
  Korb::Testkit::RenderEngineSwitch pausingEngine{paused};
  paused->reportOn(ScriptThread::Worker);
  // The script stops at pause() until resume() is called, which holds the job in the running state
  // while the delete is tried.
  paused->status(kRenderRunning).pause().status(kRenderFinished);
  // Both numbers are written by the second thread and read only after join(), so they need no
  // lock.
  int answer = 0;
  int rendering = -1;
  // The test's own thread is held in host.run() until the render ends, so a second thread has to
  // wait for the pause, try the delete and resume. Without resume() the script would stay at its
  // pause.
  std::thread graphics([&] {
    EXPECT_TRUE(paused->waitUntilPaused());
    whileRendering([&] {
      rendering = context()->currentJob()->id();
      answer = deleteRenderJob(rendering, nullptr);
      paused->resume();
    });
  });
  host.run(L"RENDER");
  graphics.join();
  EXPECT_EQ(answer, Korb::eInvalidInput);
  // The refused delete must not harm the render either: the job is still listed and carries the id
  // seen during the pause.
  ASSERT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(lastJob()->id(), rendering);
}

TEST_F(RenderJobExportsTest, RerenderRendersTheJobAgain) {
  const int id = renderOnce()->id();
  ASSERT_EQ(rerender(id, nullptr), Korb::eOk);
  // Two starts but still one job: the existing job is rendered again in place, and no second one
  // is added. Each run writes its own usage line.
  EXPECT_EQ(renderer->startCount(), 2);
  EXPECT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(usageLines().size(), 2u);
  EXPECT_TRUE(usageLines().back().ends_with(L",Finished"));
}

TEST_F(RenderJobExportsTest, RerenderMakesTheJobsDocumentCurrentFirst) {
  NyApDocument* rendered = document();
  const int id = renderOnce()->id();
  // Opening a document makes it current, so the job's document is in the background when
  // rerender() is called with it.
  NyApDocument* other = nyDocManagerPtr()->newDocument();
  ASSERT_EQ(nyDocManagerPtr()->curDocument(), other);
  ASSERT_EQ(rerender(id, rendered), Korb::eOk);
  EXPECT_EQ(nyDocManagerPtr()->curDocument(), rendered);
  EXPECT_EQ(nyDocManagerPtr()->mdiActiveDocument(), rendered);
  EXPECT_EQ(renderer->startCount(), 2);
}

// A render again that fails answers a failure, whether the run or the graphics system reports it.
struct RerenderFailureCase {
  const char* name;
  int status;
  // True when the run is refused at its start, false when it starts and the failure comes as a
  // later status.
  bool fromTheRun;
};

void PrintTo(const RerenderFailureCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.status, c.fromTheRun);
}

class RerenderFailure : public RenderJobExportsTest,
                        public testing::WithParamInterface<RerenderFailureCase> {};

TEST_P(RerenderFailure, AnswersThree) {
  const RerenderFailureCase& c = GetParam();
  const int id = renderOnce()->id();
  auto failing = std::make_shared<ScriptedRenderer>();
  // The first job is rendered before this switch, since from here on the failing renderer is the
  // one in use.
  Korb::Testkit::RenderEngineSwitch failingEngine{failing};
  if (c.fromTheRun && c.status == kRenderUnavailable) {
    // The unavailable status is brought about by failing the call for the graphics manager, while
    // other statuses are given to the renderer to refuse with.
    Korb::Testkit::failOperation(L"nygsGetGsManager");
  } else if (c.fromTheRun) {
    failing->refuseWith(c.status);
  } else {
    failing->reportOn(ScriptThread::Worker);
    // The failure is followed by a finished status, so the error has to be remembered: an answer
    // taken from the last status alone would be a success.
    failing->status(kRenderRunning).status(c.status).status(kRenderFinished);
  }
  EXPECT_EQ(rerender(id, nullptr), Korb::eInvalidInput);
  // Takes back the failure set with failOperation(), so that it does not reach past this test.
  Korb::Testkit::clearFailures();
  // A failed render must not leave its job behind as the current one.
  EXPECT_EQ(context()->currentJob(), nullptr);
}

// Nothing to render and unavailable appear in both ways, at the start and as a later status, and
// must give the same answer.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RerenderFailure,
    testing::Values(RerenderFailureCase{"runNothingToRender", kRenderNothingToRender, true},
                    RerenderFailureCase{"runUnavailable", kRenderUnavailable, true},
                    RerenderFailureCase{"nothingToRender", kRenderNothingToRender, false},
                    RerenderFailureCase{"softOutOfMemory", kRenderSoftOutOfMemory, false},
                    RerenderFailureCase{"outOfMemory", kRenderOutOfMemory, false},
                    RerenderFailureCase{"unavailable", kRenderUnavailable, false}),
    Korb::Testkit::CaseName{});

// A stop on request is the user's choice, not a failure.
TEST_F(RenderJobExportsTest, ARerenderStoppedOnRequestIsNoFailure) {
  const int id = renderOnce()->id();
  auto stopping = std::make_shared<ScriptedRenderer>();
  Korb::Testkit::RenderEngineSwitch stoppingEngine{stopping};
  // The stopped status stands where the failing cases above have their error, yet the answer is
  // eOk and the usage line ends in Abort, not Finished.
  stopping->status(kRenderRunning).status(kRenderStopped).status(kRenderFinished);
  EXPECT_EQ(rerender(id, nullptr), Korb::eOk);
  EXPECT_TRUE(usageLines().back().ends_with(L",Abort"));
}

// Other host modules find the functions by name in the loaded module.
TEST(RenderJobExportsOfTheModule, AreFoundByName) {
  Korb::Testkit::HostSession host;
  // Has to be fatal, because the lookups below need the loaded module.
  ASSERT_TRUE(host.loadModule(L"NyDovrane.oxm"));
  for (const wchar_t* name :
       {L"getRenderJobSettings", L"saveRenderJobImage", L"getViewportImage", L"getRenderJobViewInfo",
        L"rerender", L"deleteRenderJob", L"registerRenderDataReactor", L"unregisterRenderDataReactor"}) {
    EXPECT_NE(nyrxDynamicLinker()->getModuleSymbol(L"NyDovrane.oxm", name), nullptr) << Korb::toUtf8(name);
  }
  using ViewInfo = int (*)(int*, NyString*, int, NyApDocument*);
  // The lookup gives an untyped address, so the compiler cannot compare this signature with the
  // function's. A change of its parameters has to be made here by hand too.
  const auto viewInfo = reinterpret_cast<ViewInfo>(
      nyrxDynamicLinker()->getModuleSymbol(L"NyDovrane.oxm", L"getRenderJobViewInfo"));
  ASSERT_NE(viewInfo, nullptr);
  int viewport = 0;
  NyString name;
  // No render has run in this session, so the call answers eNotApplicable, which shows that the
  // address found can be called with these parameters.
  EXPECT_EQ(viewInfo(&viewport, &name, 0, nullptr), Korb::eNotApplicable);
  // Must come after the last call through viewInfo, as the pointer leads into the module.
  EXPECT_TRUE(host.unloadModule(L"NyDovrane.oxm"));
}

}  // namespace
