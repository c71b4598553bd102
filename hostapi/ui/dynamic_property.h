#pragma once
// The host's dynamic properties: COM objects that a property inspector shows and edits beside the
// properties of its objects, grouped by property managers, with the category functions that
// describe their categories and category command buttons from tables.
#include "hostapi/com/bstr.h"
#include "hostapi/com/unknown.h"
#include "hostapi/com/variant.h"
#include "hostapi/win/types.h"

struct IDynamicProperty2;

// The inspector's sink: a property tells it that its value changed.
struct IDynamicPropertyNotify2 : IUnknown {
  static constexpr IID iid{0xA68DC699, 0x07E9, 0x48BE, {0xAB, 0x9A, 0xDE, 0xF0, 0x47, 0x4A, 0xD7, 0x9C}};
  virtual HRESULT OnChanged(IDynamicProperty2* property) = 0;

 protected:
  ~IDynamicPropertyNotify2() = default;
};

struct IDynamicProperty2 : IUnknown {
  static constexpr IID iid{0x9CAF41C2, 0xCA86, 0x4FFB, {0xB0, 0x5A, 0xAC, 0x43, 0xC4, 0x24, 0xD0, 0x76}};
  virtual HRESULT GetGUID(GUID* id) = 0;
  virtual HRESULT GetDisplayName(BSTR* name) = 0;
  virtual HRESULT IsPropertyEnabled(IUnknown* object, BOOL* enabled) = 0;
  virtual HRESULT IsPropertyReadOnly(BOOL* readOnly) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  // The name of the value's kind where the inspector shows it specially ("KORB_COLORSTATIC": a colour
  // object, edited in the host's colour dialog).
  virtual HRESULT GetCurrentValueName(BSTR* name) = 0;
  virtual HRESULT GetCurrentValueType(VARTYPE* type) = 0;
  virtual HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) = 0;
  virtual HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) = 0;
  virtual HRESULT Connect(IDynamicPropertyNotify2* sink) = 0;
  virtual HRESULT Disconnect() = 0;

 protected:
  ~IDynamicProperty2() = default;
};

// A property whose values are a list of named values.
struct IDynamicEnumProperty : IUnknown {
  static constexpr IID iid{0x8B384028, 0xACB1, 0x11D1, {0xA2, 0xB4, 0x08, 0x00, 0x09, 0xDC, 0x63, 0x9A}};
  virtual HRESULT GetNumPropertyValues(LONG* count) = 0;
  virtual HRESULT GetPropValueName(LONG index, BSTR* name) = 0;
  virtual HRESULT GetPropValueData(LONG index, VARIANT* value) = 0;

 protected:
  ~IDynamicEnumProperty() = default;
};

// A property that sits in a category, with the category's name, weight, parent and command buttons.
struct INyPiCategorizeProperties : IUnknown {
  static constexpr IID iid{0x8590B992, 0xD9A1, 0x48D1, {0x89, 0x9A, 0x35, 0x8D, 0x77, 0xE1, 0x51, 0x2A}};
  virtual HRESULT GetCategory(LONG* category) = 0;
  virtual HRESULT GetCategoryName(LONG category, BSTR* name) = 0;
  virtual HRESULT GetCategoryDescription(LONG category, BSTR* description) = 0;
  virtual HRESULT GetCategoryWeight(LONG category, LONG* weight) = 0;
  virtual HRESULT GetParentCategory(LONG category, LONG* parent) = 0;
  virtual HRESULT GetUniqueID(BSTR* id) = 0;
  // VT_ARRAY | VT_UNKNOWN of INyPiCommandButton objects.
  virtual HRESULT GetCommandButtons(LONG category, VARIANT* buttons) = 0;
  virtual HRESULT GetResourceInstance(HINSTANCE* instance) = 0;

 protected:
  ~INyPiCategorizeProperties() = default;
};

// How the inspector shows a property: a custom control by its programmatic id.
struct INyPiPropertyDisplay : IUnknown {
  static constexpr IID iid{0x6A0D7861, 0x8773, 0x4D56, {0xAC, 0x16, 0x95, 0xAF, 0xF3, 0x05, 0x1E, 0xBD}};
  virtual HRESULT GetCustomPropertyCtrl(LONG flags, BSTR* progId) = 0;
  virtual HRESULT GetPropertyIcon(void** icon) = 0;
  virtual HRESULT GetPropTextColor(COLORREF* colour) = 0;
  virtual HRESULT IsFullView(BOOL* fullView, UINT* width) = 0;
  virtual HRESULT GetPropertyWeight(LONG* weight) = 0;

 protected:
  ~INyPiPropertyDisplay() = default;
};

// The dialog that edits a property ("..." beside its value): a procedure that runs it, 1 when shown.
using NyOpmDialogProc = int (*)();
struct IDynamicDialogProperty : IUnknown {
  static constexpr IID iid{0x8B384028, 0xACB2, 0x11D1, {0xA2, 0xB4, 0x08, 0x00, 0x09, 0xDC, 0x63, 0x9A}};
  virtual HRESULT GetCustomDialogProc(NyOpmDialogProc* procedure) = 0;

 protected:
  ~IDynamicDialogProperty() = default;
};

// A numeric property edited with spin arrows.
struct INyPiEditSpinCtrl : IUnknown {
  static constexpr IID iid{0x9F62BE4D, 0xA0A3, 0x430E, {0xB3, 0x0D, 0x5F, 0x5C, 0x9E, 0xA8, 0x45, 0x43}};
  virtual HRESULT GetSpinRange(double* minimum, double* maximum, double* step) = 0;
  virtual HRESULT GetSpinFormat(BSTR* format) = 0;
  // 1 when the property shows spin arrows.
  virtual HRESULT HasSpinCtrl(BOOL* has) = 0;
  // 1 when a value below zero may be typed.
  virtual HRESULT AllowsNegative(BOOL* allows) = 0;

 protected:
  ~INyPiEditSpinCtrl() = default;
};

// A list of dynamic properties handed to the inspector beside the objects they describe. The first
// face keeps properties that answer the older dynamic-property interface (the id of the face
// itself), the second also those that answer IDynamicProperty2.
struct IPropertyManager : IUnknown {
  static constexpr IID iid{0x8B384028, 0xACA9, 0x11D1, {0xA2, 0xB4, 0x08, 0x00, 0x09, 0xDC, 0x63, 0x9A}};
  virtual HRESULT AddProperty(IUnknown* property) = 0;
  virtual HRESULT RemoveProperty(IUnknown* property) = 0;
  virtual HRESULT GetDynamicProperty(LONG index, IUnknown** property) = 0;
  virtual HRESULT GetDynamicPropertyCountEx(LONG* count) = 0;
  virtual HRESULT GetDynamicPropertyByName(BSTR name, IUnknown** property) = 0;

 protected:
  ~IPropertyManager() = default;
};

struct IPropertyManager2 : IUnknown {
  static constexpr IID iid{0xFABC1C70, 0x1044, 0x4AA0, {0xBF, 0x8D, 0x91, 0xFF, 0xF9, 0x05, 0x27, 0x15}};
  virtual HRESULT AddProperty(IUnknown* property) = 0;
  virtual HRESULT RemoveProperty(IUnknown* property) = 0;
  virtual HRESULT GetDynamicProperty(LONG index, IUnknown** property) = 0;
  virtual HRESULT GetDynamicPropertyCountEx(LONG* count) = 0;
  virtual HRESULT GetDynamicPropertyByName(BSTR name, IUnknown** property) = 0;

 protected:
  ~IPropertyManager2() = default;
};

// The host's id of the category of dynamic properties that belong to no class of the inspector.
inline constexpr GUID kNyOpmDynamicPropertyGuid{
    0xF9A18CA4, 0x0F49, 0x4464, {0x99, 0x51, 0x31, 0xD8, 0x03, 0xF5, 0x27, 0x87}};

// The host's numeric edit as a property control.
inline constexpr CLSID CLSID_NyPiNumericEdit{
    0x7D3A8A05, 0xE36A, 0x4753, {0x83, 0x8B, 0x76, 0xB8, 0x2A, 0xAA, 0xDF, 0x34}};
