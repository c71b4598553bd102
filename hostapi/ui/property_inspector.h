#pragma once
// The host's property inspector control, an ActiveX control: it shows the properties of the objects
// and the dynamic properties of the managers it is given, by category, and edits them; it keeps its
// options (option flags, collapsed categories) in XML.
#include "hostapi/com/bstr.h"
#include "hostapi/com/unknown.h"
#include "hostapi/com/variant.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/msxml/msxml6.h"

// Modes of SetObjectsAndManagers.
inline constexpr LONG kNyPiFill = 1;       // show these objects and managers
inline constexpr LONG kNyPiClear = 10;     // show nothing
inline constexpr LONG kNyPiRefresh = 128;  // the values changed: read them again

// Option flags.
inline constexpr LONG kNyPiShowDescription = 0x20;  // a description pane below the properties
inline constexpr LONG kNyPiChevronRight = 0x40;     // collapsible panes put their chevron on the right

struct INyPiPropertyInspector : IUnknown {
  static constexpr IID iid{0x22A2DE3F, 0x1F1E, 0x4F04, {0xBD, 0x55, 0xD0, 0xF1, 0x70, 0x32, 0x81, 0xF9}};
  virtual HRESULT get_OptionFlags(LONG* flags) = 0;
  virtual HRESULT put_OptionFlags(LONG flags) = 0;
  // `objects` and `managers`: VT_ARRAY of VT_VARIANT, each element a VT_ARRAY of VT_VARIANT of
  // VT_UNKNOWN (an object, or a property manager; a null object is allowed).
  virtual HRESULT SetObjectsAndManagers(VARIANT objects, VARIANT managers, LONG mode) = 0;
  // From the children of `node`: its options, as SaveOptions wrote them.
  virtual HRESULT LoadOptions(IXMLDOMNode* node) = 0;
  virtual HRESULT SaveOptions(IXMLDOMNode* node) = 0;

 protected:
  ~INyPiPropertyInspector() = default;
};

// The theme a control draws with, by the theme's name.
struct INyPiThemedControl : IUnknown {
  static constexpr IID iid{0x0DB7BC6A, 0x444E, 0x4477, {0xA8, 0xE3, 0xCC, 0x1F, 0xF5, 0x05, 0x3A, 0xCD}};
  virtual HRESULT SetThemeName(BSTR name) = 0;

 protected:
  ~INyPiThemedControl() = default;
};

inline constexpr CLSID CLSID_NyPiPropertyInspector{
    0x31DBB451, 0x9109, 0x41EA, {0x85, 0x4C, 0xB2, 0x59, 0x05, 0x22, 0x5A, 0xEA}};

// What an ActiveX control offers its container: its window, made inside the container's window.
struct INyAxControl : IUnknown {
  static constexpr IID iid{0xA7135FD9, 0x4EE5, 0x489E, {0x90, 0x98, 0xFB, 0xF5, 0xB8, 0xF8, 0xB8, 0x82}};
  virtual HRESULT CreateControlWindow(HWND container) = 0;
  virtual HRESULT DestroyControlWindow() = 0;

 protected:
  ~INyAxControl() = default;
};

// A window that hosts an ActiveX control: the control is made by its class id and draws in this window.
class KORB_API CNyAxHostWnd : public CWnd {
  DECLARE_DYNAMIC(CNyAxHostWnd)

 public:
  ~CNyAxHostWnd() override;
  // FALSE when the window cannot be made or the class is no control.
  BOOL CreateControl(REFCLSID clsid, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                     UINT id);
  // The control, without a reference added; null before CreateControl.
  IUnknown* GetControlUnknown() const { return control_; }

 protected:
  void PostNcDestroy() override;

 private:
  void releaseControl();
  IUnknown* control_ = nullptr;
};
