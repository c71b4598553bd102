/*
 * Carries out a user's actions on an open dialog, one script line or one call at a time.
 * DialogAction::parse turns a line such as "12 text abc" into an action, and DialogUser::apply
 * hands it to the method for its kind. That method finds the control, checks that a user could use
 * it, moves the focus there where the action needs it, and sends the window messages. Each outcome
 * is told to `note_`, worded by DialogAction::describe. After an action the message queue is
 * pumped, so the next action meets a dialog that has handled what was posted.
 */
#include "host/testkit/dialog_user.h"

#include <cstdio>
#include <cwctype>

#include "host/gs/render_engine_factory.h"
#include "host/mfc/calendar_clicks.h"
#include "host/mfc/dialog_window.h"
#include "host/mfc/list_view_model.h"
#include "host/mfc/list_view_pointer.h"
#include "host/mfc/message_queue.h"
#include "host/mfc/standard_controls.h"
#include "host/testkit/control_picture.h"
#include "hostapi/db/date.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/month_calendar.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::Testkit {

namespace {

// Accepts only a whole text of digits with an optional leading minus, and leaves `value` alone
// when it answers false. "-12" starts reading at 1, collects 12 and gives -12; "-", "+5" and "12a"
// are refused.
bool readNumber(const std::wstring& text, int& value) {
  if (text.empty()) {
    return false;
  }
  std::size_t at = 0;
  const bool negative = text[0] == L'-';
  if (negative) {
    at = 1;
  }
  if (at == text.size()) {
    return false;
  }
  long long read = 0;
  for (; at < text.size(); ++at) {
    if (!std::iswdigit(text[at])) {
      return false;
    }
    read = read * 10 + (text[at] - L'0');
    // Tested after each digit, so `read` is at most 2147483647 before the next multiplication and
    // cannot overflow a long long. The limit applies before the sign, so the lowest number
    // accepted is -2147483647.
    if (read > 0x7FFFFFFF) {
      return false;
    }
  }
  value = static_cast<int>(negative ? -read : read);
  return true;
}

// The first word and what follows it (after one blank; the rest is kept as written).
void firstWord(const std::wstring& text, std::wstring& word, std::wstring& rest) {
  // Exactly one blank is dropped. "12  text" with two blanks leaves " text", whose own first word
  // is then empty, and parse refuses it as having no action. Without a blank the whole text is the
  // word and the rest is empty.
  const auto end = text.find(L' ');
  word = text.substr(0, end);
  rest = end == std::wstring::npos ? std::wstring() : text.substr(end + 1);
}

}  // namespace

// Gives the line that parse reads, and the methods of DialogUser use it as the name of the action
// in their notes. A new kind needs its wording here, its verb in parse and its case in apply.
std::wstring DialogAction::describe() const {
  const std::wstring id = std::to_wstring(controlId);
  switch (kind) {
    case Kind::SetText:
      return id + L" text " + text;
    case Kind::Check:
      return id + L" check";
    case Kind::Uncheck:
      return id + L" uncheck";
    case Kind::Choose:
      return id + L" choose " + text;
    case Kind::ChooseIndex:
      return id + L" index " + std::to_wstring(number);
    case Kind::Press:
      return id + L" press";
    case Kind::SpinUp:
      return id + L" up";
    case Kind::SpinDown:
      return id + L" down";
    case Kind::Slide:
      return id + L" slide " + std::to_wstring(number);
    case Kind::Click:
      return id + L" click " + text;
    case Kind::DoubleClick:
      return id + L" doubleclick " + text;
    case Kind::DragRow:
      // The target row is left off when empty, and its blank with it: "12 drag A onto 15" means
      // the control itself, "12 drag A onto 15 B" its row B.
      return id + L" drag " + text + L" onto " + std::to_wstring(targetId) +
             (targetRow.empty() ? L"" : L" " + targetRow);
    case Kind::ClickCell:
      return id + L" click " + text + L" column " + std::to_wstring(number);
    case Kind::ClickHeader:
      return id + L" header " + std::to_wstring(number);
    case Kind::SavePicture:
      return id + L" save " + text;
    case Kind::Ok:
      return L"ok";
    case Kind::Cancel:
      return L"cancel";
  }
  return {};
}

std::optional<DialogAction> DialogAction::parse(const std::wstring& text, std::wstring* why) {
  // Ends a failed parse in one step: the reason is stored only when the caller passed a place for
  // it, and the answer is empty either way.
  const auto refuse = [why](const std::wstring& reason) -> std::optional<DialogAction> {
    if (why != nullptr) {
      *why = reason;
    }
    return std::nullopt;
  };
  std::wstring first;
  std::wstring afterFirst;
  firstWord(text, first, afterFirst);
  if (first.empty()) {
    return refuse(L"it names no control and no action");
  }
  // Only a bare "ok" counts. "ok now" falls through to the number test below and is refused there,
  // since "ok" is no control id.
  if (equalsNoCase(first, L"ok") && afterFirst.empty()) {
    return ok();
  }
  if (equalsNoCase(first, L"cancel") && afterFirst.empty()) {
    return cancel();
  }
  int id = 0;
  if (!readNumber(first, id)) {
    return refuse(L"\"" + first + L"\" is no control id (a number), ok or cancel");
  }
  std::wstring verb;
  std::wstring value;
  firstWord(afterFirst, verb, value);
  if (verb.empty()) {
    return refuse(L"no action follows the control id");
  }
  int number = 0;
  // The one verb with a value that may be empty: "12 text" is an action that empties the field.
  // The value keeps its further blanks, as firstWord drops just one.
  if (equalsNoCase(verb, L"text")) {
    return setText(id, value);
  }
  if (equalsNoCase(verb, L"choose")) {
    return value.empty() ? refuse(L"choose needs the item's text") : choose(id, value);
  }
  if (equalsNoCase(verb, L"index")) {
    // readNumber lets negative numbers through, so the lower bound is tested here. The slide verb
    // below has no such test, because a slider's range may lie below zero.
    if (!readNumber(value, number) || number < 0) {
      return refuse(L"index needs a whole number from 0, not \"" + value + L"\"");
    }
    return chooseIndex(id, number);
  }
  if (equalsNoCase(verb, L"slide")) {
    if (!readNumber(value, number)) {
      return refuse(L"slide needs a whole number, not \"" + value + L"\"");
    }
    return slide(id, number);
  }
  if (equalsNoCase(verb, L"drag")) {
    // "ROW onto ID [ROW]"
    const auto onto = value.find(L" onto ");
    std::wstring target;
    std::wstring targetRow;
    // The 6 is the length of " onto " with both blanks. For "A onto 15 B" the match is at 1, the
    // text from 7 on is "15 B", and it splits into the target 15 and its row "B". Without a match
    // an empty text is split, and the test below refuses it.
    firstWord(onto == std::wstring::npos ? std::wstring() : value.substr(onto + 6), target, targetRow);
    int targetId = 0;
    if (onto == std::wstring::npos || onto == 0 || !readNumber(target, targetId)) {
      return refuse(L"drag needs a row, \"onto\" and a control id (and a row of it)");
    }
    return dragRow(id, value.substr(0, onto), targetId, targetRow);
  }
  // A list view's cell: "ROW column N"; a calendar's day otherwise.
  if (const auto at = value.rfind(L" column "); equalsNoCase(verb, L"click") && at != std::wstring::npos) {
    // The 8 is the length of " column ". In "Door column 2" the match is at 4 and the number
    // starts at 12. The search runs from the end, so a row's text may itself contain " column ".
    // This has to come before the plain click below, which would take the whole value for a day.
    if (at == 0 || !readNumber(value.substr(at + 8), number) || number < 0) {
      return refuse(L"click needs a row and \"column N\"");
    }
    return clickCell(id, value.substr(0, at), number);
  }
  if (equalsNoCase(verb, L"save")) {
    return value.empty() ? refuse(L"save needs the PNG file's name") : savePicture(id, value);
  }
  if (equalsNoCase(verb, L"header")) {
    if (!readNumber(value, number) || number < 0) {
      return refuse(L"header needs a column number from 0, not \"" + value + L"\"");
    }
    return clickHeader(id, number);
  }
  if (equalsNoCase(verb, L"click") || equalsNoCase(verb, L"doubleclick")) {
    // Only a missing day is refused here; whether the text is a real date is tested by clickDay
    // when the action runs.
    if (value.empty()) return refuse(verb + L" needs a day as M/D/YYYY");
    return equalsNoCase(verb, L"click") ? click(id, value) : doubleClick(id, value);
  }
  using Maker = DialogAction (*)(int);
  // The verbs that stand alone after the id. Their makers share one signature, so a further verb
  // of this sort needs just a line in the table and its name in the message at the end.
  struct Plain {
    const wchar_t* verb;
    Maker make;
  };
  static const Plain plain[] = {
      {L"check", check}, {L"uncheck", uncheck}, {L"press", press}, {L"up", spinUp}, {L"down", spinDown}};
  for (const Plain& p : plain) {
    if (equalsNoCase(verb, p.verb)) {
      return value.empty() ? std::optional<DialogAction>(p.make(id))
                           : refuse(verb + L" takes nothing after it, not \"" + value + L"\"");
    }
  }
  return refuse(L"\"" + verb +
                L"\" is no action (text, check, uncheck, choose, index, press, up, down, slide, click, "
                L"doubleclick, drag, "
                L"header, save)");
}

// What an action needs of its control, and the reason a control of another kind gives for refusing.
struct DialogUser::ControlKind {
  // A plain function pointer, so the tests below are functions or lambdas without captures.
  // `misfit` goes into the note as the reason when `fits` answers false.
  bool (*fits)(HWND control);
  const wchar_t* misfit;
};

namespace {

bool isCombo(HWND control) {
  return hasWindowClass(control, WC_COMBOBOX);
}

const DialogUser::ControlKind kTypedText{takesTypedText, L"the control takes no typed text"};
const DialogUser::ControlKind kCheckable{[](HWND c) { return isCheckBox(c) || isRadioButton(c); },
                                         L"the control is neither a check box nor a radio button"};
// Combo boxes and list boxes both fit, but they answer to different messages, so choose and
// chooseIndex ask isCombo again before they send one.
const DialogUser::ControlKind kList{[](HWND c) { return isCombo(c) || hasWindowClass(c, WC_LISTBOX); },
                                    L"the control has no list"};
// A static that tells its parent of clicks is pressed as a button is.
bool isNotifyingStatic(HWND c) {
  return hasWindowClass(c, WC_STATIC) && (GetWindowLongPtrW(c, GWL_STYLE) & SS_NOTIFY) != 0;
}
const DialogUser::ControlKind kButton{
    [](HWND c) { return hasWindowClass(c, WC_BUTTON) || isNotifyingStatic(c); }, L"the control is no button"};
const DialogUser::ControlKind kSpin{[](HWND c) { return hasWindowClass(c, UPDOWN_CLASS); },
                                    L"the control is no spin button"};
const DialogUser::ControlKind kCalendar{[](HWND c) { return hasWindowClass(c, MONTHCAL_CLASS); },
                                        L"the control is no month calendar"};
const DialogUser::ControlKind kListView{[](HWND c) { return hasWindowClass(c, WC_LISTVIEW); },
                                        L"the control is no list view"};
const DialogUser::ControlKind kSlider{[](HWND c) { return hasWindowClass(c, TRACKBAR_CLASS); },
                                      L"the control is no slider"};

}  // namespace

// `note` may be empty: each place that calls it tests it first. The dialog is only referred to and
// never destroyed here, and it may close during any action, which is why isOpen is asked anew.
DialogUser::DialogUser(HWND dialog, std::function<void(const std::wstring&)> note)
    : dialog_(dialog), note_(std::move(note)) {}

namespace {

// The first control of the id among the window's descendants, shown ones first (a page of a dialog
// is a child dialog whose controls the user reaches as the dialog's own).
HWND descendantOf(HWND window, int id, bool shownOnly) {
  // Goes depth first: a child is compared before its own children, and those before its next
  // sibling. With `shownOnly` a hidden child is skipped with everything below it, so of two pages
  // holding the same id the shown one answers.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (shownOnly && !IsWindowVisible(child)) continue;
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND found = descendantOf(child, id, shownOnly); found != nullptr) return found;
  }
  return nullptr;
}

}  // namespace

HWND DialogUser::control(int id) const {
  // A direct child wins even when it is hidden. The last search takes hidden controls of pages
  // too, so that usable can say a control is hidden instead of missing, and savePicture can still
  // paint it.
  if (HWND own = GetDlgItem(dialog_, id); own != nullptr) return own;
  if (HWND shown = descendantOf(dialog_, id, true); shown != nullptr) return shown;
  return descendantOf(dialog_, id, false);
}

bool DialogUser::isOpen() const {
  // IsWindow comes first because an earlier action may have destroyed the window.
  return IsWindow(dialog_) && IsWindowVisible(dialog_);
}

// Always answers false, so that a caller can note the reason and leave in one statement.
bool DialogUser::refuse(const std::wstring& what, const std::wstring& why) {
  if (note_) {
    note_(what + L": refused, " + why);
  }
  return false;
}

// For actions whose success is known only after they ran, and for a check that needs no click. The
// note comes before the pump, so whatever the posted messages cause is noted after it.
bool DialogUser::done(const std::wstring& what) {
  if (note_) {
    note_(what);
  }
  settle();
  return true;
}

// Messages that the action posted are handled before the next action, as the dialog's loop would.
void DialogUser::settle() const {
  MessageQueue::instance().pump();
}

// The tests run from the dialog to the control to its kind, so the note names the first obstacle.
// The reason is already noted when this answers null, and callers just return false. The focus is
// not touched, which lets a caller test more before moving it.
HWND DialogUser::usable(int id, const std::wstring& what, const ControlKind& kind) {
  if (!isOpen()) {
    refuse(what, L"the dialog is closed");
    return nullptr;
  }
  HWND found = control(id);
  if (found == nullptr) {
    refuse(what, L"the dialog has no control " + std::to_wstring(id));
    return nullptr;
  }
  if (!IsWindowVisible(found)) {
    refuse(what, L"the control is hidden");
    return nullptr;
  }
  if (!IsWindowEnabled(found)) {
    refuse(what, L"the control is disabled");
    return nullptr;
  }
  if (!kind.fits(found)) {
    refuse(what, kind.misfit);
    return nullptr;
  }
  return found;
}

HWND DialogUser::focused(int id, const std::wstring& what, const ControlKind& kind) {
  HWND target = usable(id, what, kind);
  return target != nullptr && focusOn(target, what) ? target : nullptr;
}

bool DialogUser::focusOn(HWND target, const std::wstring& what) {
  SetFocus(target);
  // SetFocus runs the handlers of the control that loses the focus before it returns, and one of
  // them may send the focus elsewhere. If field 10 rejects its text and takes the focus back, the
  // holder is 10 and the action is refused before it is announced.
  if (GetFocus() != target) {
    HWND holder = GetFocus();
    return refuse(what, holder != nullptr
                            ? L"the focus went back to control " + std::to_wstring(GetDlgCtrlID(holder))
                            : L"the control lost the focus");
  }
  return true;
}

void DialogUser::typeText(HWND target, const std::wstring& text) {
  // Selects the old text so that the first character typed replaces it. A combo box takes the
  // range for its edit field in one parameter, start 0 in the low word and 0xFFFF for the end in
  // the high word; an edit control takes 0 and -1.
  if (isCombo(target)) {
    SendMessageW(target, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  } else {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
  // With nothing to type no character would replace the selection, so a backspace deletes it.
  if (text.empty()) {
    SendMessageW(target, WM_CHAR, VK_BACK, 1);
  }
  for (wchar_t ch : text) {
    // Each character can run a change handler that closes the dialog, so the control is tested
    // again before the next one.
    if (!IsWindow(target)) {
      return;
    }
    SendMessageW(target, WM_CHAR, ch, 1);
  }
}

bool DialogUser::setText(int id, const std::wstring& text) {
  const std::wstring what = DialogAction::setText(id, text).describe();
  HWND target = focused(id, what, kTypedText);
  if (target == nullptr) {
    return false;
  }
  // The lambda may capture by reference, because announced calls it before returning and keeps no
  // copy.
  return announced(what, [&] { typeText(target, text); });
}

// Brings the control to a state instead of toggling it, so the same script line can be repeated.
bool DialogUser::check(int id, bool checked) {
  const std::wstring what = (checked ? DialogAction::check(id) : DialogAction::uncheck(id)).describe();
  HWND target = usable(id, what, kCheckable);
  if (target == nullptr) {
    return false;
  }
  const bool isChecked = SendMessageW(target, BM_GETCHECK, 0, 0) == BST_CHECKED;
  // A click would turn a check box the other way, so a control already in the wanted state is left
  // alone: no focus change, no click, no handler, and still the answer true.
  if (isChecked == checked) {
    return done(what + L" (it was " + (checked ? L"checked" : L"not checked") + L" already)");
  }
  // Clicking a radio button can only set it. This is refused before the focus moves, so the dialog
  // stays as it was.
  if (!checked && isRadioButton(target)) {
    return refuse(what, L"a radio button is cleared by choosing another of its group");
  }
  if (!focusOn(target, what)) {
    return false;
  }
  return announced(what, [&] { SendMessageW(target, BM_CLICK, 0, 0); });
}

bool DialogUser::choose(int id, const std::wstring& item) {
  const std::wstring what = DialogAction::choose(id, item).describe();
  HWND target = usable(id, what, kList);
  if (target == nullptr) {
    return false;
  }
  // The -1 starts the search at the first item, and the exact form needs the whole text of an
  // item, not just its beginning. A missing item is found out before the focus moves.
  const auto found =
      static_cast<int>(SendMessageW(target, isCombo(target) ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                    static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str())));
  if (found < 0) {
    return refuse(what, L"the list has no item \"" + item + L"\"");
  }
  return chooseFocused(target, found, what);
}

bool DialogUser::chooseIndex(int id, int index) {
  const std::wstring what = DialogAction::chooseIndex(id, index).describe();
  HWND target = usable(id, what, kList);
  if (target == nullptr) {
    return false;
  }
  const auto count =
      static_cast<int>(SendMessageW(target, isCombo(target) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  // With 3 items the indexes 0 to 2 pass. A count of 0 or an error count below zero refuses every
  // index.
  if (index < 0 || index >= count) {
    return refuse(what, L"the list has " + std::to_wstring(count) + L" items");
  }
  return chooseFocused(target, index, what);
}

// The common end of choose and chooseIndex. It does not test the index again, so callers pass one
// they have found in the list.
bool DialogUser::chooseFocused(HWND list, int index, const std::wstring& what) {
  if (!focusOn(list, what)) {
    return false;
  }
  return announced(what, [&] { chooseItem(list, index); });
}

bool DialogUser::press(int id) {
  const std::wstring what = DialogAction::press(id).describe();
  HWND target = focused(id, what, kButton);
  if (target == nullptr) {
    return false;
  }
  return announced(what, [&] {
    // A static is no button to click, so its parent gets the command that a clicked static sends:
    // the id in the low word, STN_CLICKED in the high word and the window as the last parameter.
    if (isNotifyingStatic(target)) {
      SendMessageW(GetParent(target), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(target), STN_CLICKED),
                   reinterpret_cast<LPARAM>(target));
    } else {
      SendMessageW(target, BM_CLICK, 0, 0);
    }
  });
}

bool DialogUser::spin(int id, bool up) {
  const std::wstring what = (up ? DialogAction::spinUp(id) : DialogAction::spinDown(id)).describe();
  HWND target = usable(id, what, kSpin);
  if (target == nullptr) {
    return false;
  }
  // The answer of clickSpin decides between refusal and success, so the note follows the click
  // here. No focus is asked for in this method.
  if (!clickSpin(target, up)) {
    return refuse(what, L"the dialog kept the value");
  }
  return done(what);
}

bool DialogUser::slide(int id, int position) {
  const std::wstring what = DialogAction::slide(id, position).describe();
  HWND target = focused(id, what, kSlider);
  if (target == nullptr) {
    return false;
  }
  // The position goes on as given; this method sets no bounds to it.
  return announced(what, [&] { slideTrackbar(target, position); });
}

bool DialogUser::clickDay(int id, const std::wstring& day, bool twice) {
  const DialogAction action = twice ? DialogAction::doubleClick(id, day) : DialogAction::click(id, day);
  const std::wstring what = action.describe();
  SYSTEMTIME date{};
  int month = 0, dayOfMonth = 0, year = 0;
  wchar_t rest = 0;
  // The fourth conversion is there to catch leftovers: "3/5/2024" fills three fields and passes,
  // "3/5/2024x" fills four and is refused, as is "3/5" with two. The text has the month first,
  // while isValidDate takes the year first. All this precedes the search for the control, so a bad
  // day is reported even when the control is missing.
  if (std::swscanf(day.c_str(), L"%d/%d/%d%lc", &month, &dayOfMonth, &year, &rest) != 3 ||
      !NyDbDate::isValidDate(year, month, dayOfMonth)) {
    return refuse(what, L"\"" + day + L"\" is no day (M/D/YYYY)");
  }
  date.wYear = static_cast<WORD>(year), date.wMonth = static_cast<WORD>(month),
  date.wDay = static_cast<WORD>(dayOfMonth);
  HWND target = usable(id, what, kCalendar);
  if (target == nullptr) {
    return false;
  }
  return announced(what, [&] {
    clickCalendarDay(target, date);
    // The first click may close the dialog and destroy the calendar, so the second is sent only
    // while the window exists.
    if (twice && IsWindow(target)) clickCalendarDay(target, date);
  });
}

// Source and target are held to different rules: the source must be a usable list view, the target
// only has to be shown and may be of another kind or disabled. Both rows are looked up before
// anything is dragged.
bool DialogUser::dragRow(int id, const std::wstring& row, int targetId, const std::wstring& targetRow) {
  const std::wstring what = DialogAction::dragRow(id, row, targetId, targetRow).describe();
  HWND source = usable(id, what, kListView);
  if (source == nullptr) return false;
  const int from = listViewRowWithText(source, row);
  if (from < 0) return refuse(what, L"the list has no row \"" + row + L"\"");
  HWND target = control(targetId);
  if (target == nullptr || !IsWindowVisible(target))
    return refuse(what, L"the dialog has no control " + std::to_wstring(targetId));
  // Here -1 has two meanings, no row wanted and no row found, so the next test also asks whether a
  // row was named.
  const int onto = targetRow.empty() ? -1 : listViewRowWithText(target, targetRow);
  if (!targetRow.empty() && onto < 0) return refuse(what, L"the target has no row \"" + targetRow + L"\"");
  return announced(what, [&] { dragListViewRow(source, from, target, onto); });
}

bool DialogUser::clickCell(int id, const std::wstring& row, int column) {
  const std::wstring what = DialogAction::clickCell(id, row, column).describe();
  HWND list = usable(id, what, kListView);
  if (list == nullptr) return false;
  const int at = listViewRowWithText(list, row);
  if (at < 0) return refuse(what, L"the list has no row \"" + row + L"\"");
  // The click itself finds out whether the column exists, so the action is noted afterwards
  // through done and not announced beforehand.
  if (!clickListViewCell(list, at, column))
    return refuse(what, L"the list has no column " + std::to_wstring(column));
  return done(what);
}

bool DialogUser::clickHeader(int id, int column) {
  const std::wstring what = DialogAction::clickHeader(id, column).describe();
  HWND list = usable(id, what, kListView);
  if (list == nullptr) return false;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // A list without a header and a header without that column give the same reason, since in both
  // cases there is nothing to click.
  if (header == nullptr || !clickHeaderItem(header, column)) {
    return refuse(what, L"the list has no column " + std::to_wstring(column));
  }
  return done(what);
}

// Goes past usable on purpose: taking a picture is not a user's action, so a hidden or disabled
// control of any kind will do and the focus stays where it is.
bool DialogUser::savePicture(int id, const std::wstring& file) {
  const std::wstring what = DialogAction::savePicture(id, file).describe();
  if (!isOpen()) return refuse(what, L"the dialog is closed");
  HWND target = control(id);
  if (target == nullptr) return refuse(what, L"the dialog has no control " + std::to_wstring(id));
  // What a user would see: the previews' renders ended and their images taken.
  Gs::waitForRenders();
  // Has to follow the wait, so that messages queued by the time the renders ended are handled
  // before the control is painted.
  settle();
  std::string error;
  // The reason comes back as UTF-8 and is widened for the note.
  if (!saveControlPicture(target, nativePath(file), error)) return refuse(what, fromUtf8(error));
  return done(what);
}

bool DialogUser::ok() {
  // Whether the button exists decides, not whether it can be used: a disabled or hidden OK button
  // makes press refuse, and Enter is not tried in its place. The note then reads "1 press". On a
  // destroyed dialog no control is found, and enter reports it as closed.
  if (control(IDOK) != nullptr) {
    return press(IDOK);
  }
  return enter();
}

bool DialogUser::cancel() {
  // The same choice as in ok: a Cancel button that cannot be used is refused, with no Escape in
  // its place.
  if (control(IDCANCEL) != nullptr) {
    return press(IDCANCEL);
  }
  return escape();
}

bool DialogUser::enter() {
  if (!isOpen()) {
    return refuse(L"Enter", L"the dialog is closed");
  }
  // Sent to the dialog as a whole, so no control is looked up or focused. A false answer becomes
  // the refusal about the default button.
  if (!pressEnter(dialog_)) {
    return refuse(L"Enter", L"the default button is disabled");
  }
  return done(L"Enter");
}

bool DialogUser::escape() {
  if (!isOpen()) {
    return refuse(L"Escape", L"the dialog is closed");
  }
  // Works as enter does, with the refusal naming the Cancel button.
  if (!pressEscape(dialog_)) {
    return refuse(L"Escape", L"the Cancel button is disabled");
  }
  return done(L"Escape");
}

// Adds no note of its own, since each method notes its outcome; the answer is that method's. Check
// and Uncheck, the two spin kinds and the two day clicks each share a method and differ in the
// flag.
bool DialogUser::apply(const DialogAction& action) {
  switch (action.kind) {
    case DialogAction::Kind::SetText:
      return setText(action.controlId, action.text);
    case DialogAction::Kind::Check:
      return check(action.controlId, true);
    case DialogAction::Kind::Uncheck:
      return check(action.controlId, false);
    case DialogAction::Kind::Choose:
      return choose(action.controlId, action.text);
    case DialogAction::Kind::ChooseIndex:
      return chooseIndex(action.controlId, action.number);
    case DialogAction::Kind::Press:
      return press(action.controlId);
    case DialogAction::Kind::SpinUp:
      return spin(action.controlId, true);
    case DialogAction::Kind::SpinDown:
      return spin(action.controlId, false);
    case DialogAction::Kind::Slide:
      return slide(action.controlId, action.number);
    case DialogAction::Kind::Click:
      return clickDay(action.controlId, action.text, false);
    case DialogAction::Kind::DoubleClick:
      return clickDay(action.controlId, action.text, true);
    case DialogAction::Kind::DragRow:
      return dragRow(action.controlId, action.text, action.targetId, action.targetRow);
    case DialogAction::Kind::ClickCell:
      return clickCell(action.controlId, action.text, action.number);
    case DialogAction::Kind::ClickHeader:
      return clickHeader(action.controlId, action.number);
    case DialogAction::Kind::SavePicture:
      return savePicture(action.controlId, action.text);
    case DialogAction::Kind::Ok:
      return ok();
    case DialogAction::Kind::Cancel:
      return cancel();
  }
  return false;
}

}  // namespace Korb::Testkit
