#pragma once
// Cursors: icons made with a hot spot, and the cursor the host shows.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_icon.h"

using HCURSOR = HICON;

KORB_API BOOL DestroyCursor(HCURSOR cursor);
// The cursor shown over the host's windows; answers the one shown before (null: the arrow).
KORB_API HCURSOR SetCursor(HCURSOR cursor);
KORB_API HCURSOR GetCursor();

// The wait cursor for the object's life (MFC's CWaitCursor). Scopes nest: the cursor shown before
// the outermost one comes back when it ends.
class KORB_API CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  // Shows the wait cursor again (a message box or dialog in between may have changed it).
  void Restore();
};
