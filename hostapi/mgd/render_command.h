#pragma once
// The host's render window lives in its bridge library "NyMgd.dll", which takes commands by name
// through one export. Command names: "RENDERSTART" (with the render job's id), "RENDEREND",
// "RENDERWINDOW", "RENDERWINDOWCLOSE", "RENDERWINDOWDESTROY", "RENDERPRESETS", "RENDERPRESETSCLOSE",
// "RENDEREXPOSURE", "RENDEREXPOSURECLOSE", "RENDERENVIRONMENT", "RENDERENVIRONMENTCLOSE", "SAVEIMG"
// (all but the first with -1).
#include <string>

class NyApDocument;

inline constexpr const wchar_t* NYMGD_LIBRARY_NAME = L"NyMgd.dll";
inline constexpr const char* NYMGD_RUN_RENDER_COMMAND = "nymgdRunRenderCommand";

// The export: the command name, the document it is about, an integer.
using NyMgdRunRenderCommandFunction = void (*)(const std::wstring& command, NyApDocument* document,
                                               int value);
