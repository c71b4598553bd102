/*
 * Each callback first passes through an Enter guard, which counts the callbacks in progress, then
 * stamps a RenderNotice with the calling thread and appends it under the mutex. The guard comes
 * before the lock on purpose: a second notice is counted while it waits, where the mutex alone
 * would hide the overlap. Tile notices also raise the count that progress notices compare with
 * stopAfterTiles to answer whether to stop. The readers statuses() and count() work on a copy of
 * the list.
 */
#pragma once
// A render progress monitor for tests: records every notice with the thread it came on, notes any two
// notices that overlapped, and can ask the render to stop after a number of tiles.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "hostapi/gs/render_progress_monitor.h"

// The kind decides which fields carry data; the others keep their defaults. The letters hold the
// progress arguments in the order they came.
struct RenderNotice {
  enum Kind { Progress, Tile, Status, Statistics } kind = Progress;
  std::thread::id thread;
  int phase = 0;
  float a = 0, d = 0;
  int b = 0, c = 0, e = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int status = 0;
  NyGsRenderStatistics statistics;
};

class RecordingRenderMonitor : public NyGsRenderProgressMonitor {
 public:
  // Answers true to progress once this many tiles were reported (-1: never).
  int stopAfterTiles = -1;
  bool tilesWanted = true;

  bool onRenderProgress(int phase, float a, int b, int c, float d, int e) override {
    const Enter enter(*this);
    RenderNotice n = notice(RenderNotice::Progress);
    n.phase = phase, n.a = a, n.b = b, n.c = c, n.d = d, n.e = e;
    const std::lock_guard lock(mutex_);
    notices_.push_back(n);
    // A limit of 0 answers true at the first progress notice, before any tile. The count grows
    // only in onRenderTile().
    return stopAfterTiles >= 0 && tileCount_ >= stopAfterTiles;
  }
  void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) override {
    const Enter enter(*this);
    RenderNotice n = notice(RenderNotice::Tile);
    n.x0 = x0, n.y0 = y0, n.x1 = x1, n.y1 = y1;
    const std::lock_guard lock(mutex_);
    // Only the fact that the pixels were null is kept; the pixels themselves are not recorded.
    if (pixels == nullptr) nullTilePixels_ = true;
    notices_.push_back(n);
    ++tileCount_;
  }
  void onRenderStatusChanged(int status) override {
    const Enter enter(*this);
    RenderNotice n = notice(RenderNotice::Status);
    n.status = status;
    const std::lock_guard lock(mutex_);
    notices_.push_back(n);
  }
  void onRenderStatistics(const NyGsRenderStatistics* statistics) override {
    const Enter enter(*this);
    RenderNotice n = notice(RenderNotice::Statistics);
    // Copied by value, so the record does not depend on the caller's object afterwards. The
    // pointer must not be null.
    n.statistics = *statistics;
    const std::lock_guard lock(mutex_);
    notices_.push_back(n);
  }
  bool wantsTileNotices() override { return tilesWanted; }

  std::vector<RenderNotice> notices() const {
    const std::lock_guard lock(mutex_);
    return notices_;
  }
  std::vector<int> statuses() const {
    std::vector<int> out;
    for (const RenderNotice& n : notices()) {
      if (n.kind == RenderNotice::Status) out.push_back(n.status);
    }
    return out;
  }
  int count(RenderNotice::Kind kind) const {
    int k = 0;
    for (const RenderNotice& n : notices()) k += n.kind == kind ? 1 : 0;
    return k;
  }
  bool overlapped() const { return overlapped_; }
  bool nullTilePixels() const { return nullTilePixels_; }

 private:
  static RenderNotice notice(RenderNotice::Kind kind) {
    RenderNotice n;
    n.kind = kind;
    n.thread = std::this_thread::get_id();
    return n;
  }

  // Notes a notice that arrives while another is still being handled.
  struct Enter {
    explicit Enter(RecordingRenderMonitor& m) : monitor(m) {
      // fetch_add returns the count before the addition: 0 for a lone notice, 1 or more when
      // another is still inside.
      if (monitor.inside_.fetch_add(1) != 0) monitor.overlapped_ = true;
      // Giving up the time slice while counted as inside makes it likelier that an overlapping
      // notice shows itself.
      std::this_thread::yield();
    }
    ~Enter() { monitor.inside_.fetch_sub(1); }
    RecordingRenderMonitor& monitor;
  };

  mutable std::mutex mutex_;
  std::vector<RenderNotice> notices_;
  int tileCount_ = 0;
  bool nullTilePixels_ = false;
  std::atomic<int> inside_{0};
  std::atomic<bool> overlapped_{false};
};
