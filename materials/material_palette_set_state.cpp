/*
 * Writes and reads a palette set's state under one named child element, first the set's part and
 * then the active palette's. COM errors end here as FALSE, with the code left in the thread's last
 * error.
 */
#include "materials/material_palette_set_state.h"

#include "hostapi/com/com_error.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/msxml/nyut_xml.h"
#include "hostapi/win/process.h"

namespace {

CComPtr<IXMLDOMNode> domNodeOf(IUnknown* node) {
  CComPtr<IXMLDOMNode> domNode;
  if (node != nullptr) {
    node->QueryInterface(IXMLDOMNode::iid, reinterpret_cast<void**>(&domNode));
  }
  return domNode;
}

void check(HRESULT hr) {
  if (FAILED(hr)) {
    _com_issue_error(hr);
  }
}

}  // namespace

BOOL saveMaterialPaletteSetState(CRyUiPaletteSet& set, IUnknown* node, const wchar_t* elementName) {
  try {
    CComPtr<IXMLDOMNode> parent = domNodeOf(node);
    if (!parent) {
      return FALSE;
    }
    CComPtr<IXMLDOMNode> old;
    // The old element goes first, so repeated saves leave one element and not a growing row.
    if (NyUt::GetChildNode(parent, elementName, &old) == S_OK) {
      CComPtr<IXMLDOMNode> removed;
      check(parent->removeChild(old, &removed));
    }
    CComPtr<IXMLDOMNode> element;
    if (FAILED(NyUt::AddChildNode(parent, elementName, &element)) || !element ||
        set.GetActivePalette() == nullptr) {
      return FALSE;
    }
    // The qualified call runs the base class's Save even if the set overrides it, so an override
    // can call this function without recursion.
    return set.CRyUiPaletteSet::Save(element) && set.GetActivePalette()->Save(element);
  } catch (const _com_error& error) {
    SetLastError(static_cast<DWORD>(error.Error()));
    return FALSE;
  } catch (...) {
    return FALSE;
  }
}

BOOL loadMaterialPaletteSetState(CRyUiPaletteSet& set, IUnknown* node, const wchar_t* elementName) {
  try {
    CComPtr<IXMLDOMNode> parent = domNodeOf(node);
    if (!parent) {
      return FALSE;
    }
    CComPtr<IXMLDOMNode> element;
    if (NyUt::GetChildNode(parent, elementName, &element) == S_OK && set.GetActivePalette() != nullptr) {
      if (!set.CRyUiPaletteSet::Load(element)) {
        return FALSE;
      }
      return set.GetActivePalette()->Load(element);
    }
    // Without the named element or an active palette, the set reads its state straight from the
    // given node.
    return set.CRyUiPaletteSet::Load(parent);
  } catch (const _com_error& error) {
    SetLastError(static_cast<DWORD>(error.Error()));
    return FALSE;
  } catch (...) {
    return FALSE;
  }
}
