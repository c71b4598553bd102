#pragma once
// The light palette reactor: the palette framework's reactor of the light list, and a client of the
// light service that marks it dirty when a light of the current drawing changes.
#include "hostapi/scene/light_service.h"
#include "hostapi/ui/esw_object_reactor.h"

class LightEswReactor : public NyESWObjectReactor, public NyLightServiceReactor {
 public:
  LightEswReactor() : NyESWObjectReactor(1) {}
  ~LightEswReactor() override;
  int init() override;
  int getObjectIds(std::vector<NyDbObjectId>& ids, NyDbDatabase* database) override;
  // Reloads the light list, or opens it again when LIGHTLISTSTATE says it shows but it does not.
  void refreshPalette() override;
  void lightModified(const NyDbObject* light) override;
};
