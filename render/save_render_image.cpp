#include "render/save_render_image.h"

#include <cstring>
#include <memory>

#include "core/resource_string.h"
#include "hostapi/ed/print.h"
#include "hostapi/img/image_services.h"
#include "render/image_file_name.h"
#include "render/image_writer.h"
#include "render/render_image_strings.h"

namespace {

void reportNotSaved() {
  nyutPrintf(L"%s\n", resourceString(kStrImageNotSaved).c_str());
}

CImageOption defaultStoredOption() {
  CPngOption option;
  option.setDpi(150);
  option.depthIndex = kDepthRgb32;
  return option;
}

// A copy of the job's image for the writer, so that preparing it for the file leaves the job's
// own image as the renderer left it.
std::unique_ptr<Rivo::Image> copyForSaving(RyIntImgServices& services, const Rivo::Image& image) {
  const Rivo::Size size = image.size();
  const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
  auto pixels = std::make_unique<std::uint8_t[]>(rowBytes * static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    std::memcpy(pixels.get() + rowBytes * static_cast<std::size_t>(y), image.row(y), rowBytes);
  }
  auto copy =
      services.createImage(std::move(pixels), size.width, size.height, rowBytes, image.alphaIsTransparency());
  services.setAlphaUsage(*copy, true);
  return copy;
}

}  // namespace

bool saveRenderImage(const Rivo::Image* image, std::wstring* saveFileName,
                     std::optional<CImageOption>& storedOption, const std::wstring& path, bool asIs) {
  if (saveFileName == nullptr || image == nullptr) {
    return false;
  }
  std::wstring target = path;
  if (!asIs) {
    if (!path.empty()) {
      *saveFileName = path;
    }
    target = *saveFileName;
  }
  if (target.empty()) {
    return false;
  }
  if (!storedOption) {
    storedOption = defaultStoredOption();
  }
  // The name and the writer are settled before anything is written.
  target = imageFileName(target);
  const ImageWriter writer = imageWriterForExtension(fileExtension(target));
  if (writer == nullptr) {
    reportNotSaved();
    return false;
  }
  RyIntImgServices* services = getImageServices();
  const bool copyable =
      services != nullptr && image->isValid() && image->dataModel().sameLayout(Rivo::RgbModel(32));
  std::unique_ptr<Rivo::Image> copy = copyable ? copyForSaving(*services, *image) : nullptr;
  const bool saved = writer(copy ? copy.get() : image, target, &*storedOption);
  if (!saved) {
    reportNotSaved();
  }
  if (copy) {
    if (RyIntImgServices2* services2 = getImageServices2()) {
      services2->releaseImage(std::move(copy));
    }
  }
  return saved;
}
