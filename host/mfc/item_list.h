#pragma once
// The items of a list box or of a combo box's list: texts with a data value each, kept sorted when
// the control sorts; searches compare without regard to case and wrap around from the end.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

// The text folded for comparisons that ignore case (Unicode letters, not only A-Z).
KORB_API std::wstring foldCase(const std::wstring& text);

class KORB_API ItemList {
 public:
  struct Item {
    std::wstring text;
    DWORD_PTR data = 0;
  };

  int count() const { return static_cast<int>(items_.size()); }
  bool valid(int index) const { return index >= 0 && index < count(); }
  const Item& at(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  Item& at(int index) { return items_.at(static_cast<std::size_t>(index)); }
  // The index the text went to.
  int add(const std::wstring& text, bool sorted);
  // At `index` (-1: the end); -1 when the index is beyond the end.
  int insert(int index, const std::wstring& text);
  bool remove(int index);
  void clear() { items_.clear(); }
  // The first item after `startAfter` (-1: from the first) whose text begins with, or with `exact`
  // equals, the text; -1 when none.
  int find(int startAfter, const std::wstring& text, bool exact) const;

 private:
  std::vector<Item> items_;
};

}  // namespace Korb
