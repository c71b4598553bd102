// The frame style list: visual styles and the render presets that render by level, and what a
// chosen style means for recorded frames.
#include <algorithm>
#include <iterator>
#include <utility>

#include "hostapi/db/visual_style_util.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "render/animation/frame_style_list.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;

// The list is read against the drawing: its visual styles without the reserved 2D wireframe, then
// the presets that render by level (predefined, then the drawing's own), none that renders by time.
TEST_F(AniPath, FrameStylesListVisualStylesThenLevelPresetsBetweenSeparators) {
  RenderPresetManager* presets = getDocRenderContext(getRenderService(), nullptr, true)->presetManager();
  ASSERT_NE(presets, nullptr);
  // Studio has render target 0 and Evening has 1. Only Studio is expected in the list below, so
  // the pair tests both sides of the preset filter.
  for (const auto& [name, target] : {std::pair{L"Studio", 0}, std::pair{L"Evening", 1}}) {
    NyDbGlarionRenderSettings custom;
    custom.setName(name);
    custom.setRenderTarget(target);
    NyDbObjectId id;
    ASSERT_EQ(presets->addCustomPreset(custom, id), Korb::eOk);
  }
  std::vector<std::wstring> styles;
  NyVSUtil::getVSList(styles);
  // The reserved style has to be in the source list; otherwise the filter below would have nothing
  // to drop and its absence from the combo would prove nothing.
  ASSERT_NE(std::find(styles.begin(), styles.end(), L"2dWireframe"), styles.end());
  // These take indexes 0, 1 and 2, so the first visual style sits at index 3. The other tests in
  // this group count on that offset.
  std::vector<std::wstring> expected{string(IDS_STYLE_CURRENT_VIEWPORT), string(IDS_STYLE_ACTIVE_PRESET),
                                     kFrameStyleSeparator};
  std::copy_if(styles.begin(), styles.end(), std::back_inserter(expected),
               [](const std::wstring& style) { return style != L"2dWireframe"; });
  expected.push_back(kFrameStyleSeparator);
  for (const wchar_t* level : {L"Low", L"Medium", L"High", L"Studio"}) {
    expected.push_back(level);
  }
  answer([&](DialogUser& user) {
    EXPECT_EQ(items(user, IDC_FRAME_STYLE), expected);
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, ASeparatorChosenWithTheMouseGoesBackToTheLastStyle) {
  answer([&](DialogUser& user) {
    CMotionPathDlg& dialog = *openMotionPathDialog();
    // A real style is chosen first, so that the separator at index 2 has a previous choice to fall
    // back to.
    user.chooseIndex(IDC_FRAME_STYLE, 3);
    user.chooseIndex(IDC_FRAME_STYLE, 2);
    EXPECT_EQ(dialog.m_frameStyle.combo.GetCurSel(), 3);
    // With n visual styles at indexes 3 to n + 2, the second separator is at n + 3. Four styles,
    // for example, fill 3 to 6 and put it at 7.
    const int second = static_cast<int>(dialog.m_frameStyle.visualStyleNames.size()) + 3;
    dialog.m_frameStyle.arrowKey = 2;  // the Down arrow was pressed last
    // After an arrow key the selection moves on over the separator in the key's direction instead
    // of going back. The recorded key is then cleared, so it cannot steer a later choice.
    user.chooseIndex(IDC_FRAME_STYLE, second);
    EXPECT_EQ(dialog.m_frameStyle.combo.GetCurSel(), second + 1);
    EXPECT_EQ(dialog.m_frameStyle.arrowKey, 0);
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, RecordingStyleFollowsTheChosenItem) {
  answer([&](DialogUser& user) {
    CMotionPathDlg& dialog = *openMotionPathDialog();
    NyDbGlarionRenderSettings settings;
    NyDbObjectId style;
    // Starts as true so that the false expected for a visual style must have been written by the
    // call.
    bool rendered = true;
    // Index 3 and visualStyleNames[0] both stand for the first visual style, which needs at least
    // one to exist.
    ASSERT_FALSE(dialog.m_frameStyle.visualStyleNames.empty());
    user.chooseIndex(IDC_FRAME_STYLE, 3);
    GetRecordingStyle(dialog, settings, style, rendered);
    EXPECT_FALSE(rendered);
    NyDbObjectId expected;
    NyVSUtil::getVSIdByName(dialog.m_frameStyle.visualStyleNames[0].c_str(), expected);
    EXPECT_EQ(style, expected);
    // The active preset entry counts as rendered, and the flag has to change back from false here.
    user.chooseIndex(IDC_FRAME_STYLE, 1);
    GetRecordingStyle(dialog, settings, style, rendered);
    EXPECT_TRUE(rendered);
    // One past the second separator: two fixed entries, a separator, n styles and another
    // separator come before it, which makes n + 4.
    const int firstPreset = static_cast<int>(dialog.m_frameStyle.visualStyleNames.size()) + 4;
    user.chooseIndex(IDC_FRAME_STYLE, firstPreset);
    GetRecordingStyle(dialog, settings, style, rendered);
    EXPECT_TRUE(rendered);
    EXPECT_EQ(settings.name(), chosen(user, IDC_FRAME_STYLE));
    user.cancel();
  });
  runAniPath();
}

}  // namespace
