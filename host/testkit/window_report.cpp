/*
 * Turns windows and the records of shown windows into plain text. describeControls walks the
 * children of a live dialog and gets a line for each from describeControl, which picks a format by
 * window class and asks the control for its state with messages. The report functions touch no
 * window: they join the fields of a record, so they also work after the window is gone.
 * changedControls links the two halves by comparing two lists of control lines as text. Wording is
 * therefore part of the comparison, and the "Buttons:" prefix written by describeControls must
 * match the one changedControls tests.
 */
#include "host/testkit/window_report.h"

#include <algorithm>
#include <sstream>

#include "host/mfc/standard_controls.h"
#include "host/mfc/window.h"
#include "host/ui/property_inspector_control.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/month_calendar.h"
#include "hostapi/win/text.h"

namespace Korb::Testkit {

namespace {

constexpr const wchar_t* kIndent = L"  ";
// Lists longer than this are cut short in the report.
constexpr int kItemsShown = 12;

struct ButtonName {
  int id;
  const wchar_t* name;
};

// Read in both directions, id to name for reports and name to id for scripted answers, so a name
// printed in a report can be used as an answer.
constexpr ButtonName kButtonNames[] = {{IDOK, L"OK"},       {IDCANCEL, L"Cancel"}, {IDABORT, L"Abort"},
                                       {IDRETRY, L"Retry"}, {IDIGNORE, L"Ignore"}, {IDYES, L"Yes"},
                                       {IDNO, L"No"}};

// Each line of a text, indented.
std::wstring indented(const std::wstring& text) {
  // An empty text gives no line at all, so a task dialog without a main instruction leaves no gap.
  // A blank line inside the text stays, as a line holding just the indent.
  std::wstringstream in(text);
  std::wstring line;
  std::wstring out;
  while (std::getline(in, line)) {
    out += kIndent + line + L"\n";
  }
  return out;
}

std::wstring defaultNote(bool tookDefault) {
  return tookDefault ? L" (default)" : L"";
}

// Combo boxes and list boxes share this: they differ in their message numbers but take the same
// arguments. An empty list gives an empty string, and so does a negative count. With 14 entries
// the result is twelve texts followed by " | ... (14 items)".
std::wstring items(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
  const auto count = static_cast<int>(SendMessageW(control, countMessage, 0, 0));
  std::wstring out;
  for (int i = 0; i < count && i < kItemsShown; ++i) {
    const auto length =
        static_cast<std::size_t>(SendMessageW(control, lengthMessage, static_cast<WPARAM>(i), 0));
    // The control writes a terminating null after the text, so the buffer has one character more
    // than the length; the resize below drops it again.
    std::wstring text(length + 1, L'\0');
    SendMessageW(control, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    out += (i > 0 ? L" | " : L"") + text;
  }
  if (count > kItemsShown) {
    out += L" | ... (" + std::to_wstring(count) + L" items)";
  }
  return out;
}

std::wstring range(int low, int high) {
  return L" (" + std::to_wstring(low) + L" to " + std::to_wstring(high) + L")";
}

// One line for a control; empty for controls that show nothing worth a line (push buttons are
// listed together).
// A list view's rows as a user sees them: the columns in display order, a cell's image by its index
// in the list's image list ("<2>") before its text.
std::wstring describeListView(HWND control) {
  // Room for 64 columns, the most this report shows. The loop finds the number of columns by
  // asking for one after another until the list view refuses.
  std::vector<int> order(64, 0);
  int count = 0;
  for (; count < 64; ++count) {
    LVCOLUMNW column;
    column.mask = LVCF_WIDTH;
    if (SendMessageW(control, LVM_GETCOLUMNW, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(&column)) == 0) {
      break;
    }
  }
  // Cut to the real count first, because the message fills exactly that many entries. Afterwards
  // order[i] is the column shown at position i: with {2, 0, 1} each line starts with column 2.
  order.resize(static_cast<std::size_t>(count));
  SendMessageW(control, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count),
               reinterpret_cast<LPARAM>(order.data()));
  const auto cell = [&](int row, int column, bool heading) {
    wchar_t text[260] = {};
    if (heading) {
      LVCOLUMNW description;
      description.mask = LVCF_TEXT;
      description.pszText = text;
      description.cchTextMax = 260;
      SendMessageW(control, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&description));
      return std::wstring(text);
    }
    // A heading is read from the column and a cell from the item, both into the same zeroed
    // buffer, which stays an empty string if nothing is written. Texts are cut at 259 characters
    // plus the null.
    LVITEMW item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 260;
    // Preset to "no image", so a cell whose image the list view does not fill in gets no mark.
    // Image 2 with the text "Wall" gives "<2> Wall", and without a text just "<2>".
    item.iImage = -1;
    SendMessageW(control, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    const std::wstring image = item.iImage >= 0 ? L"<" + std::to_wstring(item.iImage) + L">" : L"";
    return image.empty() || text[0] == 0 ? image + text : image + L" " + text;
  };
  const auto line = [&](int row, bool heading) {
    std::wstring joined;
    for (int i = 0; i < count; ++i) {
      const std::wstring text = cell(row, order[static_cast<std::size_t>(i)], heading);
      if (i > 0) joined += L" | ";
      joined += text;
    }
    return joined;
  };
  // The row -1 is a placeholder, as headings belong to no row.
  std::wstring out = L"list view " + std::to_wstring(control->id) + L": " + line(-1, true);
  const int rows = static_cast<int>(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
  // Rows are not limited by kItemsShown. They stay in the same string as the heading, so the whole
  // list view is one entry for changedControls: one altered cell reports all of it. Callers indent
  // just the first line, hence the two indents here.
  for (int row = 0; row < rows; ++row) out += L"\n" + std::wstring(kIndent) + kIndent + line(row, false);
  return out;
}

// The order of the tests matters where classes overlap: check boxes, radio buttons and group boxes
// are all of the button class, so they are told apart by style. An empty result means the caller
// writes no line.
std::wstring describeControl(HWND control) {
  const std::wstring id = std::to_wstring(control->id);
  const std::wstring text = withoutMnemonics(control->text);
  if (isCheckBox(control)) {
    const auto check = SendMessageW(control, BM_GETCHECK, 0, 0);
    return std::wstring(check == BST_CHECKED ? L"[x] " : (check == BST_INDETERMINATE ? L"[-] " : L"[ ] ")) +
           id + L" " + text;
  }
  if (isRadioButton(control)) {
    return std::wstring(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"(o) " : L"( ) ") + id +
           L" " + text;
  }
  if (hasWindowClass(control, WC_BUTTON) && (control->style & BS_TYPEMASK) == BS_GROUPBOX) {
    return L"-- " + text + L" --";
  }
  if (hasWindowClass(control, WC_STATIC)) {
    return text.empty() ? std::wstring() : L"\"" + text + L"\"";
  }
  // Uses the raw text, not the one without mnemonics: an ampersand typed into an edit box is
  // content and must show.
  if (hasWindowClass(control, WC_EDIT)) {
    return L"edit " + id + L": \"" + control->text + L"\"";
  }
  if (hasWindowClass(control, WC_COMBOBOX)) {
    return L"combo " + id + L": \"" + control->text + L"\" of [" +
           items(control, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT) + L"]";
  }
  if (hasWindowClass(control, WC_LISTBOX)) {
    return L"list " + id + L": [" + items(control, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT) + L"]";
  }
  if (hasWindowClass(control, WC_LISTVIEW)) {
    return describeListView(control);
  }
  if (hasWindowClass(control, UPDOWN_CLASS)) {
    int low = 0;
    int high = 0;
    // This message returns both limits through pointers, the low one in wParam and the high one in
    // lParam.
    SendMessageW(control, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    return L"spin " + id + L": " + std::to_wstring(SendMessageW(control, UDM_GETPOS32, 0, 0)) +
           range(low, high);
  }
  if (hasWindowClass(control, PROGRESS_CLASS)) {
    PBRANGE bounds;
    SendMessageW(control, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&bounds));
    return L"progress " + id + L": " + std::to_wstring(SendMessageW(control, PBM_GETPOS, 0, 0)) +
           range(bounds.iLow, bounds.iHigh);
  }
  if (hasWindowClass(control, TRACKBAR_CLASS)) {
    return L"slider " + id + L": " + std::to_wstring(SendMessageW(control, TBM_GETPOS, 0, 0)) +
           range(static_cast<int>(SendMessageW(control, TBM_GETRANGEMIN, 0, 0)),
                 static_cast<int>(SendMessageW(control, TBM_GETRANGEMAX, 0, 0)));
  }
  // Month, day, year without padding, such as "9/21/2026".
  if (hasWindowClass(control, MONTHCAL_CLASS)) {
    SYSTEMTIME day{};
    SendMessageW(control, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
    return L"calendar " + id + L": " + std::to_wstring(day.wMonth) + L"/" + std::to_wstring(day.wDay) + L"/" +
           std::to_wstring(day.wYear);
  }
  // Any other class is named by its class name, and is left out when it has no text.
  return text.empty() ? std::wstring() : control->className + L" " + id + L": \"" + text + L"\"";
}

// Only OK and Cancel get names, because a dialog's other ids are its own: an answer of 6 is
// reported as 6, though a message box would call it "Yes".
std::wstring answerName(int answer) {
  if (answer == IDOK) {
    return L"OK";
  }
  if (answer == IDCANCEL) {
    return L"Cancel";
  }
  return std::to_wstring(answer);
}

// Falls back to the bare number when the dialog lists no button with this id.
std::wstring taskButton(const std::vector<RyTaskDialogButton>& buttons, int id) {
  for (const RyTaskDialogButton& button : buttons) {
    if (button.id == id) {
      return std::to_wstring(id) + L" " + button.text;
    }
  }
  return std::to_wstring(id);
}

}  // namespace

std::wstring withoutMnemonics(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the mark and keeps whatever follows it, so "Save && E&xit" becomes "Save & Exit". An
    // ampersand at the very end marks nothing and is kept.
    if (text[i] == L'&' && i + 1 < text.size()) {
      ++i;
    }
    out += text[i];
  }
  return out;
}

std::wstring messageBoxButtonName(int id) {
  for (const ButtonName& button : kButtonNames) {
    if (button.id == id) {
      return button.name;
    }
  }
  return std::to_wstring(id);
}

int messageBoxButtonFromName(const std::wstring& name) {
  for (const ButtonName& button : kButtonNames) {
    if (equalsNoCase(name, button.name)) {
      return button.id;
    }
  }
  // Digits only, so a sign or a space is refused, and at most five of them, so std::stoi cannot
  // overflow. "0" also yields 0 and thus cannot be told from a refusal.
  if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos || name.size() > 5) {
    return 0;
  }
  return std::stoi(name);
}

std::wstring reportMessageBox(const ShownMessageBox& box) {
  std::wstring out = L"[Message box] " + box.caption + L"\n" + indented(box.text) + kIndent + L"Buttons:";
  for (int id : box.buttons) {
    out += L" <" + messageBoxButtonName(id) + L">";
  }
  // The wstring around the literal is needed, since two plain character pointers cannot be added.
  out += std::wstring(L"\n") + kIndent + L"Pressed: " + messageBoxButtonName(box.answer) +
         defaultNote(box.tookDefault);
  // A refused answer follows the button that was pressed in its place: for a box with OK and
  // Cancel and the answer 6, "Pressed: OK (default); the answer Yes is no button of this box".
  if (box.refusedAnswer != 0) {
    out += L"; the answer " + messageBoxButtonName(box.refusedAnswer) + L" is no button of this box";
  }
  if (!box.refusedText.empty()) {
    out += L"; \"" + box.refusedText + L"\" names no button";
  }
  return out + L"\n";
}

std::wstring reportTaskDialog(const ShownTaskDialog& dialog) {
  const std::wstring header = L"[Task dialog " + dialog.id + L"] " + dialog.title + L"\n";
  // Nothing appeared on the screen in this case, so the text, the button list and the check box
  // are left out.
  if (dialog.remembered) {
    return header + kIndent + L"Not shown: the remembered answer " +
           taskButton(dialog.buttons, dialog.answer) + L" was used\n";
  }
  std::wstring out =
      header + indented(dialog.mainInstruction) + indented(dialog.content) + kIndent + L"Buttons:";
  for (const RyTaskDialogButton& button : dialog.buttons) {
    out += L" <" + std::to_wstring(button.id) + L" " + button.text + L">";
  }
  out += L"\n";
  if (!dialog.checkBoxText.empty()) {
    out += kIndent + std::wstring(dialog.checked ? L"[x] " : L"[ ] ") + dialog.checkBoxText + L"\n";
  }
  out += kIndent + std::wstring(L"Pressed: ") + taskButton(dialog.buttons, dialog.answer) +
         defaultNote(dialog.tookDefault);
  if (dialog.refusedAnswer != 0) {
    out += L"; the answer " + std::to_wstring(dialog.refusedAnswer) + L" is no button of this dialog";
  }
  if (!dialog.refusedText.empty()) {
    out += L"; \"" + dialog.refusedText + L"\" is no answer";
  }
  return out + L"\n";
}

std::vector<std::wstring> describeControls(HWND dialog) {
  std::vector<std::wstring> lines;
  std::wstring buttons;
  HWND__* window = liveWindow(dialog);
  if (window == nullptr) {
    return lines;
  }
  // The reply carries the button's id in its low word and a flag in its high word, so the high
  // word must be cut off before comparing ids.
  const UINT defaultId =
      static_cast<UINT>(LOWORD(static_cast<std::uintptr_t>(SendMessageW(dialog, DM_GETDEFID, 0, 0))));
  for (HWND control : window->children) {
    // The control's own state: a dialog that has ended is hidden, but its controls still say what
    // they showed.
    if ((control->style & WS_VISIBLE) == 0) {
      continue;
    }
    const std::wstring disabled = IsWindowEnabled(control) ? L"" : L" (disabled)";
    // Push buttons are gathered into one row, such as " <1 OK> (default) <2 Cancel>", and never
    // reach describeControl.
    if (isPushButton(control)) {
      buttons += L" <" + std::to_wstring(control->id) + L" " + withoutMnemonics(control->text) + L">" +
                 (control->id == defaultId ? L" (default)" : L"") + disabled;
      continue;
    }
    const std::wstring line = describeControl(control);
    if (!line.empty()) {
      // The disabled note is part of the line, so a control that was enabled or disabled in
      // between counts as changed.
      lines.push_back(line + disabled);
    }
    // A page that holds a property inspector shows its properties as a palette does.
    if (InspectorView* inspector = InspectorView::inWindow(control); inspector != nullptr) {
      for (const std::wstring& shownLine : describeInspector(*inspector)) lines.push_back(L"  " + shownLine);
    }
  }
  // The button row comes last, wherever the buttons stand among the children.
  if (!buttons.empty()) {
    lines.push_back(L"Buttons:" + buttons);
  }
  return lines;
}

std::wstring reportDialogOpen(const ShownDialog& dialog) {
  std::wstring out = L"[Dialog " + std::to_wstring(dialog.templateId) + L"] " + dialog.title + L"\n";
  for (const std::wstring& line : dialog.controls) {
    out += kIndent + line + L"\n";
  }
  return out;
}

std::wstring reportDialogClose(const ShownDialog& dialog) {
  std::wstring out =
      kIndent + std::wstring(L"Closed: ") + answerName(dialog.answer) + defaultNote(dialog.tookDefault);
  // After any other answer the edits were not confirmed, so they are not listed.
  if (dialog.answer != IDOK || dialog.changed.empty()) {
    return out + L"\n";
  }
  out += L", with\n";
  for (const std::wstring& line : dialog.changed) {
    out += kIndent + std::wstring(kIndent) + line + L"\n";
  }
  return out;
}

std::vector<std::wstring> changedControls(const std::vector<std::wstring>& before,
                                          const std::vector<std::wstring>& after) {
  std::vector<std::wstring> changed;
  for (const std::wstring& line : after) {
    // True only if the line starts with the prefix. The row is skipped because a button that was
    // enabled or became the default is no value the user entered.
    const bool buttons = line.rfind(L"Buttons:", 0) == 0;
    // Looks for the same text anywhere in the earlier list, not at the same position, so controls
    // shown or hidden in between do not shift the comparison. A control that was hidden is not
    // reported; one that newly appeared is.
    if (!buttons && std::find(before.begin(), before.end(), line) == before.end()) {
      changed.push_back(line);
    }
  }
  return changed;
}

std::wstring reportFileDialogOpen(const ShownFileDialog& dialog) {
  std::wstring out = L"[File dialog] " + dialog.title + L"\n" + kIndent + L"Folder: " + dialog.folder + L"\n";
  out += kIndent + std::wstring(L"Files of type:");
  for (std::size_t i = 0; i < dialog.filters.size(); ++i) {
    // Numbered from 1, the way FileDialogAnswer::filter counts, so the number shown is the one to
    // answer with.
    out += L" <" + std::to_wstring(i + 1) + L" " + dialog.filters[i] + L">";
  }
  return out + L"\n";
}

std::wstring reportFileDialogClose(const ShownFileDialog& dialog) {
  if (dialog.answer != IDOK) {
    return kIndent + std::wstring(L"Cancelled") + defaultNote(dialog.tookDefault) + L"\n";
  }
  // Both names are given because they can differ: the typed one may be relative or empty, while
  // the chosen one comes from the confirmed dialog.
  return kIndent + std::wstring(L"File name: ") + dialog.typed + defaultNote(dialog.tookDefault) + L"\n" +
         kIndent + L"Chosen: " + dialog.chosen + L"\n";
}

}  // namespace Korb::Testkit
