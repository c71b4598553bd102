#pragma once
// String resources of the module core.

// "\nThe %s command is not available in this build.\n"
inline constexpr unsigned kStrCommandNotAvailable = 39001;
