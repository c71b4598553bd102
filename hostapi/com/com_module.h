#pragma once
// The module's COM module object: its class objects and lock count, set up at load and ended at unload.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

class KORB_API CComModule {
 public:
  // `objectMap` lists the module's COM classes (null: none). Answers 0 (S_OK).
  int Init(const void* objectMap, HINSTANCE instance);
  void Term();
  bool IsInitialized() const { return initialized_; }
  int termCount() const { return termCount_; }

 private:
  bool initialized_ = false;
  int termCount_ = 0;
  HINSTANCE instance_ = nullptr;
};
