/*
 * Hands out graphics kernels and passes each request for a device, view or model to the kernel it
 * names. A kernel pointer is first looked up among those held here, so null or an unknown pointer
 * gives null or is ignored. A kernel has to be acquired before anything can be made for it, and
 * releasing it deletes whatever it made.
 */
#include "host/gs/graphics_manager.h"

#include <algorithm>

#include "host/gs/graphics_kernel_impl.h"
#include "host/testkit/failures.h"
#include "hostapi/gs/gs_view.h"

namespace Korb::Gs {

GraphicsManager& GraphicsManager::instance() {
  static GraphicsManager manager;
  return manager;
}

GraphicsKernel* GraphicsManager::find(const NyGsGraphicsKernel* kernel) const {
  const auto it =
      std::find_if(kernels_.begin(), kernels_.end(), [&](const auto& own) { return own.get() == kernel; });
  return it != kernels_.end() ? it->get() : nullptr;
}

NyGsGraphicsKernel* GraphicsManager::acquireGraphicsKernel(const NyGsKernelDescriptor& descriptor) {
  if (Testkit::shouldFail(L"acquireGraphicsKernel")) return nullptr;
  // Makes a new kernel on each call, even for a descriptor already in use, so each one needs its
  // own release.
  kernels_.push_back(std::make_unique<GraphicsKernel>(descriptor));
  return kernels_.back().get();
}

void GraphicsManager::releaseGraphicsKernel(NyGsGraphicsKernel* kernel) {
  const auto it =
      std::find_if(kernels_.begin(), kernels_.end(), [&](const auto& own) { return own.get() == kernel; });
  if (it == kernels_.end()) return;
  // Out of the list first: a kernel being deleted is not handed out again.
  std::unique_ptr<GraphicsKernel> released = std::move(*it);
  // Removes the emptied entry; the kernel itself is destroyed on return, when the list is already
  // in order.
  kernels_.erase(it);
}

NyGsDevice* GraphicsManager::createOffScreenDevice(NyGsGraphicsKernel* kernel) {
  GraphicsKernel* own = find(kernel);
  return own != nullptr ? own->createDevice() : nullptr;
}

NyGsView* GraphicsManager::createViewportView(NyGsGraphicsKernel* kernel, int /*viewportNumber*/,
                                              const NyDbObjectId& viewportId) {
  GraphicsKernel* own = find(kernel);
  if (own == nullptr) return nullptr;
  NyGsView* view = own->createView();
  // The view exists before its camera is known, so it is deleted again on failure and the kernel
  // keeps no leftover.
  if (!view->setViewFromViewport(viewportId)) {
    own->deleteView(view);
    return nullptr;
  }
  return view;
}

NyGsModel* GraphicsManager::getDBModel(NyGsGraphicsKernel* kernel) {
  GraphicsKernel* own = find(kernel);
  return own != nullptr ? own->model() : nullptr;
}

void GraphicsManager::releaseAll() {
  // The kernels are destroyed on return, after the member list is empty, so a lookup made during
  // their destruction finds none.
  std::vector<std::unique_ptr<GraphicsKernel>> released = std::move(kernels_);
  kernels_.clear();
}

}  // namespace Korb::Gs

NyGsManager* nygsGetGsManager() {
  if (Korb::Testkit::shouldFail(L"nygsGetGsManager")) return nullptr;
  return &Korb::Gs::GraphicsManager::instance();
}
