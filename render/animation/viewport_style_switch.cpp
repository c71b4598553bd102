/*
 * Switches the viewport from one wireframe style to the other for a playback and back again, with
 * the flag in the playback state linking the two calls.
 */
#include "render/animation/viewport_style_switch.h"

#include "hostapi/db/visual_style.h"
#include "hostapi/db/visual_style_util.h"
#include "hostapi/gs/viewport_display.h"
#include "render/animation/animation_playback.h"

namespace {

constexpr const wchar_t* k2dWireframe = L"2dWireframe";
constexpr const wchar_t* kWireframe = L"Wireframe";

// A failed lookup or a viewport without a style counts as not showing the named one.
bool viewportShows(const wchar_t* styleName) {
  NyDbObjectId current;
  NyDbObjectId named;
  return nydbGetViewportVisualStyle(current) == Korb::eOk && !current.isNull() &&
         NyVSUtil::getVSIdByName(styleName, named) == Korb::eOk && current == named;
}

bool giveViewport(const wchar_t* styleName) {
  NyDbObjectId style;
  return NyVSUtil::getVSIdByName(styleName, style) == Korb::eOk &&
         nydbSetViewportVisualStyle(style) == Korb::eOk;
}

}  // namespace

void showViewportInWireframe(PlaybackState& playback) {
  // The flag is set here but not cleared, so a second playback that already finds "Wireframe"
  // still leads to the restore.
  if (viewportShows(k2dWireframe)) {
    playback.viewportStyleSwitched = true;
  }
  if (playback.viewportStyleSwitched && giveViewport(kWireframe)) {
    nygsUpdateDrawingView();
  }
}

void restoreViewportStyle(const PlaybackState& playback) {
  if (playback.viewportStyleSwitched) {
    giveViewport(k2dWireframe);
  }
}
