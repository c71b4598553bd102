#pragma once
// One of the nineteen sun and sky properties as a dynamic property of the host's property inspector.
// The property reads and writes its sun through the container that shows it.
#include <atomic>
#include <string>
#include <vector>

#include "hostapi/ui/dynamic_property.h"
#include "hostapi/ui/opm_categories.h"
#include "lighting/sun_pro_inspector_container.h"
#include "lighting/sun_property_tables.h"

class CNySunDynProperty final : public IDynamicProperty2,
                                public IDynamicEnumProperty,
                                public INyPiCategorizeProperties,
                                public INyPiPropertyDisplay,
                                public IDynamicDialogProperty,
                                public INyPiEditSpinCtrl {
 public:
  // A new property with one reference, for the caller; null when memory runs out.
  static CNySunDynProperty* create();

  // Takes the table row: its ids, type and the texts of its name and description.
  void setRow(const SunPropertyRow& row);
  void setContainer(CSunProInspectorContainerBase* container) { container_ = container; }
  int propertyId() const { return propertyId_; }
  const std::wstring& displayName() const { return displayName_; }

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;

  // IDynamicProperty2
  HRESULT GetGUID(GUID* id) override;
  HRESULT GetDisplayName(BSTR* name) override;
  HRESULT IsPropertyEnabled(IUnknown* object, BOOL* enabled) override;
  HRESULT IsPropertyReadOnly(BOOL* readOnly) override;
  HRESULT GetDescription(BSTR* description) override;
  HRESULT GetCurrentValueName(BSTR* name) override;
  HRESULT GetCurrentValueType(VARTYPE* type) override;
  HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) override;
  HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) override;
  HRESULT Connect(IDynamicPropertyNotify2* sink) override;
  HRESULT Disconnect() override;

  // IDynamicEnumProperty
  HRESULT GetNumPropertyValues(LONG* count) override;
  HRESULT GetPropValueName(LONG index, BSTR* name) override;
  HRESULT GetPropValueData(LONG index, VARIANT* value) override;

  // INyPiCategorizeProperties
  HRESULT GetCategory(LONG* category) override;
  HRESULT GetCategoryName(LONG category, BSTR* name) override;
  HRESULT GetCategoryDescription(LONG category, BSTR* description) override;
  HRESULT GetCategoryWeight(LONG category, LONG* weight) override;
  HRESULT GetParentCategory(LONG category, LONG* parent) override;
  HRESULT GetUniqueID(BSTR* id) override;
  HRESULT GetCommandButtons(LONG category, VARIANT* buttons) override;
  HRESULT GetResourceInstance(HINSTANCE* instance) override;

  // INyPiPropertyDisplay
  HRESULT GetCustomPropertyCtrl(LONG flags, BSTR* progId) override;
  HRESULT GetPropertyIcon(void** icon) override;
  HRESULT GetPropTextColor(COLORREF* colour) override;
  HRESULT IsFullView(BOOL* fullView, UINT* width) override;
  HRESULT GetPropertyWeight(LONG* weight) override;

  // IDynamicDialogProperty
  HRESULT GetCustomDialogProc(NyOpmDialogProc* procedure) override;

  // INyPiEditSpinCtrl
  HRESULT GetSpinRange(double* minimum, double* maximum, double* step) override;
  HRESULT GetSpinFormat(BSTR* format) override;
  HRESULT HasSpinCtrl(BOOL* has) override;
  HRESULT AllowsNegative(BOOL* allows) override;

  // The value and its change, as the two interface operations run them.
  HRESULT getValue(VARIANT* value);
  HRESULT setValue(const VARIANT& value);

 private:
  CNySunDynProperty();
  ~CNySunDynProperty();
  HRESULT readValue(NyDbSun& sun, VARIANT* value);
  HRESULT writeValue(const NyDbObjectId& sunId, const VARIANT& value, bool documentMode);
  void notifyChanged();

  std::vector<CATEGORY_ENTRY> categories_;
  std::vector<CATCMDBTN_ENTRY> commandButtons_;
  CSunProInspectorContainerBase* container_ = nullptr;
  IDynamicPropertyNotify2* sink_ = nullptr;
  int category_ = 0;
  int propertyId_ = -1;
  VARTYPE valueType_ = VT_EMPTY;
  UINT nameId_ = 0;
  UINT descriptionId_ = 0;
  std::wstring displayName_;
  std::wstring description_;
  std::atomic<ULONG> references_{0};
};

// The sun's position when the date was last read: what the azimuth, altitude and source vector show.
struct SunPositionCache {
  double azimuth = 0;   // degrees
  double altitude = 0;  // degrees
  NyGeVector3d sourceVector{0, 0, 0};
};
SunPositionCache& sunPositionCache();
