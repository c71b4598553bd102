#pragma once
// Makes a resource library the current resource handle for the length of a scope, so that dialogs,
// menus and strings made inside it come from that library; the previous handle comes back at the end,
// also when the scope is left by an exception.
#include "hostapi/mfc/module_state.h"

class ResourceHandleSwitch {
 public:
  explicit ResourceHandleSwitch(HINSTANCE instance) { switchResourceHandle(instance); }
  ~ResourceHandleSwitch() { restoreResourceHandle(); }
  ResourceHandleSwitch(const ResourceHandleSwitch&) = delete;
  ResourceHandleSwitch& operator=(const ResourceHandleSwitch&) = delete;

 private:
  void switchResourceHandle(HINSTANCE instance) {
    kept_ = AfxGetResourceHandle();
    current_ = instance;
    AfxSetResourceHandle(instance);
  }
  void restoreResourceHandle() { AfxSetResourceHandle(kept_); }

  HINSTANCE kept_ = nullptr;
  HINSTANCE current_ = nullptr;
};
