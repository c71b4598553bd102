#pragma once
// A graphics model: the cache a kernel keeps of the drawables of one database. The stand-in keeps
// nothing in it (every render reads the drawing anew); it stands for the model a drawable is added
// to a view with.
#include "hostapi/korb_api.h"

class NyGsGraphicsKernel;

class KORB_API NyGsModel {
 public:
  virtual ~NyGsModel();
  virtual NyGsGraphicsKernel* graphicsKernel() const = 0;
};
