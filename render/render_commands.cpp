#include "render/render_commands.h"

#include "core/command_placeholder.h"

// Not offered by this build yet.
void cmdRender() { printCommandNotAvailable(L"RENDER"); }
void cmdRenderCommandLine() { printCommandNotAvailable(L"-RENDER"); }
void cmdRenderWindow() { printCommandNotAvailable(L"RENDERWINDOW"); }
void cmdRenderWindowClose() { printCommandNotAvailable(L"RENDERWINDOWCLOSE"); }
void cmdSaveImage() { printCommandNotAvailable(L"SAVEIMG"); }
void cmdRenderCrop() { printCommandNotAvailable(L"RENDERCROP"); }
void cmdRenderPresets() { printCommandNotAvailable(L"RENDERPRESETS"); }
void cmdRenderPresetsClose() { printCommandNotAvailable(L"RENDERPRESETSCLOSE"); }
void cmdRenderEnvironment() { printCommandNotAvailable(L"RENDERENVIRONMENT"); }
void cmdRenderEnvironmentClose() { printCommandNotAvailable(L"RENDERENVIRONMENTCLOSE"); }
void cmdRenderExposure() { printCommandNotAvailable(L"RENDEREXPOSURE"); }
void cmdRenderExposureClose() { printCommandNotAvailable(L"RENDEREXPOSURECLOSE"); }
void cmdRenderPresetsPrompt() { printCommandNotAvailable(L"-RENDERPRESETS"); }
void cmdRenderOutputSize() { printCommandNotAvailable(L"-RENDEROUTPUTSIZE"); }
