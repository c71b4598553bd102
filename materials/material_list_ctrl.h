#pragma once
// The list of the material attach dialog, used for its materials and for its layers: it owns its
// rows' data, sorts by the material or layer column, shows a tip over the detach icons and turns a
// click on a row's detach icon into giving that layer the Global material.
#include <string>
#include <vector>

#include "hostapi/mfc/message_map.h"
#include "hostapi/ui/ry_ui_list_ctrl.h"

struct DetachZone {
  RECT rect{};
  int row = -1;
};

struct MaterialRowData {
  std::wstring first;   // the material's name
  std::wstring second;  // the layer's name (layer rows)
};

class CMaterialListCtrl : public CRyUiListCtrl {
 public:
  static constexpr int kMaterialColumn = 1;
  static constexpr int kDetachColumn = 2;
  static constexpr int kLayerColumn = 3;

  void setGlobalImageIndex(int index) { globalImageIndex_ = index; }
  int globalImageIndex() const { return globalImageIndex_; }
  void addDetachZone(const RECT& rect, int row) { zones_.push_back({rect, row}); }
  const std::vector<DetachZone>& detachZones() const { return zones_; }
  int sortColumn() const { return sortColumn_; }

  // -1, 0 or 1: the ordinal comparison of the sort column's strings, descending while the toggle is 0.
  static int CompareRows(LPARAM first, LPARAM second, LPARAM list);

 protected:
  void OnColumnClick(NMHDR* notice, LRESULT* result);
  void OnClick(NMHDR* notice, LRESULT* result);
  void OnNeedText(NMHDR* notice, LRESULT* result);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int columnWidth(int column) const;
  // The detach tip when the pointer is over a detach zone of column 2, else empty.
  std::wstring tipTextAtCursor();

  int sortColumn_ = -1;
  int sortToggle_ = 0;
  int globalImageIndex_ = 0;
  std::vector<DetachZone> zones_;
};
