// The companion module "nydovrane.crx".
#include "hostapi/korb_api.h"

KORB_EXPORT int nyrxEntryPoint(int message, void* /*appPackage*/) { return message >= 0 ? 0 : 3; }
