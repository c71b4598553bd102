#pragma once
// A graphics kernel: the graphics system's objects of one kind (see NyGsKernelDescriptor). Every
// device, view and model made for a kernel, by the kernel or by the manager, belongs to it and is
// deleted with it when the kernel is released; deleteView lets a view go earlier.
#include "hostapi/gs/kernel_descriptor.h"
#include "hostapi/korb_api.h"

class NyGsConfig;
class NyGsView;

class KORB_API NyGsGraphicsKernel {
 public:
  virtual ~NyGsGraphicsKernel();
  virtual const NyGsKernelDescriptor& descriptor() const = 0;
  // The graphics configuration the kernel draws by (the host's one).
  NyGsConfig* getConfig() const;
  // A new view of the kernel, on no device, with no viewport of the drawing.
  virtual NyGsView* createView() = 0;
  // Takes the view off its device (when it is on one), stops a render it runs and deletes it. A view
  // of another kernel, or null, is left alone.
  virtual void deleteView(NyGsView* view) = 0;
};
