#include "render/render_job_preparation.h"

#include "core/host_helpers.h"
#include "core/resource_string.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/print.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "render/doc_render_context.h"
#include "render/image_file_name.h"
#include "render/image_writer.h"
#include "render/missing_maps_check.h"
#include "render/output_file_check.h"
#include "render/render_check_strings.h"
#include "render/render_help_scope.h"
#include "render/render_image_strings.h"
#include "render/render_job.h"
#include "render/render_preset_manager.h"
#include "render/render_prompts.h"
#include "render/render_region.h"
#include "render/render_strings.h"
#include "render/render_task_dialogs.h"
#include "render/render_unit_check.h"
#include "render/temp_image_name.h"

namespace {

NyDbDatabase* documentDatabase(const RenderJob& job) {
  return job.document() != nullptr ? job.document()->database() : nullptr;
}

// The job's own copies of the drawing's output settings and active preset, and the choices of its
// mode. False when the command-line prompts were not answered.
bool copySettings(RenderJob& job) {
  if (RenderPresetManager* presets = job.context()->presetManager()) {
    presets->getRenderGlobalSettings(job.renderGlobal());
    presets->getActivePresetSettings(job.settings());
  }
  job.setViewportNumber(getIntSysVar(L"CVPORT"));
  NyDbRenderGlobal& global = job.renderGlobal();
  if (job.mode() == kRenderCropWindow) {
    global.setProcedure(NyDbRenderGlobal::kCrop);
    global.setDestination(NyDbRenderGlobal::kViewport);
    global.setSaveEnabled(false);
  } else if (job.mode() == kRenderCommandLine) {
    const RenderHelpScope help(L"RENDER_CLI");
    if (promptRenderOptions(job) != 0) {
      return false;
    }
  }
  job.objects().clear();
  return true;
}

// Whether the render could be saved under the name at all (a writer takes its extension, and the
// name and its temporary name fit the file system): checked before anything is rendered or any file
// is touched, so that a refused name costs no render and the old file stays. Each check says why.
bool isSaveNameUsable(const std::wstring& saveFileName) {
  if (imageWriterForExtension(fileExtension(imageFileName(saveFileName))) == nullptr) {
    nyutPrintf(L"%s\n", resourceString(kStrOutputFileTypeRefused).c_str());
    return false;
  }
  return checkOutputFileNameLength(saveFileName);
}

// A saved render checks that its file can be written; an unsaved one gets a temporary name.
bool settleOutputName(RenderJob& job) {
  NyDbRenderGlobal& global = job.renderGlobal();
  if (global.saveEnabled()) {
    return isSaveNameUsable(global.saveFileName()) && checkOutputFileWritable(global.saveFileName());
  }
  makeTempImageName(job);
  return true;
}

bool settleRegion(RenderJob& job) {
  switch (selectRenderRegion(job)) {
    case kRegionCancelled:
      nyutPrintf(L"%s\n", resourceString(kStrRenderCancelled).c_str());
      return false;
    case kRegionNothingToRender:
      showRenderTaskDialog(kTaskDialogNoFacesToRender, nyedGetMainWindow());
      nyutPrintf(L"%s\n", resourceString(kStrRenderStopped).c_str());
      return false;
    default:
      return true;
  }
}

}  // namespace

bool prepareRenderJob(RenderJob& job) {
  if (job.context() == nullptr) {
    return false;
  }
  if (!checkRenderUnits(documentDatabase(job))) {
    return false;
  }
  if (checkMissingMaps() == 0) {
    return false;
  }
  if (job.mode() != kRenderAgain && !copySettings(job)) {
    return false;
  }
  return settleOutputName(job) && settleRegion(job);
}
