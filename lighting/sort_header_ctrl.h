#pragma once
// The light list's header: shows the sort arrow and keeps the columns filling the list's width.
#include "hostapi/ui/ui_list_controls.h"

class CSortHeaderCtrl : public CRyUiHeaderCtrl {
 public:
  // Moves the arrow to the column: up for ascending, down for descending.
  void SetSortArrow(int column, bool ascending);
  int sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return ascending_; }
  void setFitToWidth(bool fit) { fit_ = fit; }
  // Widens or narrows the columns other than `excepted` (-1: all) so that they end at the client's
  // right edge, each keeping its share; `exceptedWidth` is the excepted column's width.
  void FitColumns(int excepted, int exceptedWidth);

 protected:
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnEndTrack(NMHDR* notice, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  int sortColumn_ = -1;
  bool ascending_ = true;
  bool fit_ = false;
};
