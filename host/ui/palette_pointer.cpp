/*
 * Turns one line of text into a user's act at a palette's list. actOnPalette cuts the line at its
 * first action word: the words before it name the palette set, those after it go to hover or act.
 * The first visible list view inside the set receives the input, through helpers that press keys
 * or click at rows and headings. An act is followed by a print of the list and the pick-first set,
 * a hover by its tip alone. Failure comes back as false with the reason in `why`.
 */
#include "host/ui/palette_pointer.h"

#include <sstream>
#include <vector>

#include "host/ed/command_line.h"
#include "host/ed/selection_sets.h"
#include "host/mfc/item_list.h"
#include "host/mfc/list_view_model.h"
#include "host/mfc/list_view_pointer.h"
#include "host/mfc/message_queue.h"
#include "host/mfc/tool_tip_filter.h"
#include "host/mfc/window.h"
#include "hostapi/mfc/list_view.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

std::vector<std::wstring> wordsOf(const std::wstring& line) {
  std::wistringstream in(line);
  std::vector<std::wstring> words;
  for (std::wstring word; in >> word;) words.push_back(word);
  return words;
}

// A word listed here ends the title in actOnPalette, so a new action also becomes a word that
// titles can't contain.
bool isAction(const std::wstring& word) {
  for (const wchar_t* action :
       {L"click", L"dblclick", L"rclick", L"hover", L"key", L"header", L"menu", L"show"}) {
    if (equalsNoCase(word, action)) return true;
  }
  return false;
}

// Searches depth first, a window before its children, so with several visible lists the first in
// child order is taken. The visibility test passes over lists on the set's hidden palettes.
HWND findListView(HWND window) {
  if (!isLiveWindow(window)) return nullptr;
  if (hasWindowClass(window, WC_LISTVIEW) && IsWindowVisible(window)) return window;
  for (HWND child : window->children) {
    if (HWND found = findListView(child)) return found;
  }
  return nullptr;
}

HWND findPaletteSet(const std::wstring& name) {
  for (HWND window : topLevelWindows()) {
    auto* set = dynamic_cast<CRyUiPaletteSet*>(CWnd::FromHandlePermanent(window));
    if (set != nullptr && equalsNoCase(window->text, name)) return window;
  }
  return nullptr;
}

// Returns 0 for an unknown name, which act reports; no virtual key has that code.
UINT keyNamed(const std::wstring& name) {
  struct Key {
    const wchar_t* name;
    UINT key;
  };
  for (const Key& key : {Key{L"Delete", VK_DELETE}, Key{L"Up", VK_UP}, Key{L"Down", VK_DOWN},
                         Key{L"Enter", VK_RETURN}, Key{L"Escape", VK_ESCAPE}, Key{L"F1", VK_F1}}) {
    if (equalsNoCase(name, key.name)) return key.key;
  }
  return 0;
}

// Returns a zero-based column or -1. With three columns "#2" gives 1, while "#4" and "#x" (read as
// 0) give -1. A lone "#" is compared with the headings like any other text.
int findColumn(HWND header, const std::wstring& wanted) {
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  if (wanted.size() > 1 && wanted.front() == L'#') {
    const int number = std::wcstol(wanted.c_str() + 1, nullptr, 10);
    return number >= 1 && number <= count ? number - 1 : -1;
  }
  for (int column = 0; column < count; ++column) {
    wchar_t text[256] = {};
    HDITEMW item;
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    if (equalsNoCase(text, wanted)) return column;
  }
  return -1;
}

// The column a hover names, else the cell that shows the row's text, else the last column.
int hoverColumn(HWND list, HWND header, int row, const std::vector<std::wstring>& rest) {
  // One word is taken as the column, so a heading of several words is reached by "#n".
  if (rest.size() > 1) return findColumn(header, rest[1]);
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 0; row >= 0 && column < count; ++column) {
    if (equalsNoCase(listViewCellText(list, row, column), rest.front())) return column;
  }
  // A negative row has no cell text to compare and comes straight here. A header without columns
  // gives -1, which hover turns into "no such cell".
  return count - 1;
}

// The pointer rests on a cell; the user reads the tip that shows there.
bool hover(HWND list, const std::vector<std::wstring>& rest, std::wstring& why) {
  const std::wstring what = rest.empty() ? L"" : rest.front();
  const int row = findListViewRow(list, what);
  // Only -2 means that no row matched; other negative values go on as a place without a row.
  if (row == -2) {
    why = L"no row \"" + what + L"\"";
    return false;
  }
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int column = hoverColumn(list, header, row, rest);
  POINT at;
  if (column < 0 || !listViewCellPoint(list, row, column, at)) {
    why = L"no such cell";
    return false;
  }
  const std::wstring tip = hoverWindow(list, at);
  CommandLine& line = CommandLine::instance();
  line.beginLine();
  line.print(L"Tip: " + (tip.empty() ? std::wstring(L"none") : tip) + L"\n");
  return true;
}

void printWhatIsSeen(HWND set, HWND list) {
  // What the action set off (a refresh of the palette when idle) has happened before the user looks.
  MessageQueue::instance().pump();
  MessageQueue::instance().pump();
  // The pumped messages may have destroyed either window, so both are tested again before their
  // text is read.
  if (!isLiveWindow(set) || !isLiveWindow(list)) return;
  CommandLine& line = CommandLine::instance();
  line.beginLine();
  line.print(L"[" + set->text + L"]\n");
  for (const std::wstring& row : describeListView(list)) line.print(row + L"\n");
  std::wstring picked;
  for (const NyDbObjectId& id : pickFirstSelection()) picked += L" " + id.handle().toText();
  line.print(L"Pick-first set:" + (picked.empty() ? std::wstring(L" none") : picked) + L"\n");
}

// Returns false with `why` still empty when the list or header refuses the input; actOnPalette
// then supplies a general reason.
bool act(HWND set, HWND list, const std::wstring& action, const std::vector<std::wstring>& rest,
         std::wstring& why) {
  const std::wstring what = rest.empty() ? L"" : rest.front();
  if (equalsNoCase(action, L"show")) return true;
  if (equalsNoCase(action, L"menu")) {
    // findPaletteSet returned this window only after the same cast had succeeded, so the result is
    // used without a test.
    auto* paletteSet = dynamic_cast<CRyUiPaletteSet*>(CWnd::FromHandlePermanent(set));
    paletteSet->OpenContextMenu(CPoint(set->rect.left + 10, set->rect.top + 10));
    return true;
  }
  if (equalsNoCase(action, L"key")) {
    const UINT key = keyNamed(what);
    if (key == 0) {
      why = L"unknown key \"" + what + L"\"";
      return false;
    }
    return pressListViewKey(list, key);
  }
  if (equalsNoCase(action, L"header")) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int column = findColumn(header, what);
    if (column < 0) {
      why = L"no column \"" + what + L"\"";
      return false;
    }
    return clickHeaderItem(header, column);
  }
  const int row = findListViewRow(list, what);
  if (row == -2) {
    why = L"no row \"" + what + L"\"";
    return false;
  }
  // The words after the row are read in any order, so "click #2 shift ctrl" sets both flags. A
  // double click takes neither of them.
  bool control = false;
  bool shift = false;
  for (size_t i = 1; i < rest.size(); ++i) {
    control = control || equalsNoCase(rest[i], L"ctrl");
    shift = shift || equalsNoCase(rest[i], L"shift");
  }
  if (equalsNoCase(action, L"dblclick")) return doubleClickListView(list, row);
  return clickListView(list, row, equalsNoCase(action, L"rclick"), control, shift);
}

}  // namespace

// For "Layer List click #2 ctrl" the search stops at index 2: the name is "Layer List" and the
// rest is "#2", "ctrl". A line that begins with an action has no name and is refused.
bool actOnPalette(const std::wstring& line, std::wstring& why) {
  const std::vector<std::wstring> words = wordsOf(line);
  size_t at = 0;
  while (at < words.size() && !isAction(words[at])) ++at;
  if (at == 0 || at == words.size()) {
    why = L"a palette set's name and an action were expected";
    return false;
  }
  std::wstring name;
  // Joining with single spaces collapses longer runs of blanks in the title. The quotes come off
  // afterwards, since they may sit on different words.
  for (size_t i = 0; i < at; ++i) name += (i > 0 ? L" " : L"") + words[i];
  if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"') name = name.substr(1, name.size() - 2);
  HWND set = findPaletteSet(name);
  HWND list = set != nullptr && IsWindowVisible(set) ? findListView(set) : nullptr;
  if (list == nullptr) {
    why = L"no palette \"" + name + L"\" with a list is shown";
    return false;
  }
  const std::vector<std::wstring> rest(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());
  if (equalsNoCase(words[at], L"hover")) return hover(list, rest, why);
  if (!act(set, list, words[at], rest, why)) {
    if (why.empty()) why = L"the list does not take it";
    return false;
  }
  // The act may have destroyed the palette or its list; it still counts as done, with nothing left
  // to print.
  if (isLiveWindow(set) && isLiveWindow(list)) printWhatIsSeen(set, list);
  return true;
}

}  // namespace Korb
