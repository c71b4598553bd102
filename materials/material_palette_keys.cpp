/*
 * Classifies keyboard messages for the palettes and turns a COM node into a DOM node.
 */
#include "materials/material_palette_keys.h"

#include "hostapi/win/keyboard.h"

namespace {

constexpr int kShiftKey = 0x10;
constexpr int kControlKey = 0x11;
constexpr int kAltKey = 0x12;

// The high bit of GetKeyState says that the key is down; the low bit is only the toggle state.
bool keyDown(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

bool isForwardedPaletteKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
  switch (message.wParam) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

bool isPlainF1(const MSG& message) {
  return message.message == WM_KEYDOWN && message.wParam == VK_F1 && !keyDown(kShiftKey) &&
         !keyDown(kControlKey) && !keyDown(kAltKey);
}

CComPtr<IXMLDOMNode> domNodeOf(IUnknown* node) {
  CComPtr<IXMLDOMNode> domNode;
  // QueryInterface adds the reference that domNode releases later; if it fails, domNode stays
  // null.
  if (node != nullptr) node->QueryInterface(IXMLDOMNode::iid, reinterpret_cast<void**>(&domNode));
  return domNode;
}
