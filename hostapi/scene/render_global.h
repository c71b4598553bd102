#pragma once
// The render output settings of a drawing: what is rendered (the view or a cropped window), where
// the image goes (a window or the viewport), its size and whether and where it is saved.
//
// A new object renders the view into a window of 640 x 480 pixels and saves nothing.
#include <string>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/object.h"
#include "hostapi/korb_api.h"

class KORB_API NyDbRenderGlobal : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbRenderGlobal);
  NyDbRenderGlobal();
  ~NyDbRenderGlobal() override;

  enum Procedure : int { kView = 0, kCrop = 1, kSelected = 2 };
  enum Destination : int { kWindow = 0, kViewport = 1 };

  int procedure() const { return procedure_; }
  // eInvalidInput for a value that is no procedure.
  Korb::ErrorStatus setProcedure(int procedure);
  int destination() const { return destination_; }
  // eInvalidInput for a value that is no destination.
  Korb::ErrorStatus setDestination(int destination);
  void dimensions(int& width, int& height) const {
    width = width_;
    height = height_;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // In pixels; eInvalidInput unless both are at least 1.
  Korb::ErrorStatus setDimensions(int width, int height);
  bool saveEnabled() const { return saveEnabled_; }
  Korb::ErrorStatus setSaveEnabled(bool enabled);
  const std::wstring& saveFileName() const { return saveFileName_; }
  // eInvalidInput for a null name; an empty name is allowed (nothing to save to yet).
  Korb::ErrorStatus setSaveFileName(const wchar_t* fileName);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  int procedure_ = kView;
  int destination_ = kWindow;
  int width_ = 640;
  int height_ = 480;
  bool saveEnabled_ = false;
  std::wstring saveFileName_;
};
