/*
 * Renders a background off screen with the host's graphics kernel and shows the picture in an
 * image control. The control passes its calls to an implementation object, which must be bound to
 * a background before a rebuild can succeed; the first rebuild sets up the device, view and model,
 * and later ones only render. A background outside any database is copied into a scratch database
 * that the preview owns. A finished picture is packed and parked under a mutex, then taken over on
 * the main thread, where its render number must still be the current one.
 */
#include "lighting/background/background_preview_by_gs.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/main_thread.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/gs/display_info.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/visual_style.h"
#include "hostapi/img/image_services.h"
#include "hostapi/img/korb_palette.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/sun.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/background/sun_sky_preview_render_monitor.h"
#include "lighting/working_database_scope.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

BEGIN_MESSAGE_MAP(NyBackgroundPreviewByGs, NyImageCtrl)
ON_MESSAGE(kPreviewImageReadyMessage, &NyBackgroundPreviewByGs::OnImageReady)
END_MESSAGE_MAP()

namespace {

constexpr int kAlreadyBound = 43;
constexpr int kNoObject = 15;
constexpr const wchar_t* kPreviewPreset = L"Low";
// What the graphics system is given as it stands (its own meaning).
constexpr int kPreviewDeviceRenderer = 3;
constexpr int kPreviewBackgroundMode = 0;
constexpr double kPreviewRenderTuning = -1.0;
constexpr int kPreviewVisualStyle = 8;
constexpr int kPaletteSize = 256;

void fillFromLowPreset(NyDbGlarionRenderSettings& settings) {
  // Without a document, a render context or a preset manager the settings keep the values they
  // were constructed with.
  NyApDocument* document = curDoc();
  if (document == nullptr) return;
  DocRenderContext* context = getDocRenderContext(getRenderService(), document, true);
  if (context == nullptr || context->presetManager() == nullptr) return;
  context->presetManager()->findPresetSettings(settings, kPreviewPreset);
}

std::vector<PALETTEENTRY> hostPalette() {
  std::vector<PALETTEENTRY> entries(kPaletteSize);
  // The call returns the number of entries copied, 0 on failure, and the vector is cut to it so
  // that the device gets no made-up colours.
  const UINT copied = GetPaletteEntries(GetKorbPaletteHandle(), 0, kPaletteSize, entries.data());
  entries.resize(copied);
  for (PALETTEENTRY& entry : entries) entry.peFlags = 255;
  return entries;
}

// A copy of the background of no database, of its own class, through its fields.
NyDbBackground* copyOf(const NyDbBackground& source) {
  // The runtime class makes the object, so the copy has the source's exact class without a list of
  // kinds here. The caller owns what is returned.
  NyRxObject* made = source.isA()->create();
  auto* copy = NyDbBackground::cast(made);
  if (copy == nullptr) {
    delete made;
    return nullptr;
  }
  NyDbDwgFiler out(NyDb::kCopyFiler, nullptr);
  if (source.dwgOutFields(&out) == Korb::eOk) {
    NyDbDwgFiler in(NyDb::kCopyFiler, nullptr, out.fields());
    if (copy->dwgInFields(&in) == Korb::eOk) return copy;
  }
  // Reached when writing or reading the fields failed; a half-filled copy is not handed out.
  delete copy;
  return nullptr;
}

// A packed bitmap of the 32-bit image, bottom-up as a device-independent bitmap keeps its rows.
PackedDib packedImageOf(const Rivo::Image& image) {
  const int width = image.size().width, height = image.size().height;
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = 32;
  // Rows of 32-bit pixels need no padding, so the size is a plain product: 290 by 145 gives 290 *
  // 4 * 145 = 168200 bytes.
  header.biSizeImage = DWORD(size_t(width) * 4 * size_t(height));
  PackedDib dib(std::malloc(sizeof header + header.biSizeImage));
  // A failed allocation gives an empty result, which takeFinishedImage treats as no picture.
  if (dib == nullptr) return dib;
  auto* bytes = static_cast<unsigned char*>(dib.get());
  std::memcpy(bytes, &header, sizeof header);
  unsigned char* bits = bytes + sizeof header;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = image.row(y);
    unsigned char* line = bits + size_t(height - 1 - y) * size_t(width) * 4;
    if (row != nullptr) {
      std::memcpy(line, row, size_t(width) * 4);
    } else {
      // A row the image cannot supply is zeroed, since malloc leaves the memory unset.
      std::memset(line, 0, size_t(width) * 4);
    }
  }
  return dib;
}

}  // namespace

NyBackgroundPreviewByGsImp::NyBackgroundPreviewByGsImp(NyBackgroundPreviewByGs& owner, unsigned width,
                                                       unsigned height)
    : width_(width),
      height_(height),
      settings_(std::make_unique<NyDbGlarionRenderSettings>()),
      owner_(owner) {
  displayRatio_ = displayRatio();
  fillFromLowPreset(*settings_);
}

NyBackgroundPreviewByGsImp::~NyBackgroundPreviewByGsImp() {
  // The render is stopped first because it uses the output image and the database. The graphics go
  // next, as the view shows the database's model space, and only then may the scratch database be
  // deleted. A database the caller bound is left alone.
  stopRender();
  tearDown();
  monitor_.reset();
  lastImage_.reset();
  if (ownsDatabase_ != 0) {
    backgroundId_ = NyDbObjectId();
    delete database_;
  }
}

// Compares the display with the preview by the square roots of their areas: for a 1920 by 1080
// display and a 290 by 145 preview that is 1440 / 205.06, about 7.02.
double NyBackgroundPreviewByGsImp::displayRatio() const {
  int displayWidth = 0, displayHeight = 0, depth = 0, rate = 0;
  nygsGetDisplayInfo(displayWidth, displayHeight, depth, rate);
  const double preview = std::sqrt(double(width_) * double(height_));
  // Keeps a preview without area from dividing by zero.
  if (!(preview > 0.1)) return 1.0;
  return std::sqrt(double(displayWidth) * double(displayHeight)) / preview;
}

int NyBackgroundPreviewByGsImp::bindId(const NyDbObjectId& backgroundId) {
  if (backgroundId.isNull() || !backgroundId.isValid()) return Korb::eInvalidObjectId;
  // A preview is bound once; a second background is refused even when it is the same one.
  if (!backgroundId_.isNull()) return kAlreadyBound;
  return bindDatabaseOf(backgroundId);
}

// The id and its database are kept only once every check has passed, so a failed bind leaves the
// preview free to bind another background.
int NyBackgroundPreviewByGsImp::bindDatabaseOf(const NyDbObjectId& backgroundId) {
  NyDbDatabase* database = backgroundId.database();
  if (database == nullptr) return kNoObject;
  if (database_ != nullptr && database_ != database) return kAlreadyBound;
  // Model space is opened only to prove that it can be, since setUp needs it for the view.
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database->modelSpaceId(), NyDb::kForRead);
  if (!modelSpace) return Korb::eInvalidObjectId;
  backgroundId_ = backgroundId;
  database_ = database;
  return Korb::eOk;
}

int NyBackgroundPreviewByGsImp::bindObject(NyDbBackground* background) {
  if (background == nullptr) return kNoObject;
  if (!backgroundId_.isNull()) return kAlreadyBound;
  // A background that lives in a database is shown in place; any other is copied, so later changes
  // to the caller's object do not reach the preview.
  if (background->objectId().isValid()) return bindId(background->objectId());
  return previewInScratchDatabase(background);
}

int NyBackgroundPreviewByGsImp::previewInScratchDatabase(NyDbBackground* background) {
  NyDbBackground* copy = copyOf(*background);
  if (copy == nullptr) return kNoObject;
  // The scratch database stays with this pointer until the binding succeeds, so each early return
  // below deletes it.
  auto scratch = std::make_unique<NyDbDatabase>(true);
  if (const int es = AddPreviewSolid(scratch.get()); es != Korb::eOk) {
    delete copy;
    return es;
  }
  NyDbObjectId copyId;
  if (const int es = AppendToNamedDictionary(copy, kBackgroundDictionary, scratch.get(), copyId);
      es != Korb::eOk) {
    // The copy is deleted by hand only while the dictionary has not taken it. Once appended it
    // belongs to the database, which is why the later returns leave it alone.
    delete copy;
    return es;
  }
  if (auto* sky = NyDbSkyBackground::cast(background)) {
    if (!sky->sunId().isValid()) return Korb::eInvalidObjectId;
    // The scratch sky needs a sun in its own database, so a new one is added there and given the
    // values of the source's sun.
    auto* sun = new NyDbSun();
    NyDbObjectId sunId;
    if (const int es = AppendToNamedDictionary(sun, kSunDictionary, scratch.get(), sunId); es != Korb::eOk) {
      delete sun;
      return es;
    }
    if (const int es = nyedCopyNyDbSun(sky->sunId(), sunId); es != Korb::eOk) return es;
    NyDbObjectPointer<NyDbSkyBackground> scratchSky(copyId, NyDb::kForWrite);
    if (!scratchSky) return scratchSky.openStatus();
    if (const int es = scratchSky->setSunId(sunId); es != Korb::eOk) return es;
  }
  NyDbDatabase* database = scratch.get();
  const int es = bindDatabaseOf(copyId);
  if (es != Korb::eOk || database_ != database) return es;
  // Ownership passes from the local pointer to database_, and the flag tells the destructor to
  // delete it.
  scratch.release();
  ownsDatabase_ = 1;
  return Korb::eOk;
}

bool NyBackgroundPreviewByGsImp::hasValidBinding() const {
  return database_ != nullptr && backgroundId_.isValid() && backgroundId_.database() == database_;
}

bool NyBackgroundPreviewByGsImp::setUp() {
  RyIntImgServices* services = getImageServices();
  // Refuses to run twice: a second set-up would overwrite pointers still in use.
  if (!hasValidBinding() || setUp_ != 0 || services == nullptr) return false;
  outputImage_ = services->createZeroedImage(int(width_), int(height_), false);
  manager_ = nygsGetGsManager();
  if (outputImage_ == nullptr || manager_ == nullptr) return tearDown(), false;
  kernel_ = manager_->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
  device_ = manager_->createOffScreenDevice(kernel_);
  if (kernel_ == nullptr || device_ == nullptr) return tearDown(), false;
  view_ = kernel_->createView();
  device_->onSize(int(width_), int(height_));
  device_->setDeviceRenderer(kPreviewDeviceRenderer);
  const std::vector<PALETTEENTRY> palette = hostPalette();
  device_->setLogicalPalette(palette.data(), int(palette.size()));
  device_->add(view_);
  device_->setBackgroundMode(kPreviewBackgroundMode);
  model_ = manager_->getDBModel(kernel_);
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database_->modelSpaceId(), NyDb::kForRead);
  if (!modelSpace || view_ == nullptr || !view_->add(modelSpace.object(), model_)) {
    // Model space is closed before tearDown empties the view that was to show it.
    modelSpace.close();
    return tearDown(), false;
  }
  modelSpace.close();
  view_->setVisualStyle(NyGiVisualStyle(kPreviewVisualStyle));
  // Set last, so that after a failure rebuild clears the remains and tries again.
  setUp_ = 1;
  return true;
}

void NyBackgroundPreviewByGsImp::releaseGraphics() {
  if (view_ != nullptr) {
    // The view is emptied and taken off the device before the kernel that made it deletes it, and
    // the kernel itself is released last.
    view_->eraseAll();
    if (device_ != nullptr) device_->erase(view_);
    kernel_->deleteView(view_);
  }
  if (manager_ != nullptr) manager_->releaseGraphicsKernel(kernel_);
  view_ = nullptr;
  device_ = nullptr;
  model_ = nullptr;
  kernel_ = nullptr;
}

bool NyBackgroundPreviewByGsImp::tearDown() {
  // A running render writes into the output image, so it must have stopped before the image is
  // released.
  stopRender();
  releaseGraphics();
  setUp_ = 0;
  RyIntImgServices2* services = getImageServices2();
  if (outputImage_ == nullptr) return true;
  // The image is kept when there is no service to release it, and false makes rebuild give up.
  if (services == nullptr) return false;
  services->releaseImage(std::move(outputImage_));
  return true;
}

void NyBackgroundPreviewByGsImp::stopRender() {
  if (monitor_ != nullptr) monitor_->stopAndWait();
}

bool NyBackgroundPreviewByGsImp::render() {
  if (setUp_ == 0 || !hasValidBinding()) return false;
  const WorkingDatabaseScope working(database_);
  view_->setRenderTuning(kPreviewRenderTuning);
  // Worked out again for each render, since the display mode may have changed since the last one.
  displayRatio_ = displayRatio();
  SetSkyPreviewView(view_, backgroundId_, displayRatio_ * 0.5);
  // The bound id is the same for every render; clearing it first makes the next call a change and
  // not a repeat.
  view_->setBackground(NyDbObjectId());
  view_->setBackground(backgroundId_);
  // The corners are inclusive: 290 by 145 pixels run from 0, 0 to 289, 144.
  const NyGsDCRect rect{0, 0, int(width_) - 1, int(height_) - 1};
  if (monitor_ != nullptr) {
    ResetImageCtrlImage(&owner_);
    // The previous render must have ended before the same output image is used again.
    monitor_->stopAndWait();
  } else {
    monitor_ = std::make_unique<NySunSkyPreviewRenderMonitor>(*this);
  }
  // Raised after the old render has stopped and before the new one starts, so a message still
  // queued from the old one no longer matches.
  ++renderNumber_;
  monitor_->renderStarting();
  if (!view_->renderToImage(outputImage_.get(), settings_.get(), monitor_.get(), rect)) {
    // Nothing started, so no finished status will come: the preview stays empty.
    monitor_->onRenderStatusChanged(kRenderNothingToRender);
    monitor_ = std::make_unique<NySunSkyPreviewRenderMonitor>(*this);
    return false;
  }
  return true;
}

bool NyBackgroundPreviewByGsImp::rebuild() {
  // The first call, or one after releasePreview or a failed set-up, clears what is left and builds
  // the graphics; otherwise they are reused.
  if (setUp_ == 0 && (!tearDown() || !setUp())) return false;
  return render();
}

void NyBackgroundPreviewByGsImp::keepFinishedImage() {
  // The pixels are packed before the lock is taken, so the mutex is held only for the hand-over.
  PackedDib dib = outputImage_ != nullptr ? packedImageOf(*outputImage_) : PackedDib();
  const std::lock_guard lock(handOffMutex_);
  finishedImage_ = std::move(dib);
  finishedNumber_ = renderNumber_;
}

void NyBackgroundPreviewByGsImp::handOverFinishedImage() {
  const unsigned number = renderNumber_;
  if (isMainThread()) {
    takeFinishedImage(number);
  } else if (owner_.GetSafeHwnd() != nullptr) {
    // Posted and not sent: the main thread may be waiting in stopAndWait, and a sent message would
    // then block both threads.
    owner_.PostMessage(kPreviewImageReadyMessage, WPARAM(number));
  }
}

void NyBackgroundPreviewByGsImp::takeFinishedImage(unsigned renderNumber) {
  PackedDib dib;
  {
    const std::lock_guard lock(handOffMutex_);
    // Drops a late picture: a message for render 3 that arrives once render 4 has begun finds
    // renderNumber_ at 4 and changes nothing.
    if (finishedImage_ == nullptr || finishedNumber_ != renderNumber || renderNumber != renderNumber_) return;
    dib = std::move(finishedImage_);
  }
  lastImage_ = std::move(dib);
  owner_.painter().clear();
  // lastImage_ owns the memory whose pointer the painter is given.
  owner_.painter().setImage(lastImage_.get());
  if (owner_.GetSafeHwnd() != nullptr) owner_.Invalidate(TRUE);
}

NyBackgroundPreviewByGs::NyBackgroundPreviewByGs(unsigned width, unsigned height)
    : graphics_(std::make_unique<NyBackgroundPreviewByGsImp>(*this, width, height)) {}

NyBackgroundPreviewByGs::~NyBackgroundPreviewByGs() {
  // Done while the control's other members and base still exist, because the implementation holds
  // a reference to the control and stops its render here.
  graphics_.reset();
}

int NyBackgroundPreviewByGs::setBackgroundId(const NyDbObjectId& backgroundId) {
  return graphics_->bindId(backgroundId);
}

int NyBackgroundPreviewByGs::setBackground(NyDbBackground* background) {
  return graphics_->bindObject(background);
}

bool NyBackgroundPreviewByGs::rebuildPreview() {
  return graphics_->rebuild();
}

void NyBackgroundPreviewByGs::releasePreview() {
  // The control lets go of the picture before its memory is freed. The binding stays, so a later
  // rebuildPreview can set everything up again.
  ResetImageCtrlImage(this);
  graphics_->freeLastImage();
  graphics_->tearDown();
}

LRESULT NyBackgroundPreviewByGs::OnImageReady(WPARAM renderNumber, LPARAM) {
  // Runs on the window's own thread, as the message was posted to it.
  graphics_->takeFinishedImage(unsigned(renderNumber));
  return 0;
}
