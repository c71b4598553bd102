#include "render/animation/anipath_command.h"

#include "core/command_placeholder.h"

// Not offered by this build yet.
void cmdAniPath() { printCommandNotAvailable(L"ANIPATH"); }
