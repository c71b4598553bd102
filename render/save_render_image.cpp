#include "render/save_render_image.h"

#include <memory>

#include "core/resource_string.h"
#include "hostapi/ed/print.h"
#include "hostapi/img/image_services.h"
#include "render/image_file_name.h"
#include "render/image_writer.h"
#include "render/render_image_copy.h"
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
  // The writer gets a copy, so that preparing it for the file leaves the job's own image as the
  // renderer left it.
  RyIntImgServices* services = getImageServices();
  std::unique_ptr<Rivo::Image> copy = services != nullptr ? copyRenderImage(*services, *image) : nullptr;
  if (copy) {
    services->setAlphaUsage(*copy, true);
  }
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
