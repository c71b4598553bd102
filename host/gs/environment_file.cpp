/*
 * Turns a background's environment source into the picture and tone settings for one render. The
 * source is asked for its description first, then the named file is read, and only then is the
 * viewport opened for its tone operator. A switched-off or unreadable environment therefore ends
 * early with no value.
 */
#include "host/gs/environment_file.h"

#include <memory>
#include <string>

#include "hostapi/db/gi_photographic_exposure.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/print.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::Gs {
namespace {

// The tone operator can sit on a view table record or on a layout viewport; an object that is
// neither gives default-constructed parameters.
NyGiPhotographicExposureParameters toneParametersOf(const NyDbObjectId& viewportId) {
  NyDbObjectPointer<NyDbObject> viewport(viewportId, NyDb::kForRead);
  if (const auto* record = NyDbAbstractViewTableRecord::cast(viewport.object()))
    return record->toneOperatorParameters();
  if (const auto* layoutViewport = NyDbViewport::cast(viewport.object()))
    return layoutViewport->toneOperatorParameters();
  return {};
}

}  // namespace

std::optional<Render::Environment> environmentOf(const NyDbObjectId& viewportId,
                                                 const NyGsEnvironmentSource& source) {
  NyGsEnvironmentDescription description;
  if (!source.environmentDescription(description)) return std::nullopt;
  auto image = std::make_shared<Img::HdrImage>();
  // This text stands when the file name is empty, because the || below then skips the reader that
  // is passed the string.
  std::string error = "no picture is named";
  if (description.imageFile.empty() ||
      !Img::readRgbeFile(Korb::nativePath(description.imageFile), *image, error)) {
    nyutPrintf(L"\nThe environment \"%s\" is not rendered: %s. The view renders without it.",
               description.imageFile.c_str(), Korb::fromUtf8(error).c_str());
    return std::nullopt;
  }
  const NyGiPhotographicExposureParameters tone = toneParametersOf(viewportId);
  Render::Environment environment;
  environment.image = std::move(image);
  environment.tone = Render::toneOf(tone.brightness(), tone.whitePoint());
  return environment;
}

}  // namespace Korb::Gs
