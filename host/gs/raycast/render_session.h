#pragma once
// One running render of the ray caster: its worker threads, the tiles they share and the way they
// report. Worker 0 builds the scene's hierarchy while the others wait; then every worker takes tiles
// until none is left or a stop is asked; the last worker to leave reports the end.
#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "host/gs/raycast/render_camera.h"
#include "host/gs/raycast/render_image.h"
#include "host/gs/raycast/render_lights.h"
#include "host/gs/raycast/render_monitor_channel.h"
#include "host/gs/raycast/render_pixel_rect.h"
#include "host/gs/raycast/render_scene.h"
#include "host/gs/raycast/render_scene_bvh.h"
#include "host/gs/raycast/render_shading.h"
#include "host/gs/raycast/render_tiles.h"
#include "host/gs/raycast/render_triangle_scene.h"

namespace Korb::Render {

// Everything a render needs, checked and prepared on the caller's thread.
struct PreparedRender {
  RenderScene scene;  // kept for its textures
  TriangleScene triangles;
  std::optional<Camera> camera;
  LightSet lights;
  PixelRect region;
  int frameWidth = 0;
  int frameHeight = 0;
  RenderTarget target;
  int targetLeft = 0;  // the frame's x of the target's first column
  int targetTop = 0;   // the frame's y of the target's first row
  int sampleGridSide = 1;
  uint32_t seed = 0;
  int threadCount = 1;
  int tileSide = 32;
  NyGsRenderStatistics statistics;  // the counts; time and threads are filled at the end
};

class RenderSession {
 public:
  RenderSession(PreparedRender prepared, NyGsRenderProgressMonitor& monitor);
  // Stops and joins the workers.
  ~RenderSession();
  RenderSession(const RenderSession&) = delete;
  RenderSession& operator=(const RenderSession&) = delete;

  // Starts the workers: kRenderRunning, or kRenderUnavailable when not even one thread starts.
  int launch();
  void requestStop() { stop_.store(true, std::memory_order_relaxed); }
  void join();
  int outcome() const { return outcome_.load(std::memory_order_acquire); }

 private:
  void work(int worker);
  void prepareScene();
  void renderTiles(std::vector<uint8_t>& buffer);
  void renderTile(const PixelRect& tile, uint8_t* pixels) const;
  void copyToTarget(const PixelRect& tile, const uint8_t* pixels) const;
  void reportEnd();
  float seconds() const;

  PreparedRender prepared_;
  TileQueue tiles_;
  MonitorChannel channel_;
  std::unique_ptr<SceneBvh> bvh_;
  std::unique_ptr<Shader> shader_;
  std::vector<std::vector<uint8_t>> tileBuffers_;
  std::vector<std::thread> threads_;
  std::latch launched_{1};
  std::latch sceneReady_{1};
  int workerCount_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> failure_{0};
  std::atomic<int> active_{0};
  std::atomic<int> outcome_{kRenderRunning};
  const std::chrono::steady_clock::time_point startTime_;
};

}  // namespace Korb::Render
