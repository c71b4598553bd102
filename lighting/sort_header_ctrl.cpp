/*
 * Keeps two things about the header in step: the arrow on the sorted column and the columns' total
 * width. A resize refits all columns, while the end of a drag refits the others around the dragged
 * one. Both go through FitColumns, which does nothing until fitting is switched on; switching it
 * on does not itself refit.
 */
#include "lighting/sort_header_ctrl.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CSortHeaderCtrl, CRyUiHeaderCtrl)
ON_WM_SIZE()
ON_NOTIFY_REFLECT(HDN_ENDTRACK, &CSortHeaderCtrl::OnEndTrack)
END_MESSAGE_MAP()

namespace {

int itemWidth(CHeaderCtrl& header, int item) {
  HDITEMW description;
  description.mask = HDI_WIDTH;
  return header.GetItem(item, &description) ? description.cxy : 0;
}

void setItemWidth(CHeaderCtrl& header, int item, int width) {
  HDITEMW description;
  description.mask = HDI_WIDTH;
  description.cxy = width;
  header.SetItem(item, &description);
}

void setArrow(CHeaderCtrl& header, int item, int arrow) {
  HDITEMW description;
  description.mask = HDI_FORMAT;
  if (!header.GetItem(item, &description)) {
    return;
  }
  // Both arrow bits are cleared before one is set, and the rest of the format is kept; an arrow of
  // 0 just clears.
  description.fmt = (description.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | arrow;
  header.SetItem(item, &description);
}

}  // namespace

void CSortHeaderCtrl::SetSortArrow(int column, bool ascending) {
  // Takes the arrow off the former column, so that one column at most carries it.
  if (sortColumn_ >= 0 && sortColumn_ != column) {
    setArrow(*this, sortColumn_, 0);
  }
  setArrow(*this, column, ascending ? HDF_SORTUP : HDF_SORTDOWN);
  sortColumn_ = column;
  ascending_ = ascending;
}

void CSortHeaderCtrl::FitColumns(int excepted, int exceptedWidth) {
  const int count = GetItemCount();
  if (!fit_ || count <= 0) {
    return;
  }
  CRect client;
  GetClientRect(&client);
  // A dragged column wider than the client leaves 0 for the others, not a negative width.
  const int available = std::max(0, client.Width() - (excepted >= 0 ? exceptedWidth : 0));
  std::vector<int> others;
  int sum = 0;
  for (int item = 0; item < count; ++item) {
    if (item != excepted) {
      others.push_back(item);
      sum += itemWidth(*this, item);
    }
  }
  if (others.empty() || sum == available) {
    return;
  }
  SendMessage(WM_SETREDRAW, FALSE);
  // Each keeps its share of the width; with no widths to share by, they share it equally. The last
  // of them takes what the divisions leave, so the columns end at the right edge.
  int given = 0;
  for (size_t i = 0; i + 1 < others.size(); ++i) {
    // Widths of 100, 200 and 100 in 300 pixels become 75, 150 and the remaining 75. With a sum of
    // 0, three columns in 200 get 66, 66 and 68.
    const int width =
        sum > 0 ? itemWidth(*this, others[i]) * available / sum : available / static_cast<int>(others.size());
    setItemWidth(*this, others[i], width);
    given += width;
  }
  setItemWidth(*this, others.back(), available - given);
  SendMessage(WM_SETREDRAW, TRUE);
}

void CSortHeaderCtrl::OnSize(UINT type, int width, int height) {
  CRyUiHeaderCtrl::OnSize(type, width, height);
  FitColumns(-1, 0);
}

void CSortHeaderCtrl::OnEndTrack(NMHDR* notice, LRESULT* result) {
  const auto* tracked = reinterpret_cast<const NMHEADERW*>(notice);
  *result = 0;
  if (tracked->pitem != nullptr && (tracked->pitem->mask & HDI_WIDTH) != 0) {
    // The dragged column keeps the width given in the notice, and the others absorb the
    // difference.
    FitColumns(tracked->iItem, tracked->pitem->cxy);
  }
  if (CWnd* list = GetParent()) {
    list->Invalidate();
  }
}
