/*
 * Holds what one render needs and produces, and finds or removes jobs in the context's list. A job
 * owns its settings and image through smart pointers, but its graphics objects are bare pointers
 * that must go back to the graphics manager. The destructor gives up both, so erasing a job from
 * the list is enough to clean up after it.
 */
#include "render/render_job.h"

#include <algorithm>
#include <atomic>

#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/img/image_services.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "render/doc_render_context.h"

namespace {

// Job ids are unique in the process: other modules keep them to reach a job later.
int nextJobId() {
  // Returns the value before the increment, so the first job gets id 0.
  static std::atomic<int> counter{0};
  return counter.fetch_add(1);
}

}  // namespace

RenderJob::RenderJob(NyApDocument* document, DocRenderContext* context, int mode)
    : document_(document),
      context_(context),
      mode_(mode),
      id_(nextJobId()),
      settings_(std::make_unique<NyDbGlarionRenderSettings>()),
      renderGlobal_(std::make_unique<NyDbRenderGlobal>()) {}

RenderJob::~RenderJob() {
  // The kernel goes first: its release stops a render that could still be writing into the image.
  releaseGraphics();
  releaseRenderImage();
}

void RenderJob::resetSettings() {
  settings_ = std::make_unique<NyDbGlarionRenderSettings>();
  renderGlobal_ = std::make_unique<NyDbRenderGlobal>();
}

void RenderJob::setImage(std::unique_ptr<Rivo::Image> image) {
  // A plain move assignment would delete the old image instead of giving it back to the services.
  releaseRenderImage();
  image_ = std::move(image);
}

void RenderJob::releaseRenderImage() {
  if (image_ == nullptr) {
    return;
  }
  if (RyIntImgServices2* services = getImageServices2()) {
    services->releaseImage(std::move(image_));
  }
  // Deletes the image here when there are no services to take it.
  image_.reset();
}

void RenderJob::releaseGraphics() {
  if (graphics_.kernel != nullptr) {
    // A null block means the view was made with createView and added to the device, so it leaves
    // the device before it is deleted. The block is therefore cleared only after this test.
    if (block_.isNull() && graphics_.view != nullptr) {
      graphics_.view->eraseAll();
      if (graphics_.device != nullptr) {
        graphics_.device->erase(graphics_.view);
      }
      graphics_.kernel->deleteView(graphics_.view);
    }
    if (NyGsManager* manager = nygsGetGsManager()) {
      manager->releaseGraphicsKernel(graphics_.kernel);
    }
  }
  block_ = NyDbObjectId();
  graphics_ = RenderGraphics();
  graphicsSet_ = false;
}

int renderDestination(const RenderJob& job) {
  return job.renderGlobal().destination();
}

RenderJob* findViewportJob(const DocRenderContext& context) {
  for (const auto& job : context.jobs()) {
    if (renderDestination(*job) == NyDbRenderGlobal::kViewport) {
      return job.get();
    }
  }
  return nullptr;
}

RenderJob* findRenderJob(const DocRenderContext& context, int jobId) {
  for (const auto& job : context.jobs()) {
    if (job->id() == jobId) {
      return job.get();
    }
  }
  return nullptr;
}

void removeRenderJob(RenderJob* job, DocRenderContext& context) {
  if (job == nullptr) {
    return;
  }
  auto& jobs = context.jobs();
  const auto found =
      std::find_if(jobs.begin(), jobs.end(), [&](const auto& listed) { return listed.get() == job; });
  if (found == jobs.end()) {
    return;
  }
  // The erase destroys the job, so the context must drop its pointer first.
  if (context.currentJob() == job) {
    context.setCurrentJob(nullptr);
  }
  jobs.erase(found);
}
