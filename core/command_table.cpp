/*
 * Holds the fixed list that ties each command name to its handler, flags and help topic. Several
 * names lead to one handler: MATERIALS, MATBROWSEROPEN and MATLIB all run cmdMaterialsOpen, and
 * RPREF runs the same code as RENDERPRESETS. A change to such a handler therefore changes every
 * command that shares it. Names with a leading hyphen have handlers of their own, so -RENDER and
 * RENDER can differ in behaviour.
 */
#include "core/command_table.h"

#include "lighting/light_commands.h"
#include "materials/material_commands.h"
#include "render/animation/anipath_command.h"
#include "render/render_commands.h"

namespace {

// Combined here because the four commands that work with a selection made beforehand, MATERIALMAP,
// MATERIALASSIGN, RENDER and -RENDER, need both flags together.
constexpr int kPickFirstKept = NYRX_CMD_USEPICKSET | NYRX_CMD_REDRAW;

}  // namespace

// The rows are built on the first call and live until the module ends, so callers may keep the
// reference and pointers to rows. The order follows neither name nor id, and it is the
// registration order, so a new row's place matters. A help topic can name another command: -RENDER
// points to RENDER.
const std::vector<CommandRow>& commandTable() {
  static const std::vector<CommandRow> rows = {
      {L"MATERIALS", 41116, NYRX_CMD_MODAL, cmdMaterialsOpen, nullptr},
      {L"MATERIALSCLOSE", 41117, NYRX_CMD_MODAL, cmdMaterialsClose, nullptr},
      {L"MATBROWSEROPEN", 1252, NYRX_CMD_MODAL, cmdMaterialsOpen, L"MATBROWSEROPEN"},
      {L"MATBROWSERCLOSE", 1253, NYRX_CMD_MODAL, cmdMaterialsClose, L"MATBROWSERCLOSE"},
      {L"MATEDITOROPEN", 41100, NYRX_CMD_MODAL, cmdMatEditorOpen, L"MATEDITOROPEN"},
      {L"MATEDITORCLOSE", 41101, NYRX_CMD_MODAL, cmdMatEditorClose, L"MATEDITORCLOSE"},
      {L"MIGRATEMATERIALS", 41107, NYRX_CMD_MODAL, cmdMigrateMaterials, nullptr},
      {L"MATERIALATTACH", 1242, NYRX_CMD_MODAL, cmdMaterialAttach, nullptr},
      {L"MATERIALMAP", 1243, NYRX_CMD_NOBEDIT | NYRX_CMD_INTERRUPTIBLE | kPickFirstKept, cmdMaterialMap,
       L"MATERIALMAP"},
      {L"MATERIALASSIGN", 1245, NYRX_CMD_INTERRUPTIBLE | kPickFirstKept, cmdMaterialAssign, L"MATERIALASSIGN"},
      {L"MATLIB", 1323, NYRX_CMD_MODAL, cmdMaterialsOpen, nullptr},
      {L"LIGHTLIST", 2564, NYRX_CMD_MODAL, LightListCommand, nullptr},
      {L"LIGHTLISTCLOSE", 2563, NYRX_CMD_MODAL, LightListCloseCommand, nullptr},
      {L"SUNPROPERTIES", 2926, NYRX_CMD_MODAL, SunPropertiesCommand, nullptr},
      {L"SUNPROPERTIESCLOSE", 2927, NYRX_CMD_MODAL, SunPropertiesCloseCommand, nullptr},
      {L"RENDER", 3459, NYRX_CMD_NOBEDIT | kPickFirstKept, cmdRender, nullptr},
      {L"-RENDER", 3460, NYRX_CMD_NOBEDIT | kPickFirstKept, cmdRenderCommandLine, L"RENDER"},
      {L"RENDERWIN", 3461, NYRX_CMD_UNDEFINED, cmdRenderWindow, nullptr},
      {L"RENDERWINDOW", 3462, NYRX_CMD_MODAL, cmdRenderWindow, nullptr},
      {L"RENDERWINDOWCLOSE", 3463, NYRX_CMD_MODAL, cmdRenderWindowClose, nullptr},
      {L"SAVEIMG", 3456, NYRX_CMD_MODAL, cmdSaveImage, nullptr},
      {L"RENDERCROP", 3453, NYRX_CMD_NOBEDIT, cmdRenderCrop, nullptr},
      {L"RPREF", 3455, NYRX_CMD_MODAL, cmdRenderPresets, nullptr},
      {L"RPREFCLOSE", 3454, NYRX_CMD_MODAL, cmdRenderPresetsClose, nullptr},
      {L"RENDERENVIRONMENT", 3445, NYRX_CMD_MODAL, cmdRenderEnvironment, nullptr},
      {L"RENDERENVIRONMENTCLOSE", 3653, NYRX_CMD_MODAL, cmdRenderEnvironmentClose, nullptr},
      {L"RENDEREXPOSURE", 3444, NYRX_CMD_MODAL, cmdRenderExposure, nullptr},
      {L"RENDEREXPOSURECLOSE", 3652, NYRX_CMD_MODAL, cmdRenderExposureClose, nullptr},
      {L"RENDERPRESETS", 3448, NYRX_CMD_MODAL, cmdRenderPresets, nullptr},
      {L"RENDERPRESETSCLOSE", 3449, NYRX_CMD_MODAL, cmdRenderPresetsClose, nullptr},
      {L"-RENDERPRESETS", 3447, NYRX_CMD_MODAL, cmdRenderPresetsPrompt, nullptr},
      {L"-RENDEROUTPUTSIZE", 3446, NYRX_CMD_MODAL, cmdRenderOutputSize, nullptr},
      {L"ANIPATH", 6001, NYRX_CMD_MODAL, cmdAniPath, nullptr},
      {L"CONVERTOLDLIGHTS", 2361, NYRX_CMD_MODAL, ConvertOldLightsCommand, nullptr},
  };
  return rows;
}
