/*
 * Holds the wording, buttons and defaults of the host's task dialogs in one constant table and
 * finds an entry by source and id. The table is built on the first lookup with a matching source
 * and is not changed afterwards, so the pointers handed out stay good until the program's static
 * objects are destroyed. Texts may carry placeholders in braces, which are returned as they stand
 * for the caller to fill in.
 */
#include "host/ui/task_dialog_source.h"

#include <algorithm>

#include "hostapi/win/text.h"

namespace Korb {

namespace {

// The check box text of the hideable dialogs. The text alone does not make an answer be
// remembered: the entry's last field must be true as well, and the two are set separately in each
// entry.
constexpr const wchar_t* kDoNotShowAgain = L"Do not show this message again";
// The label of the only button in dialogs that just tell the user something. There the button is
// 1001 and also the default, so the answer carries no choice.
constexpr const wchar_t* kClose = L"Close";

// The dialogs of "/NyTaskDialogs;component/TaskDialogs.xaml". Where an answer changes the drawing,
// starts a download or quits the program, the default (what Enter presses) is the choice that
// leaves things as they are, so that an unanswered batch goes on unharmed.
const std::vector<TaskDialogDefinition>& nyTaskDialogs() {
  // Fields go by position: id, title, main instruction, content, buttons, default button, check
  // box text, hideable. The default must be the id of one of the entry's own buttons. Button ids
  // have meaning only within their dialog: 1001 downloads the library in the first entry but
  // renders without it in the second. For a hideable dialog, do not give an existing id a new
  // meaning, because a remembered answer is checked only for whether a button with that id exists
  // and would then be replayed as the new choice. "Dovrane.PhotometricDistantLights" has a check
  // box without being hideable, so its tick is not stored as a remembered answer.
  static const std::vector<TaskDialogDefinition> dialogs = {
      {L"Plandor.TorvelinMediumTexNotInstalled",
       L"Render - Texture Library",
       L"The medium image library is not installed",
       L"Materials in this drawing use textures of the medium image library. Without the library, renders "
       L"show "
       L"plain colours where the textures belong.",
       {{1001, L"Download and install the medium image library"},
        {1002, L"Learn more about the image library"},
        {1003, L"Render without the library"}},
       1003,
       kDoNotShowAgain,
       true},
      {L"Plandor.TorvelinMediumTexNotInstalledLight",
       L"Render - Texture Library",
       L"The medium image library is not installed",
       L"Materials in this drawing use textures of the medium image library. Without the library, renders "
       L"show "
       L"plain colours where the textures belong.",
       {{1001, L"Render without the library"}, {1002, L"Learn how to get the image library"}},
       1001,
       kDoNotShowAgain,
       true},
      {L"Plandor.TorvelinMediumTexTobeInstalled",
       L"Render - Texture Library",
       L"The medium image library is ready to be installed",
       L"To finish the installation, {ProductName} must close. Save your work before you go on.",
       {{1001, L"Close {ProductName} and install now"}, {1002, L"Install later and render now"}},
       1002,
       L"",
       false},
      {L"Plandor.RenderScaleSettings",
       L"Render - Units",
       L"The drawing has no insertion units",
       L"Photometric lights need real-world units to light the scene correctly. Set the insertion units to "
       L"inches (American lighting units) or metres (international lighting units) and render?",
       {{1001, L"Set the insertion units and render"}, {1002, L"Cancel the render"}},
       1001,
       L"",
       false},
      {L"Units.RenderEngine",
       L"Render - Lighting Units",
       L"Generic lighting units",
       L"The lights of this drawing use generic lighting units. The renderer lights scenes best with "
       L"photometric "
       L"units; set LIGHTINGUNITS to 1 or 2 to use them.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"Render.NoFacesToRender",
       L"Render",
       L"Nothing to render",
       L"The view shows no faces that can be rendered. Add solids, surfaces or meshes, or change the view.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"Render.SoftOutOfMemory",
       L"Render",
       L"The renderer ran short of memory",
       L"The render ended early because memory ran short. The image may be incomplete; lower the render "
       L"quality "
       L"or the output size and render again.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"Render.OutOfMemory",
       L"Render",
       L"The renderer is out of memory",
       L"The render stopped because no memory is left. Save your work and restart the program before you "
       L"render "
       L"again.",
       {{1001, L"Quit the program now"}, {1002, L"Go on working"}},
       1002,
       L"",
       false},
      {L"Crx.SunWarning",
       L"Lighting - Sun",
       L"The sun is being switched on",
       L"Sunlight lights the view from where the sun stands at the drawing's date, time and place, and the "
       L"default lighting goes off.",
       {{1001, L"Switch the sun on"}, {1002, L"Keep the sun off"}},
       1001,
       L"",
       false},
      {L"Dovrane.SunlightAndExposure",
       L"Sun",
       L"Adjust the exposure for sunlight?",
       L"With the sun on, renders can come out too bright or too dark. The exposure settings let you balance "
       L"them.",
       {{1001, L"Adjust the exposure settings"}, {1002, L"Keep the current exposure"}},
       1002,
       L"",
       false},
      {L"Dovrane.PhotometricDistantLights",
       L"Lights",
       L"Distant lights and photometric lighting",
       L"Distant lights are not physically accurate and can over-light a photometric scene.",
       {{1001, L"Switch to generic lighting units"}, {1002, L"Allow distant lights"}},
       1002,
       L"Always allow distant lights",
       false},
      {L"Materials.LibraryInUse",
       L"Materials",
       L"The material library is in use",
       L"{LibraryPath} is open in another program. Close it there and try again.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"MaterialUI.MaterialInUse",
       L"Materials",
       L"The material is in use",
       L"The material cannot be deleted while objects or layers of the drawing use it.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"ObjectName.NoFolderAccess",
       L"Files",
       L"The folder cannot be written to",
       L"You have no permission to make files in this folder. Choose another folder.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"Plandor.TorvelinMaterialLibNotInstalled",
       L"Materials",
       L"The material library is not installed",
       L"Install the material library to browse and apply library materials.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"Plandor.TorvelinMaterialTexNotInstalled",
       L"Materials",
       L"The texture library is not installed",
       L"Install the texture library so that library materials show their textures.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"Plandor.TorvelinMaterialLibNotFound",
       L"Materials",
       L"The material library cannot be found",
       L"{FullPathName} does not exist. Repair the installation or choose another library.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"Plandor.TorvelinMaterialTexNotFound",
       L"Materials",
       L"The texture library cannot be found",
       L"{FullPathName} does not exist. Repair the installation of the texture library.",
       {{1001, kClose}},
       1001,
       L"",
       false},
      {L"MaterialUI.MigrateMaterial",
       L"Materials",
       L"Convert the legacy materials?",
       L"The tool palettes hold materials made for the legacy renderer. Converting them makes a new "
       L"material library of the current kind in the Support folder and gives each tool its converted "
       L"material.",
       {{1001, L"Convert the materials"}, {1002, L"Do not convert them now"}},
       1002,
       kDoNotShowAgain,
       true},
  };
  return dialogs;
}

}  // namespace

// Gives a pointer into the shared table, or null when the source or the id is unknown. The caller
// does not own the entry and must copy whatever it wants to alter, as is done with the button
// texts when placeholders are filled in.
const TaskDialogDefinition* findTaskDialog(const std::wstring& source, const std::wstring& id) {
  // The source is compared without regard to case, and any other source ends the search here,
  // before the table is built. There is one known source, so the table's entries do not record
  // where they belong.
  if (!equalsNoCase(source, kNyTaskDialogSource)) {
    return nullptr;
  }
  // Bound by reference on purpose: with a copy, the pointer returned below would dangle as soon as
  // this function ended.
  const auto& dialogs = nyTaskDialogs();
  // The id must match exactly, case included, unlike the source: "render.outofmemory" does not
  // find "Render.OutOfMemory". The search goes from the top and stops at the first match, so a
  // second entry with the same id could never be reached.
  auto it =
      std::find_if(dialogs.begin(), dialogs.end(), [&](const TaskDialogDefinition& d) { return id == d.id; });
  return it != dialogs.end() ? &*it : nullptr;
}

}  // namespace Korb
