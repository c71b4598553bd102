/*
 * Answers the LB_ messages of a list box from an ItemList and one current index. Each message
 * unpacks its arguments, calls the list, and turns a failing -1 or false into LB_ERR. Adding and
 * deleting also move the current index, so that the selection stays on the same item. The window
 * class at the end ties the procedure to the data object it asks for on each message.
 */
#include "host/mfc/item_list.h"
#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/controls.h"

namespace Korb {

namespace {

struct ListBoxData : WindowData {
  ItemList items;
  // Either -1 for no selection or a valid index; each case that changes the items has to keep it
  // so.
  int current = -1;
};

const wchar_t* textArgument(LPARAM lParam) {
  // A std::wstring must not be built from a null pointer, so null becomes a literal.
  return lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
}
int indexArgument(WPARAM wParam) {
  // Goes through the signed type of the same width, so a -1 sent as WPARAM arrives as -1.
  return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

LRESULT listBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<ListBoxData>(window);
  if (data == nullptr) {
    return defaultWindowProcedure(window, message, wParam, lParam);
  }
  ItemList& items = data->items;
  switch (message) {
    case LB_ADDSTRING: {
      const int index = items.add(textArgument(lParam), (window->style & LBS_SORT) != 0);
      // With item 2 current, a text that lands at 2 or before makes it item 3. At -1 the test
      // fails, as index is at least 0.
      if (data->current >= index) {
        ++data->current;
      }
      return index;
    }
    case LB_INSERTSTRING: {
      const int index = items.insert(indexArgument(wParam), textArgument(lParam));
      if (index >= 0 && data->current >= index) {
        ++data->current;
      }
      return index >= 0 ? index : LB_ERR;
    }
    case LB_DELETESTRING: {
      const int index = indexArgument(wParam);
      if (!items.remove(index)) {
        return LB_ERR;
      }
      data->current =
          data->current == index ? -1 : (data->current > index ? data->current - 1 : data->current);
      return items.count();
    }
    case LB_RESETCONTENT:
      items.clear();
      data->current = -1;
      return 0;
    case LB_GETCOUNT:
      return items.count();
    case LB_SETCURSEL: {
      const int index = indexArgument(wParam);
      // An index out of range, -1 included, clears the selection and still answers LB_ERR.
      data->current = items.valid(index) ? index : -1;
      return items.valid(index) ? index : LB_ERR;
    }
    case LB_GETCURSEL:
      return data->current;
    case LB_GETTEXT: {
      const int index = indexArgument(wParam);
      if (!items.valid(index)) {
        return LB_ERR;
      }
      // The caller sized the buffer with LB_GETTEXTLEN.
      return copyText(items.at(index).text, items.at(index).text.size() + 1, lParam);
    }
    case LB_GETTEXTLEN: {
      const int index = indexArgument(wParam);
      return items.valid(index) ? static_cast<LRESULT>(items.at(index).text.size()) : LB_ERR;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      const int found =
          items.find(indexArgument(wParam), textArgument(lParam), message == LB_FINDSTRINGEXACT);
      return found >= 0 ? found : LB_ERR;
    }
    case LB_SELECTSTRING: {
      const int found = items.find(indexArgument(wParam), textArgument(lParam), false);
      if (found >= 0) {
        // A failed search leaves the current selection as it was.
        data->current = found;
      }
      return found >= 0 ? found : LB_ERR;
    }
    case LB_GETITEMDATA: {
      const int index = indexArgument(wParam);
      return items.valid(index) ? static_cast<LRESULT>(items.at(index).data) : LB_ERR;
    }
    case LB_SETITEMDATA: {
      const int index = indexArgument(wParam);
      if (!items.valid(index)) {
        return LB_ERR;
      }
      items.at(index).data = static_cast<DWORD_PTR>(lParam);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if ((window->style & LBS_NOTIFY) != 0) {
        notifyParent(window, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      }
      return 0;
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

WindowClass listBoxWindowClass() {
  return {WC_LISTBOX, &listBoxProcedure, [] { return std::unique_ptr<CWnd>(new CListBox); },
          [] { return std::unique_ptr<WindowData>(new ListBoxData); }};
}

}  // namespace Korb
