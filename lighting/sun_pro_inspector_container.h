#pragma once
// What the sun and sky properties ask of the place that shows them: where their sun lives, whether
// photometric lighting is in force, and how the sky status maps onto the viewport's background.
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/scene/sun.h"

class CSunProInspectorContainerBase {
 public:
  virtual bool isPhotometric() = 0;
  virtual bool offersSkyCommandButton() = 0;
  virtual void refresh() = 0;
  virtual void propertyChanged() = 0;
  virtual NyDbDatabase* database() = 0;
  virtual int sunId(NyDbObjectId& id) = 0;
  // The sun open for read; it may be a sun of no database, which the pointer deletes.
  virtual int openSun(NyDbObjectPointer<NyDbSun>& sun) = 0;
  virtual bool backgroundType(unsigned& type) = 0;
  virtual void setBackgroundType(unsigned type) = 0;
  virtual void syncBackgroundType() = 0;
  virtual unsigned skyStatusCount() = 0;
  virtual bool isSkyStatusReadOnly() = 0;
  virtual unsigned skyStatusIndexFromType(int type, bool illumination) = 0;
  virtual void typeFromSkyStatusIndex(int index, unsigned& type, bool& illumination) = 0;

 protected:
  ~CSunProInspectorContainerBase() = default;
};

// The drawable type of a sky background.
inline constexpr unsigned kSkyBackgroundType = 11;
