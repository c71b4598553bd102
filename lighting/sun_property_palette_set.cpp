/*
 * Hosts the single sun properties palette in a dockable set and keeps the recorded open state in
 * step with the window. OnCreate makes the palette, and the set owns it until its destructor.
 * Showing, hiding and closing can reach the window by several routes, so each handler reports the
 * state itself. Load and Save keep the palette's state in a SunPropertiesSet element under the
 * SunProperties node.
 */
#include "lighting/sun_property_palette_set.h"

#include <cmath>

#include "core/palette_xml.h"
#include "hostapi/com/com_error.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/palette_set_states.h"
#include "hostapi/win/text.h"
#include "lighting/lighting_resources.h"
#include "lighting/sun_property_esw.h"

namespace {

constexpr unsigned kPaletteName = 2841;
constexpr UINT kPaletteId = 1;

double dpiScale(HWND window) {
  return GetDpiForWindow(window) / 96.0;
}

// Gives null both for a null node and for one that is not an XML node; callers test the result.
CComPtr<IXMLDOMNode> xmlNodeOf(IUnknown* node) {
  CComPtr<IXMLDOMNode> xml;
  if (node != nullptr) node->QueryInterface(&xml);
  return xml;
}

std::wstring nodeName(IXMLDOMNode* node) {
  BSTR name = nullptr;
  node->get_nodeName(&name);
  // A null name has length 0 and becomes an empty string. The text is copied before the BSTR,
  // which belongs to this function, is freed.
  std::wstring text(name != nullptr ? name : L"", SysStringLen(name));
  SysFreeString(name);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(NyVwSunPropertyPaletteSet, CRyUiPaletteSet)

BEGIN_MESSAGE_MAP(NyVwSunPropertyPaletteSet, CRyUiPaletteSet)
ON_WM_CREATE()
ON_WM_SHOWWINDOW()
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

NyVwSunPropertyPaletteSet::~NyVwSunPropertyPaletteSet() {
  delete palette_;
}

int NyVwSunPropertyPaletteSet::OnCreate(CREATESTRUCTW* create) {
  if (CRyUiPaletteSet::OnCreate(create) == -1) return -1;
  auto* palette = new NyVwSunPropertyESW;
  // The member is set only after the palette's window exists, so on failure the palette is deleted
  // here and the destructor finds null.
  if (!palette->Create(WS_CHILD | WS_VISIBLE, lightingString(kPaletteName).c_str(), this, 0, kPaletteId)) {
    delete palette;
    return -1;
  }
  AddPalette(palette);
  palette_ = palette;
  return 0;
}

void NyVwSunPropertyPaletteSet::OnWindowPosChanging(WINDOWPOS* position) {
  // Moves and resizes carry neither flag and leave the state alone. When one is present, the state
  // is open unless the hide flag is set.
  if (position != nullptr && (position->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
    SunPropertiesSetState((position->flags & SWP_HIDEWINDOW) == 0);
  }
  CRyUiPaletteSet::OnWindowPosChanging(position);
}

void NyVwSunPropertyPaletteSet::OnShowWindow(BOOL show, UINT) {
  SunPropertiesSetState(show != FALSE);
  Default();
}

BOOL NyVwSunPropertyPaletteSet::PreTranslateMessage(MSG* message) {
  // Only records the state; the message still goes on to the base class, which handles the
  // closing.
  if (message->message == WM_CLOSE) SunPropertiesSetState(false);
  // Typed characters belong to the palette's controls, not to the set's own shortcuts.
  if (message->message == WM_CHAR || message->message == WM_SYSCHAR)
    return CWnd::PreTranslateMessage(message);
  return CRyUiPaletteSet::PreTranslateMessage(message);
}

void NyVwSunPropertyPaletteSet::OnClosing() {
  SunPropertiesSetState(false);
  CRyUiPaletteSet::OnClosing();
}

BOOL NyVwSunPropertyPaletteSet::AddContextMenuItems(CMenu* menu, int hitFlag) {
  // Takes the last item off the menu before the base class adds its own: of three items, position
  // 2 goes. An empty menu is left as it is.
  if (menu != nullptr && menu->GetMenuItemCount() > 0)
    menu->RemoveMenu(menu->GetMenuItemCount() - 1, MF_BYPOSITION);
  return CRyUiPaletteSet::AddContextMenuItems(menu, hitFlag);
}

// The minimum is 200 by 380 at 96 dpi and follows the window's own monitor scale, so 144 dpi gives
// 300 by 570.
BOOL NyVwSunPropertyPaletteSet::GetMinimumSize(CSize& size) {
  const double scale = dpiScale(m_hWnd);
  size = CSize(static_cast<int>(std::lround(200 * scale)), static_cast<int>(std::lround(380 * scale)));
  return TRUE;
}

void NyVwSunPropertyPaletteSet::OnThemeChanged() {
  CRyUiPaletteSet::OnThemeChanged();
  // Passes the change on to the palettes, which fetch the theme for their own controls.
  for (int i = 0; i < GetPaletteCount(); ++i) GetPalette(i)->OnThemeChanged();
  Invalidate();
}

// The base class loads first, and its failure ends the load. A palette that cannot read its state
// does not change the answer, but a SunProperties node without children gives FALSE.
BOOL NyVwSunPropertyPaletteSet::Load(IUnknown* node) {
  if (node == nullptr || !CRyUiPaletteSet::Load(node)) return FALSE;
  try {
    CComPtr<IXMLDOMNode> xml = xmlNodeOf(node);
    CComPtr<IXMLDOMNode> sunProperties;
    if (!xml || SelectSunPropertiesNode(xml, &sunProperties) == 0) return FALSE;
    CComPtr<IXMLDOMNodeList> children;
    Korb::checkHResult(sunProperties->get_childNodes(&children));
    long count = 0;
    Korb::checkHResult(children->get_length(&count));
    for (long i = 0; i < count; ++i) {
      CComPtr<IXMLDOMNode> child;
      if (children->get_item(i, &child) != S_OK || !child) continue;
      if (Korb::equalsNoCase(nodeName(child), L"SunPropertiesSet") && palette_ != nullptr)
        palette_->Load(child);
    }
    return count > 0 ? TRUE : FALSE;
  } catch (const _com_error&) {
    return FALSE;
  }
}

BOOL NyVwSunPropertyPaletteSet::Save(IUnknown* node) {
  if (node == nullptr || !CRyUiPaletteSet::Save(node)) return FALSE;
  // An XML failure answers false as the load does: no COM error reaches the framework.
  try {
    CComPtr<IXMLDOMNode> xml = xmlNodeOf(node);
    if (!xml) return FALSE;
    CComPtr<IXMLDOMNode> sunProperties;
    // An existing SunProperties node is reused; a new one is appended only when none is found.
    if (SelectSunPropertiesNode(xml, &sunProperties) == 0 &&
        AppendXmlElement(xml, L"SunProperties", nullptr, &sunProperties) == 0) {
      return FALSE;
    }
    // Old children go first, otherwise each save into the same node would add another
    // SunPropertiesSet and a load would apply them all in turn.
    RemoveXmlChildren(sunProperties);
    if (palette_ != nullptr) {
      CComPtr<IXMLDOMNode> set;
      if (AppendXmlElement(sunProperties, L"SunPropertiesSet", nullptr, &set) == 0) return FALSE;
      palette_->Save(set);
    }
    return TRUE;
  } catch (const _com_error&) {
    return FALSE;
  }
}
