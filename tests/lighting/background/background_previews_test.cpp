// The background previews, read as pixels: a solid as a two-colour show window of one colour,
// gradients along their rotation, three-colour bands over the whole window, the image preview's
// layouts and mirroring, the statuses, the exported show functions and a TGA loaded through a
// temporary BMP that is gone afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/resource_handle_switch.h"
#include "host/img/rgba_png_file.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/img/rivo_codec.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/background.h"
#include "hostapi/win/file_system.h"
#include "lighting/background/background_static.h"
#include "lighting/background/bg_image_preview.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/background/show_dlg.h"
#include "lighting/lighting_resources.h"

extern "C" bool showBackground(HWND, NyBackgroundPreviewBaseStatic**, NyDbBackground**);
extern "C" bool showBlank(HWND, CShowDlg**, NyDbObjectId, bool);

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// A top-level window of the size, destroyed with the object.
class HostWindow {
 public:
  HostWindow(int width, int height)
      : window_(CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, 0,
                                nullptr, nullptr)) {}
  ~HostWindow() { DestroyWindow(window_); }
  HWND handle() const { return window_; }
  CWnd* wnd() const { return CWnd::FromHandle(window_); }

 private:
  HWND window_;
};

COLORREF pixelOf(HWND window, int x, int y) {
  const HBITMAP__* surface = Korb::paintWindow(window);
  if (surface == nullptr) return 0xFFFFFFFF;
  const std::uint8_t* p = surface->line(y) + 4 * x;
  return RGB(p[2], p[1], p[0]);
}

int distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

TEST(BackgroundPreviews, ASolidIsATwoColourShowWindowOfOneColour) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  HostWindow host(120, 80);
  CBackgroundStatic preview;
  ASSERT_TRUE(preview.Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 80), host.wnd(), 1));
  EXPECT_FALSE(preview.rebuildPreview());  // nothing to show yet
  NyDbSolidBackground solid;
  solid.setColorSolid(NyCmEntityColor(10, 200, 30));
  preview.setBackground(&solid);
  ASSERT_TRUE(preview.rebuildPreview());
  CShowDlg* show = preview.showWindow();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->kind(), CShowDlg::kTwoColours);
  EXPECT_EQ(show->colour(1), RGB(10, 200, 30));
  EXPECT_EQ(show->colour(2), RGB(10, 200, 30));
  EXPECT_EQ(pixelOf(show->GetSafeHwnd(), 3, 3), RGB(10, 200, 30));
  EXPECT_EQ(pixelOf(show->GetSafeHwnd(), 117, 77), RGB(10, 200, 30));
  NyDbImageBackground image;
  preview.setBackground(&image);
  EXPECT_FALSE(preview.rebuildPreview());
}

// A show window of 300 x 200 painting the kind and colours at the rotation.
struct ShownGradient {
  HostWindow host{300, 200};
  CShowDlg show{CWnd::FromHandle(host.handle())};
  ShownGradient(int kind, int rotation) {
    show.setKind(kind);
    show.setRotation(rotation);
    show.setColours(kRed, kGreen, kBlue);
    show.Create(host.wnd());
    show.fitOwner();
  }
  COLORREF at(int x, int y) { return pixelOf(show.GetSafeHwnd(), x, y); }
};

TEST(BackgroundPreviews, ATwoColourGradientRunsAtNinetyDegreesLessTheRotationAndRepaintsAlike) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  ShownGradient upright(CShowDlg::kTwoColours, 0);
  EXPECT_LT(distance(upright.at(150, 0), kRed), 8);
  EXPECT_LT(distance(upright.at(150, 199), kGreen), 8);
  EXPECT_EQ(upright.at(0, 100), upright.at(299, 100));  // 90 degrees: rows are even
  const COLORREF before = upright.at(40, 60);
  EXPECT_EQ(upright.at(40, 60), before);
  // Rotation 30: the brush runs at 60 degrees, so the colour changes along a row too.
  ShownGradient turned(CShowDlg::kTwoColours, 30);
  EXPECT_EQ(turned.show.rotation(), 30);
  EXPECT_LT(distance(turned.at(0, 0), kRed), distance(turned.at(299, 0), kRed));
  EXPECT_LT(distance(turned.at(299, 199), kGreen), 24);
}

TEST(BackgroundPreviews, AThreeColourBandRunsAlongTheRotatedVerticalOverTheWholeWindow) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  const struct {
    int rotation;
    POINT top;     // shows colour 1
    POINT middle;  // colour 2
    POINT bottom;  // colour 3
  } cases[] = {
      {0, {150, 1}, {150, 100}, {150, 198}},
      {90, {1, 100}, {150, 100}, {298, 100}},
      {-90, {298, 100}, {150, 100}, {1, 100}},
      {45, {2, 2}, {150, 100}, {297, 197}},
  };
  for (const auto& c : cases) {
    ShownGradient shown(CShowDlg::kThreeColours, c.rotation);
    EXPECT_LT(distance(shown.at(c.top.x, c.top.y), kRed), 40) << c.rotation;
    EXPECT_LT(distance(shown.at(c.middle.x, c.middle.y), kGreen), 40) << c.rotation;
    EXPECT_LT(distance(shown.at(c.bottom.x, c.bottom.y), kBlue), 40) << c.rotation;
    // The band covers the window (its edges run through the corners, to the pixel).
    for (POINT corner : {POINT{2, 2}, POINT{297, 2}, POINT{2, 197}, POINT{297, 197}}) {
      EXPECT_NE(shown.at(corner.x, corner.y), RGB(0, 0, 0))
          << c.rotation << " " << corner.x << "," << corner.y;
    }
  }
}

TEST(BackgroundPreviews, TheImageLayoutFitsCentresStretchesAndTiles) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  CBgImagePreview preview;
  // Centre: a 1024 x 600 image at scale 1 fills the screen exactly.
  preview.setScales(1, 1);
  preview.setOffsets(0, 0);
  preview.setPositionKind(kGsImageCentre);
  // The image size is that of a loaded picture; without one the preview's 800 x 600 holds.
  Korb::Testkit::TempFolder folder;
  std::string error;
  ASSERT_TRUE(Korb::Img::writeRgbaPngFile(folder / "exact.png", 1024, 600,
                                          std::vector<std::uint8_t>(1024 * 600 * 4, 200), error));
  ASSERT_TRUE(preview.LoadImageFile(folder.hostPath("exact.png")));
  auto layout = preview.layoutFor(0, 0, 1024 + 200, 600 + 200);
  EXPECT_FLOAT_EQ(layout.image.X, layout.screen.X);
  EXPECT_FLOAT_EQ(layout.image.Width, layout.screen.Width);
  EXPECT_FLOAT_EQ(layout.image.Height, layout.screen.Height);
  const float fullWidth = layout.screen.Width;
  // An x offset of 200 widens the box: the screen shrinks within the margin.
  preview.setOffsets(200, 0);
  layout = preview.layoutFor(0, 0, 1024 + 200, 600 + 200);
  EXPECT_LT(layout.screen.Width, fullWidth);
  EXPECT_GT(layout.image.X, layout.screen.X);
  EXPECT_GE(layout.screen.X, 0.1f * 800 - 0.01f);
  // Stretch: the image is the screen.
  preview.setPositionKind(kGsImageStretch);
  layout = preview.layoutFor(0, 0, 400, 300);
  EXPECT_FLOAT_EQ(layout.image.X, layout.screen.X);
  EXPECT_FLOAT_EQ(layout.image.Width, layout.screen.Width);
  // Tile: a scale that makes tiles smaller than 32 view units draws 32-unit tiles; the first tile
  // is moved by whole tiles to cover the screen's corner.
  preview.setPositionKind(kGsImageTile);
  preview.setScales(0.01f, 0.01f);
  preview.setOffsets(50, 0);
  layout = preview.layoutFor(0, 0, 1024 + 200, 600 + 200);
  const float k = layout.screen.Width / 1024.0f;
  EXPECT_NEAR(layout.image.Width, 32 * k, 1e-3);
  EXPECT_LE(layout.image.X, layout.screen.X);
  EXPECT_GT(layout.image.X + layout.image.Width, layout.screen.X);
}

// A picture red on its left half and blue on its right.
std::filesystem::path halves(const Korb::Testkit::TempFolder& folder) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x)
      rgba.insert(rgba.end(), {std::uint8_t(x < 64 ? 255 : 0), 0, std::uint8_t(x < 64 ? 0 : 255), 255});
  }
  std::string error;
  Korb::Img::writeRgbaPngFile(folder / "halves.png", 128, 64, rgba, error);
  return folder / "halves.png";
}

TEST(BackgroundPreviews, ANegativeXScaleMirrorsTheImageInEveryPosition) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  Korb::Testkit::TempFolder folder;
  halves(folder);
  HostWindow host(400, 300);
  for (int position : {kGsImageCentre, kGsImageStretch, kGsImageTile}) {
    for (float xScale : {1.0f, -1.0f}) {
      CBgImagePreview preview;
      ASSERT_TRUE(
          preview.Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), host.wnd(), 2));
      preview.LoadImageFile(folder.hostPath("halves.png"));
      preview.setPositionKind(position);
      preview.setScales(xScale, 1);
      preview.setOffsets(0, 0);
      const auto layout = preview.layoutFor(0, 0, 400, 300);
      const Gdiplus::RectF& image = layout.image;
      const int y = int(image.Y + image.Height / 2);
      const COLORREF left = pixelOf(preview.GetSafeHwnd(), int(image.X + image.Width / 4), y);
      const COLORREF right = pixelOf(preview.GetSafeHwnd(), int(image.X + 3 * image.Width / 4), y);
      EXPECT_EQ(left, xScale > 0 ? kRed : kBlue) << position << " " << xScale;
      EXPECT_EQ(right, xScale > 0 ? kBlue : kRed) << position << " " << xScale;
      preview.DestroyWindow();
    }
  }
}

TEST(BackgroundPreviews, PreviewsAnswerTheirStatuses) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  CBgImagePreview image;
  CBackgroundStatic swatch;
  NyDbSolidBackground solid;
  EXPECT_EQ(image.setBackground(&solid), 340);
  EXPECT_FALSE(image.rebuildPreview());
  EXPECT_EQ(swatch.applySettingHelper(nullptr), Korb::eNullPtr);
  NyBackgroundPreviewBaseStatic base;
  EXPECT_EQ(base.setBackground(&solid), Korb::eOk);
  EXPECT_TRUE(base.rebuildPreview());
}

TEST(BackgroundPreviews, ShowBackgroundMakesThePreviewOfTheKindAndShowBlankTheViewportColour) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  HostWindow host(200, 100);
  NyBackgroundPreviewBaseStatic* preview = nullptr;
  NyDbBackground* none = nullptr;
  EXPECT_FALSE(showBackground(host.handle(), &preview, &none));
  NyDbGradientBackground gradient;
  NyDbImageBackground image;
  NyDbBackground* given = &gradient;
  ASSERT_TRUE(showBackground(host.handle(), &preview, &given));
  EXPECT_NE(dynamic_cast<CBackgroundStatic*>(preview), nullptr);
  EXPECT_EQ(GetDlgCtrlID(preview->GetSafeHwnd()), 5006);
  given = &image;
  ASSERT_TRUE(showBackground(host.handle(), &preview, &given));  // the previous one is deleted
  EXPECT_NE(dynamic_cast<CBgImagePreview*>(preview), nullptr);
  delete preview;

  CShowDlg* show = nullptr;
  EXPECT_TRUE(showBlank(host.handle(), &show, NyDbObjectId(), true));
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->kind(), CShowDlg::kTwoColours);
  EXPECT_EQ(show->colour(1), nyedGetCurrentVPBackgroundColor());
  // With a drawing's gradient its colours; with an image background nothing is painted.
  auto* stored = new NyDbGradientBackground();
  stored->setHeight(0.33);
  NyDbObjectId gradientId;
  ASSERT_EQ(AppendToNamedDictionary(stored, L"KORB_BACKGROUND", curDoc()->database(), gradientId), Korb::eOk);
  EXPECT_TRUE(showBlank(host.handle(), &show, gradientId, true));
  EXPECT_EQ(show->kind(), CShowDlg::kThreeColours);
  auto* picture = new NyDbImageBackground();
  NyDbObjectId imageId;
  ASSERT_EQ(AppendToNamedDictionary(picture, L"KORB_BACKGROUND", curDoc()->database(), imageId), Korb::eOk);
  EXPECT_TRUE(showBlank(host.handle(), &show, imageId, true));
  EXPECT_EQ(show->kind(), CShowDlg::kNothing);
  delete show;
}

// TMP names the host's temporary folder for the length of the object.
class TemporaryFolderVariable {
 public:
  explicit TemporaryFolderVariable(const std::filesystem::path& folder) {
    if (const char* value = std::getenv("TMP"); value != nullptr) kept_ = value, had_ = true;
    setenv("TMP", folder.c_str(), 1);
  }
  ~TemporaryFolderVariable() {
    if (had_) {
      setenv("TMP", kept_.c_str(), 1);
    } else {
      unsetenv("TMP");
    }
  }

 private:
  std::string kept_;
  bool had_ = false;
};

void writeHalvesTga(const std::filesystem::path& path, const std::wstring& hostPath) {
  (void)path;
  Rivo::PixelBuffer pixels(new std::uint8_t[128 * 64 * 4]);
  for (int i = 0; i < 128 * 64; ++i) {
    const bool left = i % 128 < 64;
    pixels[4 * i] = left ? 0 : 255, pixels[4 * i + 1] = 0, pixels[4 * i + 2] = left ? 255 : 0,
               pixels[4 * i + 3] = 255;
  }
  const Rivo::Image image(std::move(pixels), {128, 64}, 128 * 4, Rivo::RgbModel(32));
  Rivo::FileWriteDescriptor writer(*RivoFormatCodecLibrary::getFormatCodec(Rivo::kCodecTga));
  auto rows = image.rowSource();
  ASSERT_TRUE(writer.setFileSpecifier(Rivo::FileSpecifier(hostPath)));
  writer.createImageFrame(rows->dataModel(), rows->size());
  for (const auto& property : writer.propertiesToSet()) writer.setProperty(property);
  ASSERT_TRUE(writer.writeFrame(*rows));
}

std::size_t filesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

// A file the preview cannot show leaves it as it was: the white screen, no image on it, its last
// image size, and no temporary file behind.
TEST(BackgroundPreviews, AFileThatCannotBeShownLeavesTheScreenBlank) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  Korb::Testkit::TempFolder folder, temporary;
  const TemporaryFolderVariable tmp(temporary.path());
  std::ofstream(folder / "noise.png") << "not a picture at all";
  std::ofstream(folder / "noise.jpg") << "\xFF\xD8 short";
  writeHalvesTga(folder / "cut.tga", folder.hostPath("cut.tga"));
  std::filesystem::resize_file(folder / "cut.tga", 60);
  std::ofstream(folder / "cut.pcx") << std::string("\x0A\x05\x01\x08", 4) << std::string(40, '\0');
  HostWindow host(200, 150);
  for (const char* name : {"noise.png", "noise.jpg", "cut.tga", "cut.pcx", "missing.png"}) {
    CBgImagePreview preview;
    ASSERT_TRUE(preview.Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), host.wnd(), 1));
    NyDbImageBackground image;
    image.setImageFilename(folder.hostPath(name));
    ASSERT_EQ(preview.setBackground(&image), 0);
    EXPECT_TRUE(preview.rebuildPreview()) << name;
    EXPECT_FLOAT_EQ(preview.imageWidth(), 800) << name;
    EXPECT_EQ(pixelOf(preview.GetSafeHwnd(), 100, 75), RGB(255, 255, 255)) << name << ": the bare screen";
    preview.DestroyWindow();
  }
  EXPECT_EQ(filesIn(temporary.path()), 0u);
}

TEST(BackgroundPreviews, ATgaIsLoadedThroughATemporaryBmpThatIsGoneAfterwards) {
  Korb::Testkit::HostSession session;
  const ResourceHandleSwitch resources(lightingResources());
  Korb::Testkit::TempFolder folder, temporary;
  const TemporaryFolderVariable tmp(temporary.path());
  writeHalvesTga(folder / "halves.tga", folder.hostPath("halves.tga"));
  std::wstring name = folder.hostPath("halves.tga");
  {
    TemporaryBmp made;
    ASSERT_EQ(ConvertImageToTempBmp(name, &made), 1);
    ASSERT_TRUE(made.exists());
    EXPECT_EQ(name, made.fileName());
    EXPECT_TRUE(name.ends_with(L".bmp"));
    EXPECT_NE(name.find(L"Img"), std::wstring::npos);
    // The BMP lies in a folder made for it that only its owner may enter, the file its owner's alone.
    const std::filesystem::path bmp = Korb::nativePath(name);
    EXPECT_EQ(bmp.parent_path(), Korb::nativePath(made.folderName()));
    EXPECT_EQ(bmp.parent_path().parent_path(), temporary.path());
    EXPECT_EQ(std::filesystem::status(bmp.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(bmp).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Gdiplus::Bitmap* loaded = Gdiplus::Bitmap::FromFile(name.c_str());
    EXPECT_EQ(loaded->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(loaded->GetWidth(), 128u);
    delete loaded;
  }
  EXPECT_EQ(filesIn(temporary.path()), 0u);  // the file, its folder and the reserved name are gone

  CBgImagePreview preview;
  ASSERT_TRUE(preview.LoadImageFile(folder.hostPath("halves.tga")));
  EXPECT_FLOAT_EQ(preview.imageWidth(), 128);
  EXPECT_EQ(filesIn(temporary.path()), 0u);

  // Other kinds are used as they are; a file that is not there, or cut short, is not converted.
  std::wstring png = folder.hostPath("halves.png");
  EXPECT_EQ(ConvertImageToTempBmp(png), 1);
  EXPECT_EQ(png, folder.hostPath("halves.png"));
  std::wstring missing = folder.hostPath("missing.pcx");
  EXPECT_EQ(ConvertImageToTempBmp(missing), 0);
  EXPECT_EQ(missing, folder.hostPath("missing.pcx"));
  std::filesystem::resize_file(folder / "halves.tga", 100);
  EXPECT_FALSE(preview.LoadImageFile(folder.hostPath("halves.tga")));
  EXPECT_FLOAT_EQ(preview.imageWidth(), 128);  // what it had stays
  EXPECT_EQ(filesIn(temporary.path()), 0u);
}

}  // namespace
