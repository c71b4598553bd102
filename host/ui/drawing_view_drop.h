#pragma once
// What a user does when dragging data over the drawing view and letting it go at a pixel: each
// registered drop target is asked in turn, as OLE asks the view's one target.
#include <vector>

#include "hostapi/com/data_object.h"
#include "hostapi/korb_api.h"
#include "hostapi/mfc/ole_drop_target.h"

class CRyUiDropTarget;

namespace Korb {

struct DropOutcome {
  bool targetFound = false;  // a drop target is registered with the view
  DROPEFFECT enterEffect = DROPEFFECT_NONE;
  DROPEFFECT overEffect = DROPEFFECT_NONE;
  bool dropped = false;  // the target was offered the drop (its drag-over answer was an effect)
  DROPEFFECT dropExEffect = DROPEFFECT_NONE;
  bool dropCalled = false;  // OnDropEx answered -1, so OnDrop was called, as MFC does
  BOOL dropResult = FALSE;
};

// The drag enters the view at the pixel (client coordinates), moves over it and ends there; Ctrl
// in `keyState` (MK_CONTROL) is held down for the time of the drag. A drag-over answer of none or
// of -1 (the data is not the target's) ends it with the target told the drag left.
KORB_API DropOutcome dragOntoDrawingView(IDataObject* data, POINT pixel, DWORD keyState);
// The targets registered, in order.
KORB_API std::vector<CRyUiDropTarget*> drawingViewDropTargets();

}  // namespace Korb
