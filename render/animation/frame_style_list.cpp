/*
 * Builds the frame style combo, keeps its selection off the separators and translates the chosen
 * item into a visual style or render settings. All of this rests on item positions: two fixed
 * entries, a separator, the visual styles from item 3, then a second separator and the presets.
 * visualStyleNames must therefore match the combo's style items in order and number, because its
 * size locates the second separator. The list has to be filled before the other functions
 * interpret a selection.
 */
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

// Gives null when there is no render context; callers then do without presets.
RenderPresetManager* currentPresetManager() {
  DocRenderContext* context = getDocRenderContext(getRenderService(), nullptr, true);
  return context != nullptr ? context->presetManager() : nullptr;
}

// The settings object is made anew for each name, so nothing carries over from the preset before.
// Presets that cannot be found or have another render target are left out.
void addLevelPresets(CComboBox& combo, RenderPresetManager& presets, const NyStringArray& names) {
  for (const NyString& name : names) {
    NyDbGlarionRenderSettings settings;
    if (presets.findPresetSettings(settings, name) == Korb::eOk && settings.renderTarget() == 0) {
      combo.AddString(name.c_str());
    }
  }
}

// With 4 visual styles the separators are items 2 and 7.
bool isSeparatorItem(const FrameStyleChoice& style, int item) {
  return item == 2 || item == static_cast<int>(style.visualStyleNames.size()) + kFirstVisualStyleItem;
}

}  // namespace

void FillFrameStyleList(CMotionPathDlg& dialog) {
  FrameStyleChoice& style = dialog.m_frameStyle;
  CComboBox& combo = style.combo;
  combo.ResetContent();
  combo.AddString(resourceString(IDS_STYLE_CURRENT_VIEWPORT).c_str());
  combo.AddString(resourceString(IDS_STYLE_ACTIVE_PRESET).c_str());
  combo.AddString(kFrameStyleSeparator);
  style.visualStyleNames.clear();
  NyVSUtil::getVSList(style.visualStyleNames);
  // Reserved names are removed before the combo is filled, so that item i + 3 and
  // visualStyleNames[i] stay the same style.
  std::erase_if(style.visualStyleNames, [](const std::wstring& name) {
    return nydbIsReservedString(name.c_str(), kReservedVisualStyleKind);
  });
  for (const std::wstring& name : style.visualStyleNames) {
    combo.AddString(name.c_str());
  }
  // Without a preset manager the second separator is left out too, and the list ends with the
  // visual styles.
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
  style.lastValidItem = 0;
}

// A separator cannot stay selected. Down from item 1 lands on 2 and moves on to 3, Up from 3 lands
// on 2 and moves on to 1, and a choice made without an arrow key returns to the last valid item.
// Down onto a separator that ends the list also returns there.
void CMotionPathDlg::OnSelChangeFrameStyle() {
  const int chosen = m_frameStyle.combo.GetCurSel();
  if (!isSeparatorItem(m_frameStyle, chosen)) {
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
  const FrameStyleChoice& style = dialog.m_frameStyle;
  // The outputs are set before any early return, so a failed lookup leaves a shaded frame with a
  // null style unless a later step fills them.
  rendered = false;
  visualStyleId = NyDbObjectId();
  const int chosen = style.combo.GetCurSel();
  const int styles = static_cast<int>(style.visualStyleNames.size());
  if (chosen == CB_ERR) {
    return;
  }
  if (chosen == 0) {
    nydbGetViewportVisualStyle(visualStyleId);
    return;
  }
  // With 4 styles, item 5 is visualStyleNames[2].
  if (chosen >= kFirstVisualStyleItem && chosen < styles + kFirstVisualStyleItem) {
    NyVSUtil::getVSIdByName(style.visualStyleNames[chosen - kFirstVisualStyleItem].c_str(), visualStyleId);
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
  // Preset positions are not recorded anywhere, so the item's own text is the key for the lookup.
  CString name;
  style.combo.GetLBText(chosen, name);
  rendered = presets->findPresetSettings(settings, name.str()) == Korb::eOk;
}
