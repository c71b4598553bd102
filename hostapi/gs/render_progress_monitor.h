#pragma once
// What the graphics system tells a caller about a render that runs, possibly on its own worker
// threads. A renderer calls one monitor at a time: notices never overlap, but they may come from any
// of its threads, so a monitor must not touch windows or the drawing from a notice.
#include <cstddef>
#include <cstdint>

#include "hostapi/korb_api.h"

// Statuses a renderer reports through onRenderStatusChanged. Every render that started ends with
// kRenderFinished; a render stopped on request reports kRenderStopped just before it, a failed one
// its failure status (4 to 7) just before it.
enum NyGsRenderStatus : int {
  kRenderRunning = 0,
  kRenderFinished = 2,
  kRenderStopped = 3,
  kRenderNothingToRender = 4,  // nothing to render, or the request was refused
  kRenderSoftOutOfMemory = 5,  // the render could not get its memory; the host is unharmed
  kRenderOutOfMemory = 6,      // memory ran out during the render
  kRenderUnavailable = 7,      // the renderer or a service it needs is not available
};

// Phases reported with the progress.
enum NyGsRenderPhase : int {
  kRenderPhasePreparing = 0,  // building the scene
  kRenderPhaseRendering = 1,  // rendering tiles
};

// The statistics record of one render, 40 bytes, handed whole to the monitor at the render's end.
struct NyGsRenderStatistics {
  float renderSeconds = 0;     // wall-clock time from the start of the render
  uint32_t threadCount = 0;    // worker threads that rendered
  uint64_t triangleCount = 0;  // triangles in the scene
  uint64_t materialCount = 0;  // distinct materials on the triangles (the default one included)
  uint64_t lightCount = 0;     // lights, the sun counted when it is on
  uint64_t geometryCount = 0;  // meshes that gave at least one triangle
};
static_assert(sizeof(NyGsRenderStatistics) == 40);
static_assert(offsetof(NyGsRenderStatistics, materialCount) == 16);
static_assert(offsetof(NyGsRenderStatistics, lightCount) == 24);
static_assert(offsetof(NyGsRenderStatistics, geometryCount) == 32);

// The interface a caller implements to follow a render.
class KORB_API NyGsRenderProgressMonitor {
 public:
  virtual ~NyGsRenderProgressMonitor();

  // Progress. The ray caster reports, after its start and after every tile:
  //   phase  NyGsRenderPhase
  //   valueA percent done, 0 to 100
  //   valueB tiles in the render
  //   valueC tiles finished (never falls during one render)
  //   valueD seconds since the render started
  //   valueE samples per pixel
  // The answer true asks the renderer to stop; it stops before its next tile.
  virtual bool onRenderProgress(int phase, float valueA, int valueB, int valueC, float valueD,
                                int valueE) = 0;

  // A finished tile: x0, y0, x1, y1 are its inclusive pixel bounds in the frame of the view, x to the
  // right and y up from the bottom row (y0 <= y1). The pixels are 32-bit BGRA, rows from the top
  // (y1) down, (x1 - x0 + 1) * 4 bytes a row without padding; they are valid during the call only.
  virtual void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) = 0;

  // A status change, one of NyGsRenderStatus.
  virtual void onRenderStatusChanged(int status) = 0;

  // The statistics, once, before the render's last status.
  virtual void onRenderStatistics(const NyGsRenderStatistics* statistics) = 0;

  // Questions a renderer may ask before it renders. The ray caster asks only wantsTileNotices:
  // without it no tile is reported; it always builds its scene anew and writes no log.
  virtual bool rebuildsScene();        // true: do not reuse a scene kept from an earlier render
  virtual bool wantsTileNotices();     // true: report each finished tile
  virtual bool wantsCompletedImage();  // true: the caller reads the whole image after the render
  virtual bool wantsRenderLog();       // true: write a log of the render
};
