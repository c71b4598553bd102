#pragma once
// What the host does to an MFC window object that the object's own interface keeps to itself.
#include "hostapi/mfc/wnd.h"

struct KorbWindowAccess {
  static void postNcDestroy(CWnd& object) { object.PostNcDestroy(); }
  static void doDataExchange(CWnd& object, CDataExchange* dx) { object.DoDataExchange(dx); }
};
