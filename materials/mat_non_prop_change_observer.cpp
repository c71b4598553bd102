/*
 * Reacts to changes of one asset by committing text edits and rendering its swatch again. The
 * constructor keeps a copy of the name and description, and onChanged compares against it to tell
 * a text edit from other changes. Either way renewSwatch then replaces the picture at imageIndex_
 * in the shared image list. The image list and windows are not owned and must outlive the observer
 * or its last notification.
 */
#include "materials/mat_non_prop_change_observer.h"

#include <cmath>

#include "core/dovrane.h"
#include "hostapi/mfc/image_list.h"
#include "hostapi/mfc/list_view.h"
#include "hostapi/mfc/window_api.h"
#include "materials/material_services.h"
#include "materials/swatch_image.h"

MatNonPropChangeObserver::MatNonPropChangeObserver(torvelin::platform::assets::IAssetInstance* asset,
                                                   CImageList* images, CWnd* firstList, CWnd* secondList,
                                                   int imageIndex)
    : asset_(asset),
      images_(images),
      firstList_(firstList),
      secondList_(secondList),
      imageIndex_(imageIndex) {
  if (asset_ == nullptr) return;
  name_ = asset_->name();
  description_ = asset_->description();
  asset_->addObserver(this);
}

MatNonPropChangeObserver::~MatNonPropChangeObserver() {
  if (asset_ != nullptr) asset_->removeObserver(this);
}

void MatNonPropChangeObserver::onChanged(torvelin::platform::assets::IAssetInstance* /*asset*/) {
  if (asset_ == nullptr) return;
  if (asset_->name() != name_) {
    // The kept copy is renewed after the commit, so the same name is not committed again at the
    // next change.
    commitEditedAsset(asset_, true);
    name_ = asset_->name();
  } else if (asset_->description() != description_) {
    commitEditedAsset(asset_, true);
    description_ = asset_->description();
  }
  renewSwatch();
}

void MatNonPropChangeObserver::renewSwatch() {
  if (images_ == nullptr || imageIndex_ < 0 || images_->GetImageCount() < 1) return;
  if (Dovrane* app = dovraneApp()) app->getSwatchRenderer();
  const double scale = GetDpiForSystem() / 96.0;
  // At 120 DPI the scale is 1.25 and the side 40 pixels.
  const auto side = static_cast<std::uint32_t>(std::lround(32 * scale));
  ATL::CImage swatch;
  renderAssetSwatch(nullptr, asset_, side, side, swatch);
  // A failed rendering leaves the old picture in place.
  if (swatch.IsNull()) return;
  images_->Replace(imageIndex_, swatch, nullptr);
  for (CWnd* list : {firstList_, secondList_}) {
    if (auto* view = dynamic_cast<CListCtrl*>(list); view != nullptr && view->m_hWnd != nullptr) {
      view->SetImageList(images_, LVSIL_SMALL);
    }
  }
}
