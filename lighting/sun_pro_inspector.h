#pragma once
// The composite that shows the sun and sky properties: a coupled group control with the host's
// property inspector on top and the geographic location pane below.
#include "hostapi/com/com_variant.h"
#include "hostapi/ui/group_controls.h"
#include "hostapi/ui/property_inspector.h"
#include "lighting/light_group_ctrl.h"
#include "lighting/sun_dyn_prop_manager.h"
#include "lighting/sun_pro_inspector_container.h"

inline constexpr UINT kSunInspectorControlId = 2203;
inline constexpr UINT kSunLocationGroupId = 2202;

class CSunProInspector {
 public:
  // 1 takes the theme "PropertyPalette", 0 "DIALOGTHEME".
  explicit CSunProInspector(BYTE paletteStyle = 1) : paletteStyle_(paletteStyle) {}
  ~CSunProInspector();
  CSunProInspector(const CSunProInspector&) = delete;
  CSunProInspector& operator=(const CSunProInspector&) = delete;

  // 0 when made, -1 when a part cannot be (what was made stays until the destructor).
  int Create(CWnd* parent, CSunProInspectorContainerBase* container, const RECT& rect,
             double topToWholeRatio);
  // The values are read again, and the location text.
  void refresh();

  INyPiPropertyInspector* inspector() const { return inspector_; }
  CNyAxHostWnd* inspectorWindow() const { return inspectorWindow_; }
  CLightGroupCtrl* locationGroup() const { return locationGroup_; }
  CRyUiCoupledGroupCtrl* coupledGroup() const { return coupledGroup_; }
  CNySunDynPropManager& manager() { return manager_; }
  BYTE paletteStyle() const { return paletteStyle_; }
  const wchar_t* themeName() const { return paletteStyle_ == 1 ? L"PropertyPalette" : L"DIALOGTHEME"; }

 private:
  friend int CreateSunProperties(CSunProInspector& composite, CSunProInspectorContainerBase* container);
  friend int RemoveSunProperties(CSunProInspector& composite);
  friend int LoadDefaultInspectorOptions(CSunProInspector& composite);

  CNyAxHostWnd* inspectorWindow_ = nullptr;
  INyPiPropertyInspector* inspector_ = nullptr;
  CComVariant objects_;
  CComVariant managers_;
  CNySunDynPropManager manager_;
  CLightGroupCtrl* locationGroup_ = nullptr;
  CRyUiCoupledGroupCtrl* coupledGroup_ = nullptr;
  BYTE paletteStyle_;
};

// The nineteen properties for the container, handed to the composite's manager; 1, or 0 (none kept).
int CreateSunProperties(CSunProInspector& composite, CSunProInspectorContainerBase* container);
// Takes every property out of the manager; 1.
int RemoveSunProperties(CSunProInspector& composite);
// The inspector's options from the resource library's defaults (RCDATA 2268, node
// "sunpropesw_options/rpref"); 1 when they were applied.
int LoadDefaultInspectorOptions(CSunProInspector& composite);
