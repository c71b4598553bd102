/*
 * Runs the palette window that hosts the sun properties composite and serves as its container.
 * OnCreate builds the composite and then registers a reactor with the viewport monitor; OnDestroy
 * undoes both while the windows still exist. Refresh requests arrive as a posted message and end
 * in the composite's refresh. Load and Save wrap loadState and saveState, which must agree on
 * element and attribute names, and turn XML errors into FALSE.
 */
#include "lighting/sun_property_esw.h"

#include <cmath>
#include <cwchar>

#include "core/palette_xml.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_error.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/keyboard.h"
#include "hostapi/win/text.h"
#include "lighting/lighting_warning_dlg.h"
#include "lighting/viewport_monitor.h"

namespace {

constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 3;
constexpr const wchar_t* kPaletteStateName = L"Sun Properties";

std::wstring nodeName(IXMLDOMNode* node) {
  CComBSTR name;
  Korb::checkHResult(node->get_nodeName(&name));
  return name.str();
}

// A ratio of the top pane to the whole: a decimal number from 0 to 1; none for anything else.
bool readRatio(IXMLDOMNode* node, double& ratio) {
  CComPtr<IXMLDOMNode> attribute;
  if (GetXmlAttributeNode(node, L"topToWholeRatio", &attribute) == 0 || !attribute) return false;
  CComBSTR text;
  Korb::checkHResult(attribute->get_text(&text));
  const std::wstring digits = text.str();
  if (digits.empty() || ReadTopToWholeRatio(node, ratio) == 0) return false;
  wchar_t* end = nullptr;
  std::wcstod(digits.c_str(), &end);
  while (end != nullptr && *end == L' ') ++end;
  return end != nullptr && *end == 0 && ratio >= 0 && ratio <= 1;
}

// A null node gives a null element, while a node that is not an element raises an error.
CComPtr<IXMLDOMElement> elementOf(IXMLDOMNode* node) {
  CComPtr<IXMLDOMElement> element;
  if (node != nullptr) Korb::checkHResult(node->QueryInterface(&element));
  return element;
}

}  // namespace

IMPLEMENT_DYNAMIC(NyVwSunPropertyESW, CRyUiPalette)

BEGIN_MESSAGE_MAP(NyVwSunPropertyESW, CRyUiPalette)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_SUN_PALETTE_REFRESH, &NyVwSunPropertyESW::OnRefresh)
END_MESSAGE_MAP()

NyVwSunPropertyESW::~NyVwSunPropertyESW() {
  // Still set only when OnDestroy did not get to release it. The reactor leaves the monitor before
  // it is deleted, so the monitor keeps no dangling pointer.
  if (monitorClient_ != nullptr) {
    if (NyViewportMonitor* monitor = NyViewportMonitor::existing()) monitor->removeReactor(monitorClient_);
    delete monitorClient_;
  }
}

// A client area 251 wide gives a pane from 8 to 248, which is 240 wide.
RECT NyVwSunPropertyESW::paneRect() const {
  RECT client{};
  GetClientRect(&client);
  client.left += kLeftMargin;
  client.right -= kRightMargin;
  return client;
}

int NyVwSunPropertyESW::OnCreate(CREATESTRUCTW* create) {
  if (CRyUiPalette::OnCreate(create) == -1) return -1;
  // The palette passes itself twice, as the parent window and as the container the properties
  // question.
  if (inspector_.Create(this, this, paneRect(), kDefaultTopToWholeRatio) != 0) return -1;
  auto* client = new NySunPropVMReactor;
  NyViewportMonitor* monitor = NyViewportMonitor::instance();
  if (monitor == nullptr) {
    // The client is not yet in the member, so it is deleted here. Returning -1 makes the window
    // creation fail.
    delete client;
    return -1;
  }
  monitor->addReactor(client);
  monitorClient_ = client;
  return 0;
}

void NyVwSunPropertyESW::OnSize(UINT, int, int) {
  Default();
  // A size message can arrive before the composite is built or after its window is gone, hence
  // both checks.
  if (CRyUiCoupledGroupCtrl* coupled = inspector_.coupledGroup();
      coupled != nullptr && coupled->m_hWnd != nullptr) {
    const RECT pane = paneRect();
    coupled->SetWindowPos(nullptr, pane.left, pane.top, pane.right - pane.left, pane.bottom - pane.top,
                          SWP_NOZORDER);
  }
}

// Ends the contents while the window still exists. The checks let it run after an OnCreate that
// stopped partway, when some parts were never made.
void NyVwSunPropertyESW::OnDestroy() {
  // The properties refer to this palette as their container, so they leave the manager before the
  // panes go.
  RemoveSunProperties(inspector_);
  // Both panes are children of the coupled group, so they are destroyed before it. Only the
  // windows end here; the objects are deleted by the composite's destructor.
  if (CLightGroupCtrl* group = inspector_.locationGroup(); group != nullptr && group->m_hWnd != nullptr) {
    group->DestroyWindow();
  }
  if (CNyAxHostWnd* window = inspector_.inspectorWindow(); window != nullptr && window->m_hWnd != nullptr) {
    window->DestroyWindow();
  }
  if (CRyUiCoupledGroupCtrl* coupled = inspector_.coupledGroup();
      coupled != nullptr && coupled->m_hWnd != nullptr) {
    coupled->DestroyWindow();
  }
  if (monitorClient_ != nullptr) {
    if (NyViewportMonitor* monitor = NyViewportMonitor::existing()) monitor->removeReactor(monitorClient_);
    delete monitorClient_;
    // Cleared so that the destructor does not remove and delete the reactor a second time.
    monitorClient_ = nullptr;
  }
  Default();
}

LRESULT NyVwSunPropertyESW::OnRefresh(WPARAM, LPARAM) {
  refresh();
  return 0;
}

void NyVwSunPropertyESW::refresh() {
  inspector_.refresh();
}

BOOL NyVwSunPropertyESW::PreTranslateMessage(MSG* message) {
  // The high bit of GetKeyState means the key is down, so Shift+F1 goes on to the base class.
  if (message->message == WM_KEYF1 && (GetKeyState(VK_SHIFT) & 0x8000) == 0) {
    // The dialog is never shown here; it is built only for its help call, with the topic
    // "SunWindow".
    NyVwWarningDlg help(L"", L"", 0, false, L"SunWindow");
    help.OnDialogHelp();
    return TRUE;
  }
  return CRyUiPalette::PreTranslateMessage(message);
}

void NyVwSunPropertyESW::OnThemeChanged() {
  CRyUiTheme* theme = CRyUiThemeManager::GetTheme(inspector_.themeName());
  if (CRyUiCoupledGroupCtrl* coupled = inspector_.coupledGroup()) coupled->SetTheme(theme);
  // GetTheme hands over a reference that has to be given back, here as in the composite's Create.
  if (theme != nullptr) theme->Release();
  Invalidate();
}

// A floating palette always gives up the focus. A docked one does so only while the cursor is over
// the drawing view, so moving within the palette does not take the focus from its controls.
bool NyVwSunPropertyESW::CanFrameworkTakeFocus() {
  CRyUiPaletteSet* set = GetPaletteSet();
  if (set == nullptr) return false;
  HWND view = nyedGetDrawingViewWindow();
  if (view == nullptr || set->IsFloating()) return true;
  POINT cursor{};
  GetCursorPos(&cursor);
  ::ScreenToClient(view, &cursor);
  RECT client{};
  ::GetClientRect(view, &client);
  // The right and bottom edges lie outside: in a view 800 wide, x from 0 to 799 counts.
  return cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top &&
         cursor.y < client.bottom;
}

BOOL NyVwSunPropertyESW::Load(IUnknown* node) {
  if (!CRyUiPalette::Load(node)) return FALSE;
  try {
    CComPtr<IXMLDOMNode> xml;
    if (node == nullptr || FAILED(node->QueryInterface(&xml))) return FALSE;
    return loadState(xml);
  } catch (const _com_error&) {
    return FALSE;
  }
}

// Unknown children are ignored and missing ones leave their part as it is, so a partial state
// still loads. Only an XML error makes the load fail.
BOOL NyVwSunPropertyESW::loadState(IXMLDOMNode* node) {
  std::wstring name;
  ReadSunPropertiesName(node, name);
  // The state of another palette is none of this one's.
  if (!Korb::equalsNoCase(name, kPaletteStateName)) return TRUE;
  double ratio = kDefaultTopToWholeRatio;
  // readRatio may have written a rejected value, so the default is put back.
  if (!readRatio(node, ratio)) ratio = kDefaultTopToWholeRatio;
  CComPtr<IXMLDOMNodeList> children;
  Korb::checkHResult(node->get_childNodes(&children));
  long count = 0;
  Korb::checkHResult(children->get_length(&count));
  for (long i = 0; i < count; ++i) {
    CComPtr<IXMLDOMNode> child;
    if (children->get_item(i, &child) != S_OK || !child) continue;
    const std::wstring childName = nodeName(child);
    if (Korb::equalsNoCase(childName, L"sunpropesw_options")) {
      if (INyPiPropertyInspector* inspector = inspector_.inspector(); inspector != nullptr) {
        // Once options have been applied the flag stays true, even if a later node fails.
        // makePaletteSet reads it to decide whether the defaults are needed.
        optionsLoaded_ = inspector->LoadOptions(child) == S_OK || optionsLoaded_;
      }
    } else if (Korb::equalsNoCase(childName, L"GROUPCTRL_BOTTOM")) {
      LONG minimized = 0, style = 0;
      ReadXmlLongAttribute(child, L"minimized", minimized);
      CLightGroupCtrl* group = inspector_.locationGroup();
      CLightGroupCtrlEx* collapsible = group != nullptr ? group->collapsibleGroup() : nullptr;
      // A null group also ends here, so the code below can use the group without another check.
      if (collapsible == nullptr) continue;
      if (ReadXmlLongAttribute(child, L"style", style) != 0)
        collapsible->SetGroupStyle(static_cast<int>(style));
      if (minimized == 1) {
        // The chevron toggles, so it is pressed only when the group is still open; pressing it on
        // a minimized group would open it. The location group and the coupled group are then told
        // as well, to keep all three in step.
        if (!collapsible->IsMinimized()) collapsible->OnChevron();
        group->SetMinimized(true);
        if (CRyUiCoupledGroupCtrl* coupled = inspector_.coupledGroup())
          coupled->SetPaneMinimized(group, true);
      }
    }
  }
  // Applied even when the state names no ratio, in which case the split returns to 0.58.
  if (CRyUiCoupledGroupCtrl* coupled = inspector_.coupledGroup()) coupled->SetTopToWholeRatio(ratio);
  return TRUE;
}

BOOL NyVwSunPropertyESW::Save(IUnknown* node) {
  if (!CRyUiPalette::Save(node)) return FALSE;
  // An XML failure answers false as the load does: no COM error reaches the framework.
  try {
    CComPtr<IXMLDOMNode> xml;
    if (node == nullptr || FAILED(node->QueryInterface(&xml))) return FALSE;
    return saveState(xml);
  } catch (const _com_error&) {
    return FALSE;
  }
}

// Writes the name and split as attributes of the node and each pane's state as a child element.
// Parts that do not exist are left out, and loadState accepts their absence. A child that cannot
// be appended ends the save with FALSE, leaving what was already written.
BOOL NyVwSunPropertyESW::saveState(IXMLDOMNode* node) {
  WriteSunPropertiesName(node, nullptr, GetName().c_str());
  if (CRyUiCoupledGroupCtrl* coupled = inspector_.coupledGroup()) {
    Korb::checkHResult(elementOf(node)->setAttribute(CComBSTR(L"topToWholeRatio"),
                                                     CComVariant(coupled->GetTopToWholeRatio())));
  }
  if (CNyAxHostWnd* window = inspector_.inspectorWindow(); window != nullptr && window->m_hWnd != nullptr) {
    CComPtr<IXMLDOMNode> top;
    if (AppendXmlElement(node, L"GROUPCTRL_TOP", nullptr, &top) == 0) return FALSE;
    RECT client{};
    window->GetClientRect(&client);
    SetXmlAttribute(top, L"InspectorHeight", client.bottom - client.top);
    CComPtr<IXMLDOMNode> options;
    // Uses the same element name that loadState looks for, and the inspector fills the node
    // itself.
    if (AppendXmlElement(node, L"sunpropesw_options", nullptr, &options) == 0) return FALSE;
    if (INyPiPropertyInspector* inspector = inspector_.inspector()) inspector->SaveOptions(options);
  }
  CLightGroupCtrl* group = inspector_.locationGroup();
  // The minimized state is written as 1 or 0, because loadState acts on exactly 1.
  if (group != nullptr && group->collapsibleGroup() != nullptr) {
    CComPtr<IXMLDOMNode> bottom;
    if (AppendXmlElement(node, L"GROUPCTRL_BOTTOM", nullptr, &bottom) == 0) return FALSE;
    SetXmlAttribute(bottom, L"minimized", group->collapsibleGroup()->IsMinimized() ? 1 : 0);
    SetXmlAttribute(bottom, L"style", group->collapsibleGroup()->GetGroupStyle());
  }
  return TRUE;
}
