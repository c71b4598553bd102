#pragma once
// The progress monitor of a document's renders: the graphics system reports to it, partly from its
// own threads, so what those threads read and write here is atomic. The render road makes it the
// graphics system's monitor; the context's teardown stops its forwarding to the render data
// reactors.
#include <atomic>

class DocRenderContext;

namespace Glarion {

// The monitor's status before a render has reported anything: render unavailable.
inline constexpr int kRenderStatusUnavailable = 7;

class NyRenderMonitor {
 public:
  explicit NyRenderMonitor(DocRenderContext& context) : context_(context) {}
  NyRenderMonitor(const NyRenderMonitor&) = delete;
  NyRenderMonitor& operator=(const NyRenderMonitor&) = delete;

  DocRenderContext& context() const { return context_; }
  int status() const { return status_.load(); }
  void setStatus(int status) { status_.store(status); }
  // While off, nothing but status changes reaches the render data reactors.
  bool isForwardingEnabled() const { return forwarding_.load(); }
  void stopForwarding() { forwarding_.store(false); }

 private:
  DocRenderContext& context_;
  std::atomic<int> status_{kRenderStatusUnavailable};
  std::atomic<bool> forwarding_{true};
};

}  // namespace Glarion
