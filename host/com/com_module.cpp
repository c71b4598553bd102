#include "hostapi/com/com_module.h"

int CComModule::Init(const void* /*objectMap*/, HINSTANCE instance) {
  instance_ = instance;
  initialized_ = true;
  return 0;
}

void CComModule::Term() {
  initialized_ = false;
  instance_ = nullptr;
  ++termCount_;
}
