#pragma once
// The render-job interface for the host's other modules (above all its render window): plain
// exported functions on the render jobs of a document (null: the current document) after they ran.
//
// Statuses: 0 success, 3 bad input, no such job or a render that failed, 22 no such job or an image
// not saved, 374 no render context for the document (none is made, except by getViewportImage), 506
// a null argument, and a failed write of a given image (Korb::eFileWriteError). The context is looked
// up before the arguments are tested.
#include <memory>

#include "hostapi/korb_api.h"
#include "hostapi/rx/string_array.h"

class NyApDocument;
class NyDbGlarionRenderSettings;
class NyDbRenderGlobal;
class RenderDataReactor;

namespace Rivo {
class Image;
}

// Copies of the job's render output settings and render preset.
KORB_EXPORT int getRenderJobSettings(NyDbRenderGlobal* global, NyDbGlarionRenderSettings* settings, int jobId,
                                     NyApDocument* document);
// Saves the job's image, or the image given, under the option string (see image_option_string.h).
// With an image: 0 when it was written, 3 when the option string is bad or names no writer,
// eFileWriteError when the writer failed. Without one: 0 when the job's image was saved, 3 for a bad
// option string, 22 when there is no such job or it was not saved.
KORB_EXPORT int saveRenderJobImage(NyString path, NyString options, int jobId, NyApDocument* document,
                                   Rivo::Image* image);
// A picture of the current document's current viewport (none when it cannot be taken); the caller
// owns it and gives it back to the image services.
KORB_EXPORT int getViewportImage(std::unique_ptr<Rivo::Image>* image);
KORB_EXPORT int getRenderJobViewInfo(int* viewportNumber, NyString* viewName, int jobId,
                                     NyApDocument* document);
// Renders the job again with the copies it keeps, in its document made current: 0 when it rendered,
// 3 when it could not start or the render failed.
KORB_EXPORT int rerender(int jobId, NyApDocument* document);
// 3 for the job being rendered.
KORB_EXPORT int deleteRenderJob(int jobId, NyApDocument* document);
// A reactor registered twice is told everything twice; one unregister removes every entry of it.
KORB_EXPORT int registerRenderDataReactor(RenderDataReactor* reactor, NyApDocument* document);
KORB_EXPORT int unregisterRenderDataReactor(RenderDataReactor* reactor, NyApDocument* document);
