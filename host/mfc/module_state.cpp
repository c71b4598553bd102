#include "hostapi/mfc/module_state.h"

namespace {
// The module state belongs to the calling thread, as the state of an MFC extension library does.
thread_local HINSTANCE currentResourceHandle = nullptr;
}  // namespace

HINSTANCE AfxGetResourceHandle() { return currentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE instance) { currentResourceHandle = instance; }
