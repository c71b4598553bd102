#pragma once
// The light list's list control: a row a light of the current drawing's model space, an icon for
// its type and its name, sorted by a clickable header, with a tip of each cell's full text; each
// row's item data is its LightListItem, which the control keeps.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "hostapi/mfc/image_list.h"
#include "hostapi/ui/ui_list_controls.h"
#include "lighting/light_list_item.h"
#include "lighting/sort_header_ctrl.h"

class NyDbObject;

class CLightListCtrl : public CRyUiThemedListCtrl {
 public:
  CLightListCtrl() = default;
  ~CLightListCtrl() override;
  static constexpr int kTypeColumn = 0;
  static constexpr int kNameColumn = 1;

  // Images, styles, the two columns and the header; once, after the window exists.
  void InitList();
  // Takes the theme's image list again (after the theme changed).
  void ApplyTheme();
  // Reloads every row from the drawing, sorted by name in the direction last used.
  void FillLights();
  void SortByColumn(int column, bool ascending);
  // Brings the light's row up to date: removed when erased, replaced when its name or type changed,
  // appended when it has none. Rows are not sorted again.
  void UpdateLightRow(const NyDbObject* object, bool erased);

  int sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return ascending_; }
  const LightListItem* itemAt(int row) const {
    return reinterpret_cast<const LightListItem*>(GetItemData(row));
  }
  CSortHeaderCtrl& header() { return header_; }

  // The cell under the pointer is the tool: id row x 100 + column over the client area, its text
  // asked for when the tip shows.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* info) const override;

  // The image of a type: distant, point, spot, web; another type gets the point icon.
  static int ImageIndexOfType(int type);
  // -1, 0 or 1 for two rows' items; `list` is the list sorting them.
  static int CompareLightItems(LPARAM first, LPARAM second, LPARAM list);

 protected:
  afx_msg void OnColumnClick(NMHDR* notice, LRESULT* result);
  afx_msg void OnDestroy();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnLButtonDown(UINT keys, CPoint point);
  afx_msg void OnLButtonDblClk(UINT keys, CPoint point);
  afx_msg void OnRButtonDown(UINT keys, CPoint point);
  afx_msg void OnNcPaint();
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* notice, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void FreeRows();
  void DeleteRow(int row);
  // A row showing `kept`, one of the items the control keeps, which becomes its item data.
  int InsertLightRow(int row, LightListItem& kept);
  int RowOfLight(const NyDbObjectId& id) const;
  bool SortByReloadKeys();
  // The sort column's key of each of the last reload's items, in the items' order.
  struct ReloadSortKeys {
    const LightListItem* first = nullptr;
    std::vector<std::int32_t> keys;
    bool ascending = true;
  };
  static int CompareReloadKeys(LPARAM first, LPARAM second, LPARAM reloadKeys);
  bool HitsRow(CPoint point) const;

  // The rows' items: those of the last reload side by side in name order, in a block that never
  // grows or moves, so that a sort of many rows reads them one after another; those of rows added
  // since apart. A deleted row's item stays until the rows are all freed.
  std::vector<LightListItem> reloadItems_;
  std::deque<LightListItem> laterItems_;
  // The item of each light that has a row: a row is found by its item, not by reading every row.
  std::unordered_map<NyDbObjectId, LightListItem*> itemsByLight_;
  CImageList lightImages_;
  CImageList darkImages_;
  CSortHeaderCtrl header_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

// The comparison of two rows: the type as a number (column 0) or the name by the locale's
// collation, case-sensitive (column 1); reversed when descending; 0 for another column.
int CompareLightItemsBy(const LightListItem& first, const LightListItem& second, int column, bool ascending);
