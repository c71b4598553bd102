/*
 * Shows an image background as a small picture of the screen with the image placed on it. Loading
 * draws the file into a square bitmap of fixed size and remembers the file's true width and
 * height; TGA and PCX files are first converted to a temporary BMP. The layout works from that
 * true size and the background's placement, and finds where screen and image fall inside the
 * control. Painting goes through a back buffer, redrawn only when dirty_ is set or the buffer was
 * dropped by a resize.
 */
#include "lighting/background/bg_image_preview.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "core/resource_handle_switch.h"
#include "hostapi/img/image_services.h"
#include "hostapi/img/rivo_read.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/scene/background.h"
#include "hostapi/win/file_handles.h"
#include "lighting/background/tip_request.h"
#include "lighting/lighting_resources.h"

BEGIN_MESSAGE_MAP(CBgImagePreview, NyBackgroundPreviewBaseStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kNotAnImageBackground = 340;
constexpr unsigned kStrImageTip = 5372, kStrNoImageTip = 5373;
constexpr DWORD kPathRoom = 260;
constexpr float kSide = float(CBgImagePreview::kImageSide);
const Gdiplus::Color kSurround(255, 211, 211, 211);

// The ending comes back with its dot, so X.TGA gives ".tga". A dot in a folder name does not
// count: a.b\file gives an empty string.
std::wstring lowerExtension(const std::wstring& fileName) {
  const std::size_t dot = fileName.find_last_of(L'.');
  const std::size_t separator = fileName.find_last_of(L"\\/");
  if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator)) return {};
  std::wstring extension = fileName.substr(dot);
  for (wchar_t& c : extension) c = wchar_t(std::towlower(c));
  return extension;
}

// The part of the 512 by 512 image seen in `clip` of the picture `whole`, mirrored as the scales ask.
Gdiplus::RectF sourcePart(const Gdiplus::RectF& clip, const Gdiplus::RectF& whole, float xScale,
                          float yScale) {
  // Both sizes of the whole picture must be above zero, which the callers check. For a picture 100
  // wide at x 0 and a clip from 25 to 75, the part starts at 25 * 512 / 100 = 128 and is 256 wide.
  Gdiplus::RectF part((clip.X - whole.X) * kSide / whole.Width, (clip.Y - whole.Y) * kSide / whole.Height,
                      clip.Width * kSide / whole.Width, clip.Height * kSide / whole.Height);
  // A negative width makes GDI+ read the source backwards. The part from 128, 256 wide, becomes
  // one from 384 with width -256, which covers the same distance from the opposite edge.
  if (xScale < 0) part.X = kSide - part.X, part.Width = -part.Width;
  if (yScale < 0) part.Y = kSide - part.Y, part.Height = -part.Height;
  return part;
}

bool inside(const Gdiplus::RectF& inner, const Gdiplus::RectF& outer) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
         inner.Y + inner.Height <= outer.Y + outer.Height;
}

// Writes through the handle the target already holds open. Every failure found before the frame is
// written ends in false, including the exception createImageFrame may throw; removing the
// half-made file is left to the caller.
bool writeBmp(Rivo::RowSource& rows, const TemporaryBmp& target) {
  const Rivo::FormatCodec* codec = RivoFormatCodecLibrary::getFormatCodec(Rivo::kCodecBmp);
  if (codec == nullptr ||
      !Rivo::FileWriteDescriptor::isCompatibleFormatCodec(*codec, rows.dataModel(), rows.size())) {
    return false;
  }
  Rivo::FileWriteDescriptor writer(*codec);
  if (!writer.setFileSpecifier(Rivo::FileSpecifier(target.fileName(), target.file()))) return false;
  try {
    writer.createImageFrame(rows.dataModel(), rows.size());
  } catch (const Rivo::RIVOException&) {
    return false;
  }
  for (const Rivo::Property& property : writer.propertiesToSet()) writer.setProperty(property);
  return writer.writeFrame(rows);
}

}  // namespace

TemporaryBmp::~TemporaryBmp() {
  discard();
}

// The folder takes the reserved name without its ending; it is made only where nothing has that
// name, so a link planted there makes the conversion fail instead of redirecting it.
bool TemporaryBmp::create() {
  // An object used a second time first removes what it made before.
  discard();
  wchar_t folder[kPathRoom] = {};
  wchar_t reserved[kPathRoom] = {};
  // GetTempPathW answers with the length it needs when the buffer is too small, so a length of
  // kPathRoom or more is a failure. GetTempFileNameW creates an empty file to reserve the name:
  // Img1A.tmp leads to the folder Img1A and in it Img1A.bmp.
  const DWORD length = GetTempPathW(kPathRoom, folder);
  if (length == 0 || length >= kPathRoom || GetTempFileNameW(folder, L"Img", 0, reserved) == 0) return false;
  reservedName_ = reserved;
  const std::wstring base = reservedName_.substr(0, reservedName_.find_last_of(L'.'));
  PSECURITY_DESCRIPTOR ownerOnly = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &ownerOnly,
                                                            nullptr)) {
    discard();
    return false;
  }
  SECURITY_ATTRIBUTES security;
  security.lpSecurityDescriptor = ownerOnly;
  bool made = CreateDirectoryW(base.c_str(), &security) != FALSE;
  if (made) {
    // Each name is stored only once its folder or file has been made here, so discard never
    // removes something that was there before.
    folderName_ = base;
    const std::wstring bmp = base + L"\\" + base.substr(base.find_last_of(L"\\/") + 1) + L".bmp";
    file_ = CreateFileW(bmp.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    made = file_ != INVALID_HANDLE_VALUE;
    if (made) fileName_ = bmp;
    // The other methods test the handle against null only, so INVALID_HANDLE_VALUE must not stay
    // in it.
    if (!made) file_ = nullptr;
  }
  LocalFree(ownerOnly);
  if (!made) discard();
  return made;
}

// Closes the handle but leaves everything on disk: with the names forgotten, neither discard nor
// the destructor deletes it.
void TemporaryBmp::release() {
  if (file_ != nullptr) CloseHandle(file_);
  file_ = nullptr;
  reservedName_.clear(), folderName_.clear(), fileName_.clear();
}

// The order matters: the handle is closed before its file is deleted, and the file goes before the
// folder, since RemoveDirectoryW takes only an empty one. Names not set are skipped, so this also
// works after a create that stopped halfway, or when called twice.
void TemporaryBmp::discard() {
  if (file_ != nullptr) CloseHandle(file_);
  file_ = nullptr;
  if (!fileName_.empty()) DeleteFileW(fileName_.c_str());
  if (!folderName_.empty()) RemoveDirectoryW(folderName_.c_str());
  if (!reservedName_.empty()) DeleteFileW(reservedName_.c_str());
  reservedName_.clear(), folderName_.clear(), fileName_.clear();
}

// Answers 1 both for a finished conversion and for a file that needs none, whose name stays as it
// was; 0 is a failure, again with the name unchanged. With made given, the BMP lasts until that
// object discards it. Without it, the BMP stays on disk and removing it falls to the caller.
int ConvertImageToTempBmp(std::wstring& fileName, TemporaryBmp* made) {
  const std::wstring extension = lowerExtension(fileName);
  const bool tga = extension == L".tga";
  if (!tga && extension != L".pcx") return 1;
  if (getImageServices() == nullptr) return 0;
  TemporaryBmp own;
  TemporaryBmp& target = made != nullptr ? *made : own;
  if (!target.create()) return 0;
  Rivo::FileReadDescriptor reader{Rivo::FileSpecifier(fileName)};
  // A TGA file is read whole into an image first, a PCX file row by row.
  std::unique_ptr<Rivo::Image> image =
      reader.isValid() && tga ? reader.readImage(Rivo::kOrientationTopDown, 5) : nullptr;
  // The image is declared before the rows taken from it, so it is destroyed after them.
  std::unique_ptr<Rivo::RowSource> rows = !reader.isValid() ? nullptr
                                          : tga             ? (image ? image->rowSource() : nullptr)
                                                            : reader.readRows();
  if (rows == nullptr || !writeBmp(*rows, target)) {
    target.discard();
    return 0;
  }
  fileName = target.fileName();
  if (made == nullptr) own.release();
  return 1;
}

CBgImagePreview::CBgImagePreview()
    : image_(std::make_unique<Gdiplus::Bitmap>(kImageSide, kImageSide, Gdiplus::PixelFormat32bppARGB)) {}

CBgImagePreview::~CBgImagePreview() = default;

// A background of another kind is refused, and an earlier binding stays.
int CBgImagePreview::setBackground(NyDbBackground* background) {
  auto* image = NyDbImageBackground::cast(background);
  if (image == nullptr) return kNotAnImageBackground;
  background_ = image;
  return Korb::eOk;
}

bool CBgImagePreview::rebuildPreview() {
  if (background_ == nullptr) return false;
  LoadImageFile(background_->imageFilename());
  position_ = nyGsImagePositionOf(background_->fitToScreen(), background_->useTiling());
  xOffset_ = float(background_->xOffset());
  // The layout's y runs downwards, as GDI+'s does, so the background's offset changes sign: 20
  // becomes -20.
  yOffset_ = -float(background_->yOffset());
  xScale_ = float(background_->xScale());
  yScale_ = float(background_->yScale());
  dirty_ = true;
  if (GetSafeHwnd() != nullptr) Invalidate();
  return true;
}

// fileName_ is set before the file is read, so the tip names the requested file even when loading
// fails. A failure leaves the earlier picture and its size as they were.
bool CBgImagePreview::LoadImageFile(const std::wstring& fileName) {
  fileName_ = fileName;
  std::wstring loaded = fileName;
  // Declared before the bitmap so that it is destroyed after it: GDI+ keeps a file open as long as
  // its bitmap lives, and the temporary file can be deleted only then.
  TemporaryBmp converted;
  ConvertImageToTempBmp(loaded, &converted);
  const std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(loaded.c_str()));
  // FromFile can return an object for a file it could not read, so the status has to be checked as
  // well as the pointer.
  if (bitmap == nullptr || bitmap->GetLastStatus() != Gdiplus::Ok) return false;
  imageWidth_ = float(bitmap->GetWidth());
  imageHeight_ = float(bitmap->GetHeight());
  Gdiplus::Graphics graphics(image_.get());
  // DrawImage blends, so without clearing, the earlier picture would show through the transparent
  // parts of a new one.
  graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
  // The proportions are given up here: an image of 1024 by 256 is halved in width and doubled in
  // height. Drawing into a rectangle laid out from the true size restores them.
  graphics.DrawImage(bitmap.get(), Gdiplus::RectF(0, 0, kSide, kSide));
  dirty_ = true;
  return true;
}

CString CBgImagePreview::tipText() const {
  const ResourceHandleSwitch resources(lightingResources());
  if (fileName_.empty()) return CString(lightingString(kStrNoImageTip).c_str());
  std::wstring text = lightingString(kStrImageTip);
  // The name is put in by replacing text, not by formatting, so a percent sign in the path stays
  // an ordinary character.
  const std::size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, fileName_);
  return CString(text.c_str());
}

BOOL CBgImagePreview::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (answerTipRequest(lParam, tipText())) return TRUE;
  return NyBackgroundPreviewBaseStatic::OnNotify(wParam, lParam, result);
}

NyGsImagePlacement CBgImagePreview::placement() const {
  return {position_, xScale_, yScale_, xOffset_, yOffset_, imageWidth_, imageHeight_};
}

// Lays the image out at full screen size first, then scales and shifts screen and image together
// into the control's rectangle less a margin.
CBgImagePreview::ClientLayout CBgImagePreview::layoutFor(int left, int top, int width, int height) const {
  const NyGsImageLayout view = nyGsLayoutBackgroundImage(placement(), screenWidth_, screenHeight_);
  // The margin is a tenth of the shorter side: 200 by 100 gives 10, which leaves a box of 180 by
  // 80.
  const float m = 0.1f * float(std::min(width, height));
  const float cw = float(width) - 2 * m, ch = float(height) - 2 * m;
  const float boxLeft = float(left) + m, boxTop = float(top) + m;
  // What is fitted into the box: the screen and the image together when centred, else the screen.
  NyGsRectF fitted = view.screen;
  // A centred image may stick out of the screen, and this keeps all of it in the box. With a
  // screen from 0 to 1000 and an image from -200 to 1200, the fitted width is 1400.
  if (view.position == kGsImageCentre) {
    const float minX = std::min(view.screen.x, view.image.x), minY = std::min(view.screen.y, view.image.y);
    const float maxX = std::max(view.screen.x + view.screen.width, view.image.x + view.image.width);
    const float maxY = std::max(view.screen.y + view.screen.height, view.image.y + view.image.height);
    fitted = {minX, minY, maxX - minX, maxY - minY};
  }
  float k = 0, x0 = 0, y0 = 0;
  // Compares the proportions without dividing; the tighter side sets the scale and the other is
  // centred. A screen of 1600 by 1200 in a box of 180 by 80 gives 216000 > 128000, so k is 80 /
  // 1200, the width about 107, and about 37 stays free on each side.
  if (fitted.height * cw > fitted.width * ch) {
    k = ch / fitted.height;
    x0 = boxLeft - fitted.x * k + (cw - fitted.width * k) / 2;
    y0 = boxTop - fitted.y * k;
  } else {
    k = cw / fitted.width;
    x0 = boxLeft - fitted.x * k;
    y0 = boxTop - fitted.y * k + (ch - fitted.height * k) / 2;
  }
  // One scale and origin serve both rectangles, which keeps the image's place relative to the
  // screen.
  const auto map = [&](const NyGsRectF& r) {
    return Gdiplus::RectF(x0 + r.x * k, y0 + r.y * k, r.width * k, r.height * k);
  };
  return {map(view.screen), map(view.image)};
}

BOOL CBgImagePreview::OnEraseBkgnd(CDC* /*dc*/) {
  return TRUE;  // the paint covers the whole client area
}

void CBgImagePreview::OnSize(UINT type, int width, int height) {
  NyBackgroundPreviewBaseStatic::OnSize(type, width, height);
  dirty_ = true;
  // The buffer has the old client size, so the next paint makes a new one.
  backBuffer_.reset();
}

void CBgImagePreview::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // An empty client area leaves before a bitmap of no size is asked for; the CPaintDC above has
  // validated the region by then.
  if (client.Width() <= 0 || client.Height() <= 0) return;
  bool fresh = false;
  if (backBuffer_ == nullptr) {
    backBuffer_ =
        std::make_unique<Gdiplus::Bitmap>(client.Width(), client.Height(), Gdiplus::PixelFormat32bppARGB);
    fresh = true;
  }
  if (dirty_ || fresh) {
    // The drawing methods read layout_, so it must be brought up to date before drawScene runs.
    layout_ = layoutFor(0, 0, client.Width(), client.Height());
    dirty_ = false;
    Gdiplus::Graphics buffer(backBuffer_.get());
    drawScene(buffer, client.Width(), client.Height());
  }
  Gdiplus::Graphics window(dc.GetSafeHdc());
  window.DrawImage(backBuffer_.get(), 0, 0);
}

// Paints from back to front: surround, a shadow 5 pixels to the right and down, the white screen,
// its outline, then the image. The image comes last and may cover the outline.
void CBgImagePreview::drawScene(Gdiplus::Graphics& graphics, int width, int height) {
  const Gdiplus::SolidBrush surround(kSurround), black(Gdiplus::Color(255, 0, 0, 0)),
      white(Gdiplus::Color(255, 255, 255, 255));
  graphics.FillRectangle(&surround, 0, 0, width, height);
  const Gdiplus::RectF& screen = layout_.screen;
  graphics.FillRectangle(&black, Gdiplus::RectF(screen.X + 5, screen.Y + 5, screen.Width, screen.Height));
  graphics.FillRectangle(&white, screen);
  const Gdiplus::Pen outline(Gdiplus::Color(255, 0, 0, 0), 1.0f);
  graphics.DrawRectangle(&outline, screen);
  if (position_ == kGsImageTile) {
    drawTiles(graphics);
  } else {
    drawPlaced(graphics);
  }
}

void CBgImagePreview::drawTiles(Gdiplus::Graphics& graphics) {
  const Gdiplus::RectF& tile = layout_.image;
  const Gdiplus::RectF& screen = layout_.screen;
  // Keeps the loops below finite: a tile of no width or height would never move them on.
  if (tile.Width <= 0 || tile.Height <= 0) return;
  for (float y = tile.Y; y < screen.Y + screen.Height; y += tile.Height) {
    for (float x = tile.X; x < screen.X + screen.Width; x += tile.Width) {
      const Gdiplus::RectF cell(x, y, tile.Width, tile.Height);
      Gdiplus::RectF clip;
      // A tile over the edge is cut and its source cut to match: one 40 wide that sticks out by 10
      // on the right is drawn 30 wide from 30 * 512 / 40 = 384 source units.
      if (!Gdiplus::RectF::Intersect(clip, cell, screen)) continue;
      const Gdiplus::RectF part = sourcePart(clip, cell, xScale_, yScale_);
      graphics.DrawImage(image_.get(), clip, part.X, part.Y, part.Width, part.Height, Gdiplus::UnitPixel);
    }
  }
}

void CBgImagePreview::drawPlaced(Gdiplus::Graphics& graphics) {
  const Gdiplus::RectF& image = layout_.image;
  if (image.Width <= 0 || image.Height <= 0) return;
  Gdiplus::RectF clip = image;
  // An image wholly within the screen is drawn uncut; one that misses the screen altogether is not
  // drawn.
  if (!inside(image, layout_.screen) && !Gdiplus::RectF::Intersect(clip, image, layout_.screen)) return;
  const Gdiplus::RectF part = sourcePart(clip, image, xScale_, yScale_);
  graphics.DrawImage(image_.get(), clip, part.X, part.Y, part.Width, part.Height, Gdiplus::UnitPixel);
}
