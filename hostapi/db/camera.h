#pragma once
// A camera object: the glyph of a named view's camera in the drawing. It belongs to its view (see
// view_table.h) and is shown or hidden by its visibility. Cameras are made for views when camera
// display (CAMERADISPLAY) is switched on: every view of the working drawing without a camera gets
// one then.
#include "hostapi/db/entity.h"

class KORB_API NyDbCamera : public NyDbEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbCamera);
  NyDbCamera();
  ~NyDbCamera() override;

  // The view whose camera this is.
  NyDbObjectId view() const { return view_; }
  Korb::ErrorStatus setView(const NyDbObjectId& viewId);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId view_;
};

// Gives every view of the database that has none a camera; answers the number made.
KORB_API int nydbMakeViewCameras(NyDbDatabase* database);
