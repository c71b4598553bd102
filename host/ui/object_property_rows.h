#pragma once
// The rows the properties palette shows for the objects of a class: a table, each row with its
// category, name, kind of value, the objects it applies to, and how it reads and writes an object or
// edits the objects in a dialog. A class gives its table through its protocol extension
// NyObjectPropertyRowsPE (the classes' module adds it when it loads).
#include <vector>

#include "hostapi/com/com_variant.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"
#include "hostapi/status.h"

class NyDbObject;

namespace Korb {

// How a row shows and takes its value.
enum class PropertyRowKind {
  Text,    // VT_BSTR, typed
  Number,  // VT_R8, typed
  Choice,  // VT_I4, one of `choices`
  Color,   // a colour object (VT_DISPATCH), typed as r,g,b or chosen in the true-colour dialog
  Dialog,  // VT_BSTR shown, changed through `dialog` ("..." beside it), or typed when `write` is set
};

struct PropertyRowChoice {
  const wchar_t* name;
  long value;
};

struct ObjectPropertyRow {
  // Categories are shown in the order they first appear in the table.
  const wchar_t* category;
  const wchar_t* name;
  PropertyRowKind kind;
  std::vector<PropertyRowChoice> choices;
  // Null: the row applies to every object of the class.
  bool (*appliesTo)(const NyDbObject& object);
  CComVariant (*read)(const NyDbObject& object);
  // Null: read-only (unless it has a dialog). A refusal (anything but eOk) leaves the object as it was.
  Korb::ErrorStatus (*write)(NyDbObject& object, const VARIANT& value);
  // Shows the row's dialog for the objects shown (none of them open) and writes what was chosen;
  // false when the dialog could not be shown. Null: no dialog.
  bool (*dialog)(const std::vector<NyDbObjectId>& objects);
};

class KORB_API NyObjectPropertyRowsPE : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyObjectPropertyRowsPE);
  virtual const std::vector<ObjectPropertyRow>& rows() const = 0;
};

}  // namespace Korb
