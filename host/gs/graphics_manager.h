/*
 * Declares the single manager through which kernels are acquired, used and released. The
 * constructor is private, so instance() is the way to reach it.
 */
#pragma once
// The stand-in's graphics-system manager (see hostapi/gs/gs_manager.h).
#include <memory>
#include <vector>

#include "hostapi/gs/gs_manager.h"

namespace Korb::Gs {

class GraphicsKernel;

class GraphicsManager final : public NyGsManager {
 public:
  static GraphicsManager& instance();

  NyGsGraphicsKernel* acquireGraphicsKernel(const NyGsKernelDescriptor& descriptor) override;
  void releaseGraphicsKernel(NyGsGraphicsKernel* kernel) override;
  NyGsDevice* createOffScreenDevice(NyGsGraphicsKernel* kernel) override;
  NyGsView* createViewportView(NyGsGraphicsKernel* kernel, int viewportNumber,
                               const NyDbObjectId& viewportId) override;
  NyGsModel* getDBModel(NyGsGraphicsKernel* kernel) override;

  int kernelCount() const { return int(kernels_.size()); }
  // Releases every kernel still held (a test's or a document's leftovers).
  void releaseAll();

 private:
  GraphicsManager() = default;
  // Null when the pointer is not one of the held kernels; the methods that take a kernel depend on
  // this to reject it.
  GraphicsKernel* find(const NyGsGraphicsKernel* kernel) const;

  // The only owner of the kernels. A kernel's address is the handle callers pass back, and it does
  // not change when the vector does.
  std::vector<std::unique_ptr<GraphicsKernel>> kernels_;
};

}  // namespace Korb::Gs
