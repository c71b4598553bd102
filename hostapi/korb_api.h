#pragma once
// Visibility of the host's interfaces. The host library exports everything declared in hostapi/;
// modules are built with hidden visibility and export only their entry points.

#define KORB_API __attribute__((visibility("default")))

// An export of a module, reached by the host's loader or by other modules through the dynamic
// linker with its plain, undecorated name.
#define KORB_EXPORT extern "C" __attribute__((visibility("default")))
