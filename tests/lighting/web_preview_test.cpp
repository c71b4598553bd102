// The web file dialog and its polar preview: the labels, the planes the curves run through, the
// scale, the nearest plane, the cache, transparent and opaque drawing, the search for a bare name and
// the answers of the dialog, and a bad file's blank preview and message.
#include "lighting/web_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/ed/environment.h"
#include "hostapi/scene/photometric_web.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"
#include "lighting/ies_file_dialog.h"
#include "lighting/web_preview_cache.h"

using Korb::Testkit::UiDriver;

namespace {

// Tests the web file preview from its label and plane arithmetic, through the curves and the drawn
// bitmap, to the file dialog. The fixture writes small photometric files into a temporary folder,
// and the tests hand their paths to the curve reader, the image builder, the cache, the drawing
// functions and the dialog. Dialogs and message boxes are answered through UiDriver, whose records
// the tests then read. The preview cache is a single shared instance, so it is emptied after each
// test.
class WebPreview : public ::testing::Test {
 protected:
  // Entries left in the cache would outlast the test and its folder, and the cache test counts its
  // entries from an empty cache.
  void TearDown() override { WebPreviewCache::instance().clear(); }

  // A web file of the folder, from its header line (TILT=NONE) on.
  std::wstring write(const char* name, const std::string& body) {
    const std::filesystem::path path = folder.path() / name;
    // Opening the stream truncates the file, so a test can write the same name several times, as
    // the scale test does in its loop. The temporary stream closes at the end of the statement, so
    // the file is complete before its path is returned. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << "IESNA:LM-63-2002\nTILT=NONE\n" << body;
    return Korb::fromUtf8(path.string());
  }

  Korb::Testkit::HostSession host;
  Korb::Testkit::TempFolder folder;
};

// Four planes, each with its own values: plane p has 10 (p + 1) at every vertical angle.
const char* kFourPlanes =
    "1 1000 1 3 5 1 2 0 0 0\n1 1 10\n0 45 90\n0 90 180 270 360\n"
    "10 10 10\n20 20 20\n30 30 30\n40 40 40\n10 10 10\n";

// Keeps the order of the curve, so a test compares the whole run of points and not just the set of
// values.
std::vector<double> valuesOf(const WebCurve& curve) {
  std::vector<double> values;
  for (const WebCurvePoint& p : curve) values.push_back(p.value);
  return values;
}

std::vector<double> anglesOf(const WebCurve& curve) {
  std::vector<double> angles;
  for (const WebCurvePoint& p : curve) angles.push_back(p.angle);
  return angles;
}

// A bitmap and a context that draws into it.
struct Canvas {
  Canvas(int width, int height, COLORREF fill) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, fill);
  }
  // Takes the size back from the bitmap, so every pixel is compared. The match is exact: a blended
  // pixel would not count.
  int count(COLORREF colour) {
    BITMAP description;
    bitmap.GetBitmap(&description);
    int n = 0;
    for (int y = 0; y < description.bmHeight; ++y)
      for (int x = 0; x < description.bmWidth; ++x) n += dc.GetPixel(x, y) == colour;
    return n;
  }
  // Declared before the context because members are destroyed in reverse order: the context goes
  // first, and the bitmap is no longer selected into it when it is deleted.
  CBitmap bitmap;
  CDC dc;
};

}  // namespace

TEST(WebPreviewLabels, StepByHundredsOfTheMaximumRoundedUp) {
  struct Case {
    double maximum;
    std::vector<int> labels;
  };
  // The maximum is rounded up to the next hundred, at least 100, and split into four equal steps:
  // 1234 becomes 1300, so the step is 325, and 101 becomes 200 with a step of 50. The last case
  // shows the top label stopping at 100000000.
  const Case cases[] = {
      {1234, {0, 325, 650, 975, 1300}},
      {50, {0, 25, 50, 75, 100}},
      {101, {0, 50, 100, 150, 200}},
      {0, {0, 25, 50, 75, 100}},
      {1e12, {0, 25000000, 50000000, 75000000, 100000000}},
  };
  for (const Case& c : cases) EXPECT_EQ(webPreviewLabels(c.maximum), c.labels) << c.maximum;
}

TEST(WebPreviewPlanes, NearestHorizontalAngleWithinAMillionthThenBelowFiveDegrees) {
  IES record;
  record.horizontalAngles = {0, 4.9f, 10, 90, 93, 100};
  struct Case {
    double angle;
    int index;
  };
  // A tie goes to the earlier plane: 91.5 is 1.5 from both 90 and 93 and gives index 3, while 91.6
  // is nearer to 93 and gives 4. The distance must stay below five degrees, so 105.5, which is 5.5
  // past the last plane, gives -1. Angles do not have to lie between two planes: -4 is 4 from
  // plane 0 and gives 0.
  const Case cases[] = {{0, 0},    {4.9000001, 1}, {2.45, 0},   {3, 1},   {91.5, 3},
                        {91.6, 4}, {96.5, 4},      {105.5, -1}, {50, -1}, {-4, 0}};
  for (const Case& c : cases) EXPECT_EQ(FindNearestHorizontalAngle(record, c.angle), c.index) << c.angle;
}

TEST_F(WebPreview, CurveOneRunsThroughTheZeroAnd180PlanesAndCurveTwoThrough90And270) {
  WebCurve curve1, curve2;
  // The horizontal angle starts at -1 so that the 0 expected below must have been written by the
  // call.
  double maximum = 0, horizontal = -1;
  ASSERT_TRUE(ReadIESPhotometry(write("four.ies", kFourPlanes), curve1, curve2, maximum, horizontal));
  EXPECT_EQ(horizontal, 0);
  // The opposite plane follows with its angles negated and in reverse order, so the curve goes out
  // along one side and comes back along the other. The last angle is negative zero, which compares
  // equal to 0.
  EXPECT_EQ(anglesOf(curve1), (std::vector<double>{0, 45, 90, -90, -45, -0.0}));
  EXPECT_EQ(valuesOf(curve1), (std::vector<double>{10, 10, 10, 30, 30, 30}));
  EXPECT_EQ(valuesOf(curve2), (std::vector<double>{20, 20, 20, 40, 40, 40}));
  // The maximum covers both curves: 40 comes from the 270 plane, which only curve 2 uses.
  EXPECT_EQ(maximum, 40);
}

TEST_F(WebPreview, TheScaleIsTheMultiplierPerThousandLumensOrTheMultiplierAloneForAbsolutePhotometry) {
  struct Case {
    const char* luminaire;
    double value;
  };
  // The second number of the line is the lumens and the third the multiplier. The file's value is
  // 10, so 500 lumens give 10 * 2 * 1000 / 500 = 40, and with -1 or 0 lumens only the multiplier
  // counts, 10 * 2 = 20.
  const Case cases[] = {
      {"1 500 2 1 1 1 2 0 0 0\n", 40}, {"1 -1 2 1 1 1 2 0 0 0\n", 20}, {"1 0 2 1 1 1 2 0 0 0\n", 20}};
  for (const Case& c : cases) {
    WebCurve curve1, curve2;
    double maximum = 0, horizontal = 0;
    ASSERT_TRUE(ReadIESPhotometry(write("scale.ies", std::string(c.luminaire) + "1 1 10\n0\n0\n10\n"), curve1,
                                  curve2, maximum, horizontal));
    EXPECT_DOUBLE_EQ(curve1.front().value, c.value) << c.luminaire;
    EXPECT_TRUE(curve2.empty());  // one plane: no plane at 90
  }
}

TEST_F(WebPreview, TheImageDrawsTheCurvesOverTheGridOnTheGreyKey) {
  WebPreviewEntry entry;
  // The rectangle starts at 10,10, but the image has its own origin: the key is read at pixel 0,0
  // and the centre is at 60, half of the 120-pixel side.
  ASSERT_TRUE(BuildWebPreviewImage(entry, write("four.ies", kFourPlanes), CRect(10, 10, 130, 130)));
  EXPECT_EQ(entry.dc.GetPixel(0, 0), kWebPreviewKey);
  // The area inside the 2-pixel margin is 116 wide: curves reach 58 pixels, the grid's circles are
  // 11 pixels apart. Curve 1 is 10 of 40 straight down from the centre, curve 2 is 20 of 40 to the
  // right and 40 of 40 (the 270 plane) to the left.
  const int centre = 60;
  // Allows one pixel each way, since the expected places are rounded: 10 of 40 is 14.5 pixels and
  // is looked for at 15.
  const auto near = [&](int x, int y, COLORREF colour) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (entry.dc.GetPixel(x + dx, y + dy) == colour) return true;
    return false;
  };
  EXPECT_TRUE(near(centre, centre + 15, kWebCurve1Colour));
  EXPECT_TRUE(near(centre + 29, centre, kWebCurve2Colour));
  EXPECT_TRUE(near(centre - 58, centre, kWebCurve2Colour));
  // Curve 1 starts 14.5 pixels below the centre with plane 0 and ends 43.5 below it with the 30 of
  // plane 180. The point tested lies in that gap, where a line joining the end to the start would
  // pass.
  EXPECT_FALSE(near(centre, centre + 30, kWebCurve1Colour));
  // 55 pixels at 45 degrees are 38.9 along each axis, within the one-pixel allowance. This corner
  // is clear of the curves, whose right halves reach only 14.5 and 29 pixels.
  EXPECT_TRUE(near(centre + 38, centre + 38, 0x646464));  // the outer circle, radius 55, at 45 degrees
}

TEST_F(WebPreview, WithoutAPlaneNear90OnlyTheRedCurveAndAZeroMaximumOnlyTheGrid) {
  struct Case {
    const char* body;
    bool red;
  };
  // In the first file the plane closest to 90 is 60, far beyond the five-degree limit, so there is
  // no second curve. In the second every value is 0, so there is no maximum to scale by; the image
  // is still built, without a curve.
  const Case cases[] = {{"1 1000 1 2 3 1 2 0 0 0\n1 1 10\n0 90\n0 30 60\n5 5\n6 6\n7 7\n", true},
                        {"1 1000 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n0 0\n", false}};
  for (const Case& c : cases) {
    WebPreviewEntry entry;
    ASSERT_TRUE(BuildWebPreviewImage(entry, write("one.ies", c.body), CRect(0, 0, 100, 100)));
    int red = 0, second = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        red += entry.dc.GetPixel(x, y) == kWebCurve1Colour;
        second += entry.dc.GetPixel(x, y) == kWebCurve2Colour;
      }
    }
    EXPECT_EQ(red > 0, c.red);
    EXPECT_EQ(second, 0);
  }
}

TEST_F(WebPreview, TheCacheKeepsOneEntryPerNameInAnyCaseAndRectangle) {
  const std::wstring name = write("four.ies", kFourPlanes);
  WebPreviewCache& cache = WebPreviewCache::instance();
  ASSERT_NE(cache.lookup(name, CRect(0, 0, 80, 80)), nullptr);
  std::wstring upper = name;
  upper.replace(upper.size() - 8, 8, L"FOUR.IES");
  // The upper-case name needs a file of its own where file names are case sensitive; the cache
  // must still treat both names as one entry.
  std::filesystem::copy_file(folder.path() / "four.ies", folder.path() / "FOUR.IES");
  ASSERT_NE(cache.lookup(upper, CRect(0, 0, 80, 80)), nullptr);
  EXPECT_EQ(cache.size(), 1u);
  ASSERT_NE(cache.lookup(name, CRect(0, 0, 90, 90)), nullptr);
  EXPECT_EQ(cache.size(), 2u);
  // The line stops after four numbers, so the file cannot be read. The failure adds no entry, and
  // the size stays at 2.
  EXPECT_EQ(cache.lookup(write("bad.ies", "1 1000 1 2\n"), CRect(0, 0, 80, 80)), nullptr);
  EXPECT_EQ(cache.size(), 2u);
}

TEST_F(WebPreview, TheKeyIsLeftOutWhenTransparentAndCopiedWhenOpaque) {
  const std::wstring name = write("four.ies", kFourPlanes);
  // Both ways of drawing use the same file and square, so only the treatment of the key colour may
  // differ.
  for (const bool transparent : {true, false}) {
    Canvas canvas(160, 100, 0x00FF00);
    ASSERT_TRUE(drawWebPreview(name, canvas.dc, CRect(0, 0, 160, 100), transparent));
    // The square is 100 wide, centred: from x 30.
    EXPECT_EQ(canvas.dc.GetPixel(31, 1), transparent ? 0x00FF00u : kWebPreviewKey) << transparent;
    // This pixel is left of the square, so it keeps the canvas colour even when the drawing is
    // opaque.
    EXPECT_EQ(canvas.dc.GetPixel(10, 50), 0x00FF00u);
    EXPECT_GT(canvas.count(kWebCurve1Colour), 20) << transparent;
    EXPECT_EQ(canvas.count(kWebPreviewKey) > 0, !transparent);
  }
}

TEST_F(WebPreview, ABadFileGivesABlankPreviewAndItsMessageEachTimeItIsAsked) {
  // The vertical angles fall from 90 to 0, and the data ends before the horizontal angles and the
  // values.
  const std::wstring bad = write("bad.ies", "1 1000 1 2 2 1 2 0 0 0\n1 1 10\n90 0\n");
  Canvas canvas(50, 50, 0x00FF00);
  const RECT rect{0, 0, 50, 50};
  const size_t before = UiDriver::instance().messageBoxes().size();
  genWebPreview(bad.c_str(), &canvas.dc, &rect, true);
  genWebPreview(bad.c_str(), &canvas.dc, &rect, false);
  ASSERT_EQ(UiDriver::instance().messageBoxes().size(), before + 2);
  EXPECT_NE(UiDriver::instance().messageBoxes().back().text.find(L"cannot be read"), std::wstring::npos);
  // 50 by 50 pixels: neither call touched the canvas, not even the opaque one.
  EXPECT_EQ(canvas.count(0x00FF00), 2500);
}

TEST_F(WebPreview, ABareNameInTheSecondWebFolderIsTheDialogsFirstName) {
  const Korb::Testkit::TempFolder first, second;
  std::ofstream(second.path() / "wash.ies") << "IESNA:LM-63-2002\nTILT=NONE\n" << kFourPlanes;
  // The setting is a list separated by semicolons. The first folder is empty, so the name is found
  // only if the search goes on to the second.
  const std::wstring folders = Korb::fromUtf8(first.path().string() + ";" + second.path().string());
  ASSERT_EQ(nyedSetEnv(L"IESWEB", folders.c_str()), 5100);
  EXPECT_TRUE(FindIESFile(L"wash.ies"));
  EXPECT_FALSE(FindIESFile(L"other.ies"));
  EXPECT_FALSE(FindIESFile(L""));

  std::wstring name = L"wash.ies";
  UiDriver::instance().answerFileDialog(L"");  // confirms the box: not in the first folder, refused
  // The refusal shows a message box, which takes this answer. The dialog is then still open and
  // takes the cancel, so the call returns 2 and leaves the name as it was.
  UiDriver::instance().answerMessageBox(IDOK);
  UiDriver::instance().cancelFileDialog();
  EXPECT_EQ(PopupIESFileNavDlg(name), 2);
  EXPECT_EQ(name, L"wash.ies");
  ASSERT_FALSE(UiDriver::instance().fileDialogs().empty());
  const auto& shown = UiDriver::instance().fileDialogs().back();
  EXPECT_EQ(shown.typed, L"wash.ies");
  EXPECT_EQ(shown.title, L"Select Photometric Web File");
  EXPECT_EQ(shown.filters, (std::vector<std::wstring>{L"Photometric Web Files (*.ies) (*.ies)"}));
  EXPECT_FALSE(shown.creatingFile);

  const std::wstring chosen = Korb::fromUtf8((second.path() / "wash.ies").string());
  UiDriver::instance().answerFileDialog(chosen);
  EXPECT_EQ(PopupIESFileNavDlg(name), 1);
  // Compared as native paths without regard to case, so a different spelling of the same path
  // passes.
  EXPECT_TRUE(Korb::equalsNoCase(Korb::nativePath(name).wstring(), Korb::nativePath(chosen).wstring()));
  // Clears the setting, because both folders are deleted when the test returns.
  nyedSetEnv(L"IESWEB", nullptr);
}

namespace {

// The web file dialog kept open after each name, as while the user looks at one file after another.
class BrowsingDialog : public CIESFileNavDialog {
 public:
  using CIESFileNavDialog::CIESFileNavDialog;

 protected:
  // FALSE keeps the dialog open, so each typed name gets its preview and only the cancel ends
  // DoModal.
  BOOL OnFileNameOK() override { return FALSE; }
};

}  // namespace

TEST_F(WebPreview, TheDialogsPreviewTellsABadFileOncePerFileWhileItIsOpen) {
  const std::wstring bad = write("bad.ies", "1 1000\n");
  const std::wstring other = write("other.ies", "nothing\n");
  const std::wstring good = write("four.ies", kFourPlanes);
  CNavFilterArray filters;
  filters.AddFilter()->Add(L"*.ies");
  CNavDataArray data;
  BrowsingDialog dialog(data, filters);
  dialog.SetPreviewPresent(TRUE);
  dialog.SetPreviewVisible(TRUE);
  // The second bad.ies follows at once, and the third comes after two other files. For a single
  // message the dialog has to remember each file it has told of, not just the latest.
  for (const std::wstring& typed : {bad, bad, good, other, bad}) UiDriver::instance().answerFileDialog(typed);
  UiDriver::instance().cancelFileDialog();
  const size_t before = UiDriver::instance().messageBoxes().size();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::vector<std::wstring> told;
  for (size_t i = before; i < UiDriver::instance().messageBoxes().size(); ++i) {
    told.push_back(UiDriver::instance().messageBoxes()[i].text);
  }
  EXPECT_EQ(told.size(), 2u);  // bad.ies and other.ies, each once
  for (const std::wstring& text : told) EXPECT_NE(text.find(L"cannot be read"), std::wstring::npos);
}
