#pragma once
// The maker's tooltip control over MFC's.
#include "hostapi/mfc/tooltip.h"

class CRyToolTipCtrl : public CToolTipCtrl {};
