#pragma once
// The material attach dialog: the drawing's materials with their swatches, and its layers with
// their materials; a material dragged onto a layer, or a layer's detach icon clicked, changes the
// list, and Apply writes every layer's listed material into the layer table.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/mfc/image_list.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "materials/mat_non_prop_change_observer.h"
#include "materials/material_list_ctrl.h"

class CMatAttachDlg : public CNyUiDialog {
 public:
  static constexpr UINT kDialogId = 1151;
  static constexpr int kLayerListId = 1150;
  static constexpr int kMaterialListId = 1154;
  static constexpr int kStaticId = 1152;
  static constexpr int kHelpId = 1153;
  static constexpr int kApplyId = 20003;
  static constexpr int kCancelId = 20004;
  static constexpr int kSizeGripId = 41088;

  CMatAttachDlg();
  ~CMatAttachDlg() override;

  // The size of the swatches and the detach icon, from the display's DPI.
  SIZE iconSize() const { return iconSize_; }
  CImageList& imageList() { return images_; }
  const std::vector<std::pair<std::wstring, int>>& materialTable() const { return materialTable_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnBeginDrag(NMHDR* notice, LRESULT* result);
  afx_msg LRESULT OnMouseMove(WPARAM keys, LPARAM point);
  afx_msg LRESULT OnLButtonUp(WPARAM keys, LPARAM point);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnApply();
  afx_msg void OnCancelButton();
  afx_msg void OnHelpButton();
  void DropMaterialOnLayer(CMaterialListCtrl* source, CMaterialListCtrl* target);
  void ApplyLayerMaterials();
  DECLARE_MESSAGE_MAP()

 private:
  struct KeptMaterial;
  void placeSizeGrip();
  void insertColumns();
  void makeImageList();
  void listMaterials();
  void listLayers();
  void addSwatch(const KeptMaterial& material, int index);
  void showDetachIcon(int row);

  CMaterialListCtrl* dragSource_ = nullptr;
  CMaterialListCtrl* dragTarget_ = nullptr;
  int dragging_ = 0;
  int draggedRow_ = -1;
  int hoverRow_ = -1;
  CMaterialListCtrl layerList_;
  CMaterialListCtrl materialList_;
  CImageList images_;
  CStatic static_;
  std::vector<std::pair<std::wstring, std::wstring>> pendingLayerMaterials_;
  std::vector<std::pair<std::wstring, int>> materialTable_;
  CStatic sizeGrip_;
  CBitmap sizeGripBitmap_;
  BITMAP sizeGripSize_{};
  bool initialised_ = false;
  std::vector<std::unique_ptr<MatNonPropChangeObserver>> observers_;
  SIZE iconSize_{32, 32};
};
