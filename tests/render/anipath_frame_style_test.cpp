// The frame style list: visual styles and the render presets that render by level, and what a
// chosen style means for recorded frames.
#include "anipath_test_support.h"
#include "hostapi/db/visual_style_util.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "render/animation/frame_style_list.h"

namespace {

using namespace AniPathTest;

// The order of the list is fixed: viewport at 0, active preset at 1, a separator at 2, the visual
// styles from 3, a second separator and then the presets. With five visual styles these stand at 3
// to 7, the separator at 8 and the first preset at 9.
TEST_F(AniPath, FrameStylesListVisualStylesThenLevelPresetsBetweenSeparators) {
  std::vector<std::wstring> styles;
  NyVSUtil::getVSList(styles);
  answer([&](DialogUser& user) {
    const std::vector<std::wstring> listed = items(user, IDC_FRAME_STYLE);
    ASSERT_GE(listed.size(), 4u);
    EXPECT_EQ(listed[0], string(IDS_STYLE_CURRENT_VIEWPORT));
    EXPECT_EQ(listed[1], string(IDS_STYLE_ACTIVE_PRESET));
    EXPECT_EQ(listed[2], kFrameStyleSeparator);
    const auto& kept = openMotionPathDialog()->m_visualStyleNames;
    // Guards the indexing below, which reaches up to kept.size() + 3.
    ASSERT_LT(kept.size() + 3, listed.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(listed[i + 3], kept[i]);
    }
    EXPECT_EQ(listed[kept.size() + 3], kFrameStyleSeparator);
    EXPECT_GT(listed.size(), kept.size() + 4);  // the predefined presets render by level
    user.cancel();
  });
  runAniPath();
}

// What happens on a separator depends on the last arrow key. With none recorded the selection
// returns to the style chosen before; after Down it moves on to the entry below, so that the
// keyboard can pass the separator.
TEST_F(AniPath, ASeparatorChosenWithTheMouseGoesBackToTheLastStyle) {
  answer([&](DialogUser& user) {
    CMotionPathDlg& dialog = *openMotionPathDialog();
    user.chooseIndex(IDC_FRAME_STYLE, 3);
    user.chooseIndex(IDC_FRAME_STYLE, 2);
    EXPECT_EQ(dialog.m_frameStyleCombo.GetCurSel(), 3);
    const int second = static_cast<int>(dialog.m_visualStyleNames.size()) + 3;
    dialog.m_arrowKey = 2;  // the Down arrow was pressed last
    user.chooseIndex(IDC_FRAME_STYLE, second);
    EXPECT_EQ(dialog.m_frameStyleCombo.GetCurSel(), second + 1);
    // The key is used up by the step, so a later choice with the mouse is not taken for an arrow
    // step.
    EXPECT_EQ(dialog.m_arrowKey, 0);
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, RecordingStyleFollowsTheChosenItem) {
  answer([&](DialogUser& user) {
    CMotionPathDlg& dialog = *openMotionPathDialog();
    NyDbGlarionRenderSettings settings;
    NyDbObjectId style;
    // Starts as true so that the first check fails unless GetRecordingStyle really sets it to
    // false for a visual style.
    bool rendered = true;
    ASSERT_FALSE(dialog.m_visualStyleNames.empty());
    user.chooseIndex(IDC_FRAME_STYLE, 3);
    GetRecordingStyle(dialog, settings, style, rendered);
    EXPECT_FALSE(rendered);
    NyDbObjectId expected;
    NyVSUtil::getVSIdByName(dialog.m_visualStyleNames[0].c_str(), expected);
    EXPECT_EQ(style, expected);
    user.chooseIndex(IDC_FRAME_STYLE, 1);
    GetRecordingStyle(dialog, settings, style, rendered);
    EXPECT_TRUE(rendered);
    // Skips the three leading entries, the visual styles and the second separator.
    const int firstPreset = static_cast<int>(dialog.m_visualStyleNames.size()) + 4;
    user.chooseIndex(IDC_FRAME_STYLE, firstPreset);
    GetRecordingStyle(dialog, settings, style, rendered);
    EXPECT_TRUE(rendered);
    EXPECT_EQ(settings.name(), chosen(user, IDC_FRAME_STYLE));
    user.cancel();
  });
  runAniPath();
}

}  // namespace
