/*
 * Checks a render request, turns it into a prepared render and runs it in one session at a time.
 * start refuses while a session is running, discards a finished one and keeps the new one only if
 * its launch succeeds. The other calls forward to the session; without one, requestStop and wait
 * do nothing and outcome gives the last refusal.
 */
#include "host/gs/raycast/renderer.h"

#include <new>
#include <thread>

#include "host/gs/raycast/render_sampling.h"
#include "host/gs/raycast/render_session.h"

namespace Korb::Render {
namespace {

int sampleGridSide(const RenderSettings& settings) {
  return settings.byTime ? sampleGridSideForMinutes(settings.minutes)
                         : sampleGridSideForLevel(settings.level);
}

int threadCountOf(const RenderSettings& settings) {
  if (settings.threadCount > 0) return settings.threadCount;
  // hardware_concurrency may answer 0 when the count is unknown, so at least one thread is used.
  return int(std::max(std::thread::hardware_concurrency(), 1u));
}

NyGsRenderStatistics countsOf(const TriangleScene& triangles, const LightSet& lights) {
  NyGsRenderStatistics statistics;
  // Counted after flattening, so triangles of no area are not included.
  statistics.triangleCount = triangles.triangles.size();
  statistics.materialCount = triangles.materialCount;
  statistics.lightCount = lights.size();
  statistics.geometryCount = triangles.geometryCount;
  return statistics;
}

// Checks the request and prepares it; kRenderRunning when it can be rendered, else the refusal.
int prepare(RenderRequest& request, PreparedRender& prepared) {
  const ViewParameters& view = request.view;
  if (view.imageWidth <= 0 || view.imageHeight <= 0) return kRenderNothingToRender;
  // An image that is too large is refused as out of memory, unlike the other refusals here, which
  // answer that there is nothing to render.
  if (!imageSizeAllowed(view.imageWidth, view.imageHeight)) return kRenderSoftOutOfMemory;
  const PixelRect frame = frameOf(view);
  const PixelRect region = request.region.value_or(frame);
  if (!frame.contains(region)) return kRenderNothingToRender;
  const std::optional<TargetPlacement> placement = placeTarget(request.target, region, frame);
  if (!placement) return kRenderNothingToRender;
  if (request.settings.tileSide <= 0 || request.settings.tileSide > 1024) return kRenderNothingToRender;
  if (!lightsAreValid(request.scene) || !materialsAreValid(request.scene)) return kRenderNothingToRender;
  if (request.scene.environment && !environmentIsValid(*request.scene.environment))
    return kRenderNothingToRender;
  // Must come before the camera and the lights: both take the origin found here, so they share the
  // triangles' shifted coordinates.
  if (flattenScene(request.scene, prepared.triangles) != SceneProblem::None) return kRenderNothingToRender;
  prepared.camera = Camera::create(view, prepared.triangles.origin, prepared.triangles.radius());
  if (!prepared.camera) return kRenderNothingToRender;

  prepared.lights = LightSet(request.scene, prepared.triangles.origin);
  prepared.statistics = countsOf(prepared.triangles, prepared.lights);
  prepared.region = region;
  prepared.frameWidth = view.imageWidth;
  prepared.frameHeight = view.imageHeight;
  prepared.target = request.target;
  prepared.targetLeft = placement->left;
  prepared.targetTop = placement->top;
  prepared.sampleGridSide = sampleGridSide(request.settings);
  prepared.seed = request.settings.seed;
  prepared.threadCount = threadCountOf(request.settings);
  prepared.tileSide = request.settings.tileSide;
  // Moved last, because the checks, the flattening and the lights above read the scene from the
  // request.
  prepared.scene = std::move(request.scene);
  return kRenderRunning;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() = default;  // the session stops and joins its workers

int Renderer::start(RenderRequest request, NyGsRenderProgressMonitor& monitor) {
  if (session_ && session_->outcome() == kRenderRunning) return kRenderUnavailable;
  // Lets go of the finished session before preparing, so that two scenes are not held at once.
  session_.reset();
  try {
    PreparedRender prepared;
    refusal_ = prepare(request, prepared);
    if (refusal_ != kRenderRunning) return refusal_;
    session_ = std::make_unique<RenderSession>(std::move(prepared), monitor);
  } catch (const std::bad_alloc&) {
    // When an allocation throws, session_ is still null, so outcome reports this refusal.
    refusal_ = kRenderSoftOutOfMemory;
    return refusal_;
  }
  refusal_ = session_->launch();
  // Dropping the session makes outcome answer with the launch's status, kept in refusal_.
  if (refusal_ != kRenderRunning) session_.reset();
  return refusal_;
}

void Renderer::requestStop() {
  if (session_) session_->requestStop();
}

void Renderer::wait() {
  if (session_) session_->join();
}

int Renderer::outcome() const {
  return session_ ? session_->outcome() : refusal_;
}

}  // namespace Korb::Render
