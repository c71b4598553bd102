#include "hostapi/db/geometry.h"

NyGeTol NyGeContext::gTol;
