#pragma once
// Where the sun properties palette finds its sun: the active viewport's sun of the drawing being
// edited, its background and the drawing's lighting units.
#include "lighting/sun_pro_inspector_container.h"

class SunPaletteContainer : public CSunProInspectorContainerBase {
 public:
  bool isPhotometric() override;
  bool offersSkyCommandButton() override { return true; }
  void propertyChanged() override {}
  NyDbDatabase* database() override;
  int sunId(NyDbObjectId& id) override;
  int openSun(NyDbObjectPointer<NyDbSun>& sun) override;
  bool backgroundType(unsigned& type) override;
  void setBackgroundType(unsigned type) override;
  void syncBackgroundType() override {}
  unsigned skyStatusCount() override;
  bool isSkyStatusReadOnly() override;
  unsigned skyStatusIndexFromType(int type, bool illumination) override;
  void typeFromSkyStatusIndex(int index, unsigned& type, bool& illumination) override;

 protected:
  ~SunPaletteContainer() = default;
};
