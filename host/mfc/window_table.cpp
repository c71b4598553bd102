/*
 * Owns the windows: a vector holds the objects in creation order, a set of their addresses tells
 * whether a handle is live, and the two must change together. makeWindow adds to both;
 * destroyWindowTree takes a window down after its children and owned windows, and erase drops it
 * last. Parents and children hold plain pointers to each other, so a dying child is unlinked from
 * its parent before it is freed.
 */
#include <algorithm>
#include <unordered_set>

#include "host/mfc/focus.h"
#include "host/mfc/message_queue.h"
#include "host/mfc/window.h"
#include "host/mfc/window_access.h"
#include "host/win/gdi_dc_object.h"

namespace Korb {

namespace {

// The live windows, in the order they were made. Only the main thread makes and destroys windows.
struct WindowTable {
  std::vector<std::unique_ptr<HWND__>> windows;
  std::unordered_set<const HWND__*> live;
};

WindowTable& table() {
  static WindowTable* instance = new WindowTable;  // outlives the static objects that hold windows
  return *instance;
}

void unlinkFromParent(HWND window) {
  if (window->parent == nullptr || !window->isChild() || !isLiveWindow(window->parent)) {
    return;
  }
  auto& siblings = window->parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
}

// The link is cut on both sides before PostNcDestroy runs, because nothing may reach the object
// through the window once it is deleted.
void detachObject(HWND window) {
  if (window->standIn) {
    window->standIn->m_hWnd = nullptr;
  }
  CWnd* attached = window->attached;
  window->attached = nullptr;
  if (attached != nullptr) {
    attached->m_hWnd = nullptr;
    KorbWindowAccess::postNcDestroy(*attached);  // may delete the object
  }
}

void erase(HWND window) {
  WindowTable& t = table();
  // The handle leaves the live set, and the vector, before `gone` frees the window, so code run by
  // the destructors finds the table already consistent.
  t.live.erase(window);
  auto it =
      std::find_if(t.windows.begin(), t.windows.end(), [window](const auto& w) { return w.get() == window; });
  if (it != t.windows.end()) {
    std::unique_ptr<HWND__> gone = std::move(*it);
    t.windows.erase(it);
  }
}

}  // namespace

// Looks up the address without dereferencing it, so even a handle to a freed window can be asked
// about.
bool isLiveWindow(HWND window) {
  return window != nullptr && table().live.count(window) != 0;
}

HWND makeWindow(const WindowClass& windowClass, DWORD exStyle, const wchar_t* text, DWORD style,
                const RECT& rect, HWND parent, UINT id) {
  // A child needs a live parent; a top-level window with a dead owner is still made, just without
  // one.
  if ((style & WS_CHILD) != 0 && !isLiveWindow(parent)) {
    return nullptr;
  }
  auto window = std::make_unique<HWND__>();
  window->className = windowClass.name;
  window->procedure = windowClass.procedure;
  window->id = (style & WS_CHILD) != 0 ? id : 0;
  window->text = text != nullptr ? text : L"";
  window->style = style;
  window->exStyle = exStyle;
  window->rect = rect;
  window->parent = isLiveWindow(parent) ? parent : nullptr;
  window->data = windowClass.makeData != nullptr ? windowClass.makeData() : nullptr;
  window->standIn = windowClass.makeStandIn != nullptr ? windowClass.makeStandIn() : std::make_unique<CWnd>();
  HWND handle = window.get();
  window->standIn->m_hWnd = handle;
  if (window->isChild()) {
    parent->children.push_back(handle);
  }
  table().live.insert(handle);
  table().windows.push_back(std::move(window));
  return handle;
}

void destroyWindowTree(HWND window) {
  // The flag stops a second pass when a WM_DESTROY handler destroys the same window again.
  if (!isLiveWindow(window) || window->destroying) {
    return;
  }
  window->destroying = true;
  // The focus leaves silently: a closing dialog does not validate the control that had it.
  clearFocusWithin(window);
  SendMessageW(window, WM_DESTROY, 0, 0);
  // A copy, because each child removes itself from window->children as it goes.
  const std::vector<HWND> children = window->children;
  for (HWND child : children) {
    destroyWindowTree(child);
  }
  // Owned top-level windows go with their owner.
  for (HWND other : topLevelWindows()) {
    // Tested again, since destroying one owned window may have taken later ones of this snapshot
    // with it.
    if (isLiveWindow(other) && other->parent == window) {
      destroyWindowTree(other);
    }
  }
  // The window must still be live here, as messages to dead handles are dropped.
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  MessageQueue::instance().forgetWindow(window);
  releaseWindowSurface(window);
  unlinkFromParent(window);
  detachObject(window);
  erase(window);
}

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> found;
  for (const auto& window : table().windows) {
    if (!window->isChild()) {
      found.push_back(window.get());
    }
  }
  return found;
}

void destroyWindowsExcept(HWND keep) {
  for (HWND window : topLevelWindows()) {
    if (window != keep) {
      destroyWindowTree(window);
    }
  }
  if (isLiveWindow(keep)) {
    const std::vector<HWND> children = keep->children;
    for (HWND child : children) {
      destroyWindowTree(child);
    }
  }
}

}  // namespace Korb
