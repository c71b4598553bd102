/*
 * Runs one render on a group of worker threads. They are held at a latch until launch() knows how
 * many really started, and at a second one until worker 0 has built the hierarchy and the shader.
 * Each worker then draws tiles into its own buffer, copies them to the target and passes them to
 * the monitor channel. A stop request or a memory failure travels through atomic flags, and the
 * last worker out turns them into the final outcome.
 */
#include "host/gs/raycast/render_session.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

#include "host/gs/raycast/render_colour.h"
#include "host/gs/raycast/render_sampling.h"

namespace Korb::Render {
namespace {

ProgressFacts factsOf(const PreparedRender& prepared, size_t tileCount) {
  // The second number is the samples per pixel: a grid side of 3 gives 9.
  return {int(tileCount), prepared.sampleGridSide * prepared.sampleGridSide};
}

}  // namespace

// The initialisers read earlier members, so prepared_, tiles_ and channel_ must stay declared in
// this order.
RenderSession::RenderSession(PreparedRender prepared, NyGsRenderProgressMonitor& monitor)
    : prepared_(std::move(prepared)),
      tiles_(tileLayout(prepared_.region, prepared_.tileSide)),
      channel_(monitor, factsOf(prepared_, tiles_.size()), monitor.wantsTileNotices()),
      startTime_(std::chrono::steady_clock::now()) {
  // There are no more workers than tiles, and at least one: 16 threads asked for 6 tiles become 6.
  const int workers = std::clamp(prepared_.threadCount, 1, int(std::max<size_t>(tiles_.size(), 1)));
  const size_t tileBytes = size_t(prepared_.tileSide) * size_t(prepared_.tileSide) * 4;
  tileBuffers_.assign(size_t(workers), std::vector<uint8_t>(tileBytes));
}

// The threads use the members, so they must have ended before those are destroyed.
RenderSession::~RenderSession() {
  requestStop();
  join();
}

int RenderSession::launch() {
  threads_.reserve(tileBuffers_.size());
  try {
    for (size_t i = 0; i < tileBuffers_.size(); ++i) threads_.emplace_back([this, i] { work(int(i)); });
  } catch (const std::system_error&) {
    // Render with the threads that did start.
  }
  if (threads_.empty()) {
    // No worker exists to run reportEnd(), so the outcome is set here.
    outcome_.store(kRenderUnavailable, std::memory_order_release);
    return kRenderUnavailable;
  }
  workerCount_ = int(threads_.size());
  // Must be set before the latch opens. If 5 of 8 threads started, the fifth to finish has to see
  // the count reach zero; the latch makes this relaxed store visible to them.
  active_.store(workerCount_, std::memory_order_relaxed);
  launched_.count_down();
  return kRenderRunning;
}

void RenderSession::join() {
  for (std::thread& thread : threads_) {
    // The check allows a second call, such as the destructor's after the caller's own.
    if (thread.joinable()) thread.join();
  }
}

float RenderSession::seconds() const {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - startTime_).count();
}

void RenderSession::work(int worker) {
  launched_.wait();
  if (worker == 0) {
    channel_.status(kRenderRunning);
    // Even after a stop the code must go on to open the second latch, or the other workers would
    // wait forever.
    if (channel_.started(seconds())) requestStop();
    prepareScene();
    sceneReady_.count_down();
  } else {
    sceneReady_.wait();
  }
  if (failure_.load(std::memory_order_relaxed) == 0) renderTiles(tileBuffers_[size_t(worker)]);
  // The value before the subtraction is returned, so 1 marks the last worker.
  if (active_.fetch_sub(1, std::memory_order_acq_rel) == 1) reportEnd();
}

void RenderSession::prepareScene() {
  // Leaves shader_ null, which renderTiles() tests before it takes a tile.
  if (stop_.load(std::memory_order_relaxed)) return;
  try {
    bvh_ = std::make_unique<SceneBvh>(std::move(prepared_.triangles));
    shader_ = std::make_unique<Shader>(prepared_.scene, *bvh_, prepared_.lights, prepared_.frameWidth,
                                       prepared_.frameHeight);
  } catch (const std::bad_alloc&) {
    // An exception leaving a thread's function would end the program, so it is stored and reported
    // as the outcome.
    failure_.store(kRenderOutOfMemory, std::memory_order_relaxed);
  }
}

void RenderSession::renderTiles(std::vector<uint8_t>& buffer) {
  PixelRect tile;
  // A stop is noticed between tiles; a tile already begun is completed and reported.
  while (!stop_.load(std::memory_order_relaxed) && shader_ && tiles_.next(tile)) {
    renderTile(tile, buffer.data());
    copyToTarget(tile, buffer.data());
    if (channel_.tileFinished(tile, buffer.data(), seconds())) requestStop();
  }
}

void RenderSession::renderTile(const PixelRect& tile, uint8_t* pixels) const {
  const int side = prepared_.sampleGridSide;
  // Averaging is folded into the tone factor: a side of 2 scales the sum by a quarter.
  const Vec3 tone = shader_->tone() * (1.0f / float(side * side));
  const Camera& camera = *prepared_.camera;
  uint8_t* out = pixels;
  // The frame's y grows upward while rows are stored from the top down.
  for (int y = tile.y1; y >= tile.y0; --y) {
    for (int x = tile.x0; x <= tile.x1; ++x) {
      Vec3 sum;
      for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
          const SampleOffset offset = sampleOffset(prepared_.seed, x, y, i, j, side);
          const float fx = float(x) + offset.x, fy = float(y) + offset.y;
          sum += shader_->trace(camera.ray(fx, fy), fx, fy);
        }
      }
      sum = sum * tone;
      // Bytes go out as blue, green, red, alpha.
      out[0] = linearToSrgb8(sum.z);
      out[1] = linearToSrgb8(sum.y);
      out[2] = linearToSrgb8(sum.x);
      out[3] = 255;
      out += 4;
    }
  }
}

void RenderSession::copyToTarget(const PixelRect& tile, const uint8_t* pixels) const {
  const RenderTarget& target = prepared_.target;
  const size_t rowBytes = size_t(tile.width()) * 4;
  for (int y = tile.y1; y >= tile.y0; --y) {
    // With targetTop 99, frame row 99 is the target's row 0 and frame row 90 its row 9.
    uint8_t* row = target.row(prepared_.targetTop - y) + std::ptrdiff_t(tile.x0 - prepared_.targetLeft) * 4;
    std::memcpy(row, pixels, rowBytes);
    pixels += rowBytes;
  }
}

void RenderSession::reportEnd() {
  NyGsRenderStatistics statistics = prepared_.statistics;
  statistics.renderSeconds = seconds();
  statistics.threadCount = uint32_t(workerCount_);
  channel_.statistics(statistics);

  int outcome = kRenderFinished;
  if (const int failure = failure_.load(std::memory_order_relaxed); failure != 0) {
    outcome = failure;
  } else if (channel_.tilesFinished() < int(tiles_.size())) {
    outcome = kRenderStopped;
  }
  if (outcome != kRenderFinished) channel_.status(outcome);
  // Set before the last notice: a caller that hears it may read the outcome and free the render.
  outcome_.store(outcome, std::memory_order_release);
  // Sent after every outcome, as the closing notice.
  channel_.status(kRenderFinished);
}

}  // namespace Korb::Render
