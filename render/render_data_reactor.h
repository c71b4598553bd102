#pragma once
// The render data reactor of the host's other modules; the host declares it with the exports that reach it.
#include "hostapi/mgd/render_data_reactor.h"
