/*
 * Applies a setting helper to a preview, with a fixed status for none.
 */
#include "lighting/background/background_preview_base_static.h"

namespace {
constexpr int kNullArgument = 506;
}

int NyBackgroundPreviewBaseStatic::applySettingHelper(NyBgPreviewSettingHelper* helper) {
  return helper != nullptr ? helper->apply() : kNullArgument;
}
