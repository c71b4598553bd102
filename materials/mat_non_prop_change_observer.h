#pragma once
// Watches one material asset: a new name or description is written back into the drawing, and the
// asset's swatch is renewed in an image list that list views show.
#include <string>

#include "hostapi/mtl/asset_instance.h"

class CImageList;
class CWnd;

class MatNonPropChangeObserver : public torvelin::platform::assets::IAssetInstance::IObserver {
 public:
  // Adds itself to the asset's observers; the image list and windows may be null, the index -1.
  MatNonPropChangeObserver(torvelin::platform::assets::IAssetInstance* asset, CImageList* images,
                           CWnd* firstList, CWnd* secondList, int imageIndex);
  virtual ~MatNonPropChangeObserver();
  MatNonPropChangeObserver(const MatNonPropChangeObserver&) = delete;
  MatNonPropChangeObserver& operator=(const MatNonPropChangeObserver&) = delete;

  void onChanged(torvelin::platform::assets::IAssetInstance* asset) override;
  const torvelin::platform::assets::IAssetInstance* asset() const { return asset_; }

 private:
  void renewSwatch();

  std::wstring name_;
  std::wstring description_;
  torvelin::platform::assets::IAssetInstance* asset_;
  CImageList* images_;
  CWnd* firstList_;
  CWnd* secondList_;
  int imageIndex_;
};
