/*
 * Keeps the texts and data of a list in one vector and places, removes and searches them by index.
 * Sorting and searching run both sides through foldCase, so neither depends on case. The index
 * that add or insert returns holds only until the next change, since later items shift.
 */
#include "host/mfc/item_list.h"

#include <algorithm>
#include <locale>

namespace Korb {

namespace {

const std::ctype<wchar_t>& wideCharacters() {
  // Static, because the facet handed out lives only as long as a locale that holds it.
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

}  // namespace

std::wstring foldCase(const std::wstring& text) {
  std::wstring folded = text;
  wideCharacters().tolower(folded.data(), folded.data() + folded.size());
  return folded;
}

int ItemList::add(const std::wstring& text, bool sorted) {
  if (!sorted) {
    items_.push_back({text, 0});
    return count() - 1;
  }
  const std::wstring key = foldCase(text);
  // Equal texts go after those present: "banana" into "Apple", "Banana", "cherry" lands at 2.
  auto at =
      std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return foldCase(item.text) > key; });
  // Taken before the insertion, which invalidates the iterator.
  const auto index = static_cast<int>(at - items_.begin());
  items_.insert(at, {text, 0});
  return index;
}

int ItemList::insert(int index, const std::wstring& text) {
  if (index < 0) {
    index = count();
  }
  if (index > count()) {
    return -1;
  }
  items_.insert(items_.begin() + index, {text, 0});
  return index;
}

bool ItemList::remove(int index) {
  if (!valid(index)) {
    return false;
  }
  items_.erase(items_.begin() + index);
  return true;
}

int ItemList::find(int startAfter, const std::wstring& text, bool exact) const {
  if (items_.empty()) {
    return -1;
  }
  const std::wstring key = foldCase(text);
  // With 5 items and startAfter 3 the order is 4, 0, 1, 2, 3.
  const int first = valid(startAfter) ? startAfter + 1 : 0;
  for (int step = 0; step < count(); ++step) {
    const int index = (first + step) % count();
    const std::wstring candidate = foldCase(at(index).text);
    if (exact ? candidate == key : candidate.compare(0, key.size(), key) == 0) {
      return index;
    }
  }
  return -1;
}

}  // namespace Korb
