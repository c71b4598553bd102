#pragma once
// The user's hands on an open dialog. Every action goes through what a user reaches: the focus
// moves to the control first (so the control that loses it validates, as on Windows), text is typed
// character by character, buttons are clicked, items chosen, spin arrows pressed. A disabled,
// hidden or missing control refuses the action; so does a click whose button lost the focus again
// while it was taking it (a handler moved the focus back, for instance after a message box).
#include <functional>
#include <optional>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb::Testkit {

struct KORB_API DialogAction {
  enum class Kind {
    SetText,
    Check,
    Uncheck,
    Choose,
    ChooseIndex,
    Press,
    SpinUp,
    SpinDown,
    Slide,
    Click,        // a day of a month calendar, once
    DoubleClick,  // a day of a month calendar, twice at once
    DragRow,
    ClickCell,
    ClickHeader,
    SavePicture,  // what the control shows, as a PNG file named by `text`
    Ok,
    Cancel
  };
  Kind kind = Kind::Ok;
  int controlId = 0;
  std::wstring text;  // SetText, Choose
  int number = 0;     // ChooseIndex (from 0), Slide, ClickCell and ClickHeader (the column)
  // DragRow: the row (by a cell's text) dragged onto `targetRow` of `targetId` (no row: onto the
  // control itself); ClickCell: the row in `text`.
  int targetId = 0;
  std::wstring targetRow;

  static DialogAction setText(int id, std::wstring text) {
    return {Kind::SetText, id, std::move(text), 0, 0, {}};
  }
  static DialogAction check(int id) { return {Kind::Check, id, {}, 0, 0, {}}; }
  static DialogAction uncheck(int id) { return {Kind::Uncheck, id, {}, 0, 0, {}}; }
  static DialogAction choose(int id, std::wstring item) {
    return {Kind::Choose, id, std::move(item), 0, 0, {}};
  }
  static DialogAction chooseIndex(int id, int index) { return {Kind::ChooseIndex, id, {}, index, 0, {}}; }
  static DialogAction press(int id) { return {Kind::Press, id, {}, 0, 0, {}}; }
  static DialogAction spinUp(int id) { return {Kind::SpinUp, id, {}, 0, 0, {}}; }
  static DialogAction spinDown(int id) { return {Kind::SpinDown, id, {}, 0, 0, {}}; }
  static DialogAction slide(int id, int position) { return {Kind::Slide, id, {}, position, 0, {}}; }
  static DialogAction dragRow(int id, std::wstring row, int targetId, std::wstring targetRow) {
    return {Kind::DragRow, id, std::move(row), 0, targetId, std::move(targetRow)};
  }
  static DialogAction clickCell(int id, std::wstring row, int column) {
    return {Kind::ClickCell, id, std::move(row), column, 0, {}};
  }
  static DialogAction clickHeader(int id, int column) { return {Kind::ClickHeader, id, {}, column, 0, {}}; }
  // `day` as M/D/YYYY.
  static DialogAction click(int id, std::wstring day) { return {Kind::Click, id, std::move(day), 0, 0, {}}; }
  static DialogAction doubleClick(int id, std::wstring day) {
    return {Kind::DoubleClick, id, std::move(day), 0, 0, {}};
  }
  static DialogAction savePicture(int id, std::wstring file) {
    return {Kind::SavePicture, id, std::move(file), 0, 0, {}};
  }
  static DialogAction ok() { return {Kind::Ok, 0, {}, 0, 0, {}}; }
  static DialogAction cancel() { return {Kind::Cancel, 0, {}, 0, 0, {}}; }

  // The action as a script line would write it after "@dialog ", e.g. "3085 check".
  std::wstring describe() const;
  // Reads what follows "@dialog "; nothing when the text is no action, with the reason in `why`.
  static std::optional<DialogAction> parse(const std::wstring& text, std::wstring* why = nullptr);
};

class KORB_API DialogUser {
 public:
  // `note` hears one line for each action: what was done, and why it was refused when it was.
  DialogUser(HWND dialog, std::function<void(const std::wstring&)> note);

  HWND dialog() const { return dialog_; }
  // The control of the id, the dialog's own or one of a page inside it (a shown one first); null
  // when the dialog has none.
  HWND control(int id) const;
  // Open while the window is there and shown (EndDialog hides it).
  bool isOpen() const;

  bool setText(int id, const std::wstring& text);
  bool check(int id, bool checked);
  bool choose(int id, const std::wstring& item);
  bool chooseIndex(int id, int index);
  bool press(int id);
  bool spin(int id, bool up);
  bool slide(int id, int position);
  // Clicks the day (M/D/YYYY) of a month calendar, once or twice within the double-click time.
  bool clickDay(int id, const std::wstring& day, bool twice);
  // A list view's row (found by the text of one of its cells) dragged with the left button onto a
  // row of another control, or onto the control itself when `targetRow` is empty.
  bool dragRow(int id, const std::wstring& row, int targetId, const std::wstring& targetRow);
  // A click of the left button in the cell of the row and column.
  bool clickCell(int id, const std::wstring& row, int column);
  bool clickHeader(int id, int column);
  // Saves what the control shows (with its shown children) as a PNG file; a hidden control too.
  bool savePicture(int id, const std::wstring& file);
  // The OK button (control 1) when the dialog has one, else Enter.
  bool ok();
  // The Cancel button (control 2) when the dialog has one, else Escape.
  bool cancel();
  // Enter presses the default button; Escape cancels.
  bool enter();
  bool escape();
  bool apply(const DialogAction& action);

  // What an action needs of its control (the kinds stand beside the actions).
  struct ControlKind;

 private:
  // The control when the user can use it and it is of the kind the action needs; else null, with
  // the reason noted.
  HWND usable(int id, const std::wstring& what, const ControlKind& kind);
  // The same control once it took the focus; null (the reason noted) when it did not.
  HWND focused(int id, const std::wstring& what, const ControlKind& kind);
  bool focusOn(HWND control, const std::wstring& what);
  bool chooseFocused(HWND list, int index, const std::wstring& what);
  bool refuse(const std::wstring& what, const std::wstring& why);
  bool done(const std::wstring& what);
  // Notes the action before it acts, so that what it causes (a nested dialog, a prompt) follows.
  template <typename Act>
  bool announced(const std::wstring& what, Act act) {
    if (note_) {
      note_(what);
    }
    act();
    settle();
    return true;
  }
  void typeText(HWND control, const std::wstring& text);
  void settle() const;

  HWND dialog_;
  std::function<void(const std::wstring&)> note_;
};

}  // namespace Korb::Testkit
