/*
 * Lets other host modules read, save, repeat and delete a document's render jobs by id, and
 * register reactors. Each exported function first gets the document's context and answers
 * eNotApplicable without one; argument tests and the job lookup come after that. Saving has two
 * paths: an image passed in goes straight to the writer named by the option string, while the
 * job's own image goes through saveRenderImage together with the job's file name.
 */
#include "render/render_job_exports.h"

#include "core/resource_string.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/print.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "hostapi/img/image_services.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/status.h"
#include "render/doc_render_context.h"
#include "render/image_option_string.h"
#include "render/render_image_strings.h"
#include "render/render_job.h"
#include "render/render_service.h"
#include "render/render_start.h"
#include "render/save_render_image.h"
#include "render/temp_image_name.h"
#include "render/viewport_capture.h"

namespace {

// The document's context as it is; none is made for a document that never rendered.
DocRenderContext* existingContext(NyApDocument* document) {
  return getDocRenderContext(getRenderService(), document, false);
}

// Relies on the failure statuses lying together from 4 to 7; 2 (finished) and 3 (stopped on
// request) fall outside.
bool renderFailed(int finishStatus) {
  return finishStatus >= kRenderNothingToRender && finishStatus <= kRenderUnavailable;
}

// Writes the given image with the writer the option string names.
int saveGivenImage(Rivo::Image& image, const std::wstring& path, const ImageOptionRequest& request,
                   const std::optional<CImageOption>& option) {
  if (RyIntImgServices* services = getImageServices()) {
    // This changes the caller's own image, and nothing here sets it back, even when no writer is
    // found.
    services->setAlphaUsage(image, true);
  }
  if (request.writer == nullptr) {
    nyutPrintf(L"%s\n", resourceString(kStrImageNotSaved).c_str());
    return Korb::eInvalidInput;
  }
  if (!request.writer(&image, path, option ? &*option : nullptr)) {
    nyutPrintf(L"%s\n", resourceString(kStrImageNotSaved).c_str());
    return Korb::eFileWriteError;
  }
  return Korb::eOk;
}

// Saves the job's image; with save-only the path is used as it is and not kept in the job.
int saveJobImage(DocRenderContext& context, RenderJob* job, const std::wstring& path, bool saveOnly) {
  if (job == nullptr) {
    return Korb::eKeyNotFound;
  }
  NyDbRenderGlobal& global = job->renderGlobal();
  // A local copy, so that a save-only call can drop a name changed by saveRenderImage. Otherwise
  // the name goes back into the job whether or not the save succeeded.
  std::wstring saveFileName = global.saveFileName();
  const bool saved = saveRenderImage(job->image(), &saveFileName, context.imageOption(), path, saveOnly);
  if (!saveOnly) {
    global.setSaveFileName(saveFileName.c_str());
  }
  return saved ? Korb::eOk : Korb::eKeyNotFound;
}

}  // namespace

int getRenderJobSettings(NyDbRenderGlobal* global, NyDbGlarionRenderSettings* settings, int jobId,
                         NyApDocument* document) {
  DocRenderContext* context = existingContext(document);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  if (global == nullptr || settings == nullptr) {
    return Korb::eNullPtr;
  }
  const RenderJob* job = findRenderJob(*context, jobId);
  if (job == nullptr) {
    return Korb::eKeyNotFound;
  }
  // The two copies are made one after the other: if the second fails, global is already
  // overwritten, so a caller should use neither object unless the result is eOk.
  if (const int status = global->copyFrom(&job->renderGlobal()); status != Korb::eOk) {
    return status;
  }
  return settings->copyFrom(&job->settings());
}

int saveRenderJobImage(NyString path, NyString options, int jobId, NyApDocument* document,
                       Rivo::Image* image) {
  DocRenderContext* context = existingContext(document);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  const ImageOptionRequest request = parseImageOptionString(options);
  if (request.status != Korb::eOk) {
    return request.status;
  }
  // A clear request saves nothing. It only gives the job a temporary file name, answers eOk for an
  // unknown id too, and leaves the context's image option as it was.
  if (request.clear) {
    if (RenderJob* job = findRenderJob(*context, jobId)) {
      makeTempImageName(*job);
    }
    return Korb::eOk;
  }
  // Kept in the context, so the option outlasts this call and replaces the one of an earlier save.
  context->imageOption() = request.option;
  // With an image given, jobId is not looked up and need not name a job.
  if (image != nullptr) {
    return saveGivenImage(*image, path, request, context->imageOption());
  }
  return saveJobImage(*context, findRenderJob(*context, jobId), path, request.saveOnly);
}

int getViewportImage(std::unique_ptr<Rivo::Image>* image) {
  // The true lets a context be made, so a viewport can be captured in a document that has not
  // rendered yet.
  DocRenderContext* context = getDocRenderContext(getRenderService(), nullptr, true);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  if (image == nullptr) {
    return Korb::eNullPtr;
  }
  *image = captureViewportImage(*context);
  return Korb::eOk;
}

int getRenderJobViewInfo(int* viewportNumber, NyString* viewName, int jobId, NyApDocument* document) {
  DocRenderContext* context = existingContext(document);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  if (viewportNumber == nullptr || viewName == nullptr) {
    return Korb::eNullPtr;
  }
  const RenderJob* job = findRenderJob(*context, jobId);
  // An unknown job gives eInvalidInput here, but eKeyNotFound in getRenderJobSettings.
  if (job == nullptr) {
    return Korb::eInvalidInput;
  }
  *viewportNumber = job->viewportNumber();
  *viewName = job->viewName();
  return Korb::eOk;
}

int rerender(int jobId, NyApDocument* document) {
  DocRenderContext* context = existingContext(document);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  NyApDocManager* documents = nyDocManagerPtr();
  // The documents are switched only when the job's own is not current, and it is activated only
  // after the switch succeeded.
  if (context->document() != documents->curDocument() &&
      documents->setCurDocument(context->document()) == Korb::eOk) {
    documents->activateDocument(context->document());
  }
  int finishStatus = 0;
  // Both answers count: startRender can succeed while finishStatus tells of a failure. Status 4
  // gives eInvalidInput, but a started render that ends with 3, stopped on request, still gives
  // eOk.
  if (!startRender(context, kRenderAgain, jobId, &finishStatus) || renderFailed(finishStatus)) {
    return Korb::eInvalidInput;
  }
  return Korb::eOk;
}

int deleteRenderJob(int jobId, NyApDocument* document) {
  DocRenderContext* context = existingContext(document);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  RenderJob* job = findRenderJob(*context, jobId);
  // Removing the current job would destroy the image and graphics objects its render is using.
  if (job == nullptr || job == context->currentJob()) {
    return Korb::eInvalidInput;
  }
  removeRenderJob(job, *context);
  return Korb::eOk;
}

// A reactor cannot be registered ahead of the document's context; until there is one the answer is
// eNotApplicable.
int registerRenderDataReactor(RenderDataReactor* reactor, NyApDocument* document) {
  DocRenderContext* context = existingContext(document);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  if (reactor == nullptr) {
    return Korb::eNullPtr;
  }
  context->addRenderDataReactor(reactor);
  return Korb::eOk;
}

int unregisterRenderDataReactor(RenderDataReactor* reactor, NyApDocument* document) {
  DocRenderContext* context = existingContext(document);
  if (context == nullptr) {
    return Korb::eNotApplicable;
  }
  if (reactor == nullptr) {
    return Korb::eNullPtr;
  }
  // The outcome of the removal is not looked at, so an unregistered reactor also gives eOk.
  context->removeRenderDataReactor(reactor);
  return Korb::eOk;
}
