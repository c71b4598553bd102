#include "lighting/ies_file_dialog.h"

// This build has no web file dialog yet: it cannot be shown.
int PopupIESFileNavDlg(std::wstring& /*fileName*/) { return 2; }
