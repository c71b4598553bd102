#pragma once
// The host's property inspector as a user sees and uses it: its categories (by weight, children under
// their parent), each property's name, shown value, read-only and disabled state, and what a user
// does to it: type or choose a value, open the property's dialog, press a category's command button.
#include <string>
#include <vector>

#include "hostapi/com/unknown.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

// A property of the host's own whose dialog ("..." beside its value) edits the objects the property
// was made for; a module's dialog procedure is told nothing of them.
struct IKorbObjectDialogProperty : IUnknown {
  static constexpr IID iid{0x5B0C31E2, 0x7A4D, 0x4C8E, {0x9F, 0x21, 0x3D, 0x6A, 0x80, 0x1B, 0xC4, 0x57}};
  // S_OK when the dialog was shown (whatever the user answered), E_FAIL when it could not be.
  virtual HRESULT RunDialog() = 0;

 protected:
  ~IKorbObjectDialogProperty() = default;
};

struct InspectorProperty {
  std::wstring name;
  std::wstring value;  // as shown: a value's name, "Yes"/"No", a number, a colour "r,g,b"
  bool readOnly = false;
  bool enabled = true;
  bool hasDialog = false;             // "..." beside the value
  std::vector<std::wstring> choices;  // the named values of an enumerated property
};

struct InspectorCategory {
  std::wstring name;
  int depth = 0;  // 0 for a top category, 1 for a child of one
  std::vector<std::wstring> commandButtons;
  std::vector<InspectorProperty> properties;
};

class KORB_API InspectorView {
 public:
  // The inspector whose control lives in the window (or in a window below it); null when none does.
  static InspectorView* inWindow(HWND window);
  // The last inspector filled whose window is shown; null when none is.
  static InspectorView* shown();

  virtual ~InspectorView() = default;
  virtual HWND window() const = 0;
  // How often the values were asked to be read again (a refresh).
  virtual int refreshCount() const = 0;
  virtual std::vector<InspectorCategory> categories() = 0;
  // A property by its shown name, or by "Category/Name" where two share a name.
  virtual bool describe(const std::wstring& property, InspectorProperty& shown) = 0;
  // Each action answers false with the reason in `why` when a user could not do it.
  virtual bool setText(const std::wstring& property, const std::wstring& text, std::wstring& why) = 0;
  virtual bool choose(const std::wstring& property, const std::wstring& choice, std::wstring& why) = 0;
  virtual bool chooseIndex(const std::wstring& property, int index, std::wstring& why) = 0;
  virtual bool openDialog(const std::wstring& property, std::wstring& why) = 0;
  virtual bool pressCommandButton(const std::wstring& category, std::wstring& why) = 0;
};

// The inspector as text, one line for each category and property, indented by depth.
KORB_API std::vector<std::wstring> describeInspector(InspectorView& inspector);
// One property's line: "Name: value", with "[...]" for a dialog and the read-only and disabled marks.
KORB_API std::wstring describeProperty(const InspectorProperty& property);

}  // namespace Korb
