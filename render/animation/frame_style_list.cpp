#include "render/animation/frame_style_list.h"

#include <algorithm>

#include "core/resource_string.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/db/visual_style.h"
#include "hostapi/db/visual_style_util.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

namespace {

// The host's reserved visual style name that is not offered for frames.
constexpr int kReservedVisualStyleKind = 12;
constexpr int kFirstVisualStyleItem = 3;

RenderPresetManager* currentPresetManager() {
  DocRenderContext* context = getDocRenderContext(getRenderService(), nullptr, true);
  return context != nullptr ? context->presetManager() : nullptr;
}

void addLevelPresets(CComboBox& combo, RenderPresetManager& presets, const NyStringArray& names) {
  for (const NyString& name : names) {
    NyDbGlarionRenderSettings settings;
    if (presets.findPresetSettings(settings, name) == Korb::eOk && settings.renderTarget() == 0) {
      combo.AddString(name.c_str());
    }
  }
}

bool isSeparatorItem(const CMotionPathDlg& dialog, int item) {
  return item == 2 ||
         item == static_cast<int>(dialog.m_frameStyle.visualStyleNames.size()) + kFirstVisualStyleItem;
}

}  // namespace

void FillFrameStyleList(CMotionPathDlg& dialog) {
  CComboBox& combo = dialog.m_frameStyle.combo;
  combo.ResetContent();
  combo.AddString(resourceString(IDS_STYLE_CURRENT_VIEWPORT).c_str());
  combo.AddString(resourceString(IDS_STYLE_ACTIVE_PRESET).c_str());
  combo.AddString(kFrameStyleSeparator);
  dialog.m_frameStyle.visualStyleNames.clear();
  NyVSUtil::getVSList(dialog.m_frameStyle.visualStyleNames);
  std::erase_if(dialog.m_frameStyle.visualStyleNames, [](const std::wstring& name) {
    return nydbIsReservedString(name.c_str(), kReservedVisualStyleKind);
  });
  for (const std::wstring& name : dialog.m_frameStyle.visualStyleNames) {
    combo.AddString(name.c_str());
  }
  if (RenderPresetManager* presets = currentPresetManager()) {
    combo.AddString(kFrameStyleSeparator);
    NyStringArray predefined;
    presets->listPredefinedPresets(predefined);
    addLevelPresets(combo, *presets, predefined);
    NyStringArray custom;
    presets->listCustomPresets(custom);
    addLevelPresets(combo, *presets, custom);
  }
  combo.SetCurSel(0);
  dialog.m_frameStyle.lastValidItem = 0;
}

void CMotionPathDlg::OnSelChangeFrameStyle() {
  const int chosen = m_frameStyle.combo.GetCurSel();
  if (!isSeparatorItem(*this, chosen)) {
    m_frameStyle.lastValidItem = chosen;
    return;
  }
  int next = m_frameStyle.lastValidItem;
  if (m_frameStyle.arrowKey == 1) {
    next = chosen - 1;
  } else if (m_frameStyle.arrowKey == 2 && chosen + 1 < m_frameStyle.combo.GetCount()) {
    next = chosen + 1;
  }
  m_frameStyle.arrowKey = 0;
  m_frameStyle.combo.SetCurSel(next);
  m_frameStyle.lastValidItem = next;
}

void GetRecordingStyle(CMotionPathDlg& dialog, NyDbGlarionRenderSettings& settings,
                       NyDbObjectId& visualStyleId, bool& rendered) {
  rendered = false;
  visualStyleId = NyDbObjectId();
  const int chosen = dialog.m_frameStyle.combo.GetCurSel();
  const int styles = static_cast<int>(dialog.m_frameStyle.visualStyleNames.size());
  if (chosen == CB_ERR) {
    return;
  }
  if (chosen == 0) {
    nydbGetViewportVisualStyle(visualStyleId);
    return;
  }
  if (chosen >= kFirstVisualStyleItem && chosen < styles + kFirstVisualStyleItem) {
    NyVSUtil::getVSIdByName(dialog.m_frameStyle.visualStyleNames[chosen - kFirstVisualStyleItem].c_str(),
                            visualStyleId);
    return;
  }
  RenderPresetManager* presets = currentPresetManager();
  if (presets == nullptr) {
    return;
  }
  if (chosen == 1) {
    rendered = presets->getActivePresetSettings(settings) == Korb::eOk;
    return;
  }
  CString name;
  dialog.m_frameStyle.combo.GetLBText(chosen, name);
  rendered = presets->findPresetSettings(settings, name.str()) == Korb::eOk;
}
