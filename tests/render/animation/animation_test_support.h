#pragma once
// A host with one new drawing for the motion path dialog's tests: curves and named paths made in
// the drawing, ANIPATH run with the dialog answered by a test's hands, and the controls read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_string.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/dialog_user.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/camera.h"
#include "hostapi/db/circle.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/line.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/polyline.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/path_dictionaries.h"
#include "hostapi/scene/point_path.h"
#include "hostapi/win/text.h"
#include "render/animation/anipath_command.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"

namespace AniPathTest {

using Korb::Testkit::DialogUser;
using Korb::Testkit::type;
using Korb::Testkit::UiDriver;

inline NyDbDatabase* database() {
  return nydbHostApplicationServices()->workingDatabase();
}

inline NyDbObjectId addEntity(NyDbEntity* entity) {
  NyDbObjectPointer<NyDbBlockTableRecord> space(database()->modelSpaceId(), NyDb::kForWrite);
  NyDbObjectId id;
  EXPECT_EQ(space->appendNyDbEntity(id, entity), Korb::eOk);
  entity->close();
  return id;
}

inline NyDbObjectId addNamedPath(const std::wstring& name, NyDbNamedPath* path) {
  NyDbDictionary* dictionary = nullptr;
  EXPECT_EQ(nydbGetNamedPathDictionary(database(), dictionary, NyDb::kForWrite, true), Korb::eOk);
  NyDbObjectId id;
  EXPECT_EQ(dictionary->setAt(name.c_str(), path, id), Korb::eOk);
  path->close();
  dictionary->close();
  return id;
}

inline NyDbObjectId addCurvePath(const std::wstring& name, const NyDbObjectId& curve) {
  auto* path = new NyDbCurvePath();
  path->setEntityId(curve);
  return addNamedPath(name, path);
}

inline NyDbObjectId addPointPath(const std::wstring& name, const NyGePoint3d& point) {
  return addNamedPath(name, new NyDbPointPath(point));
}

// The names of the named-path dictionary, in its order.
inline std::vector<std::wstring> namedPaths() {
  std::vector<std::wstring> names;
  NyDbDictionary* dictionary = nullptr;
  if (nydbGetNamedPathDictionary(database(), dictionary, NyDb::kForRead, false) != Korb::eOk ||
      dictionary == nullptr) {
    return names;
  }
  for (auto it = dictionary->newIterator(); !it->done(); it->next()) {
    names.push_back(it->name());
  }
  dictionary->close();
  return names;
}

inline std::wstring text(DialogUser& user, int id) {
  wchar_t buffer[512] = {};
  ::GetWindowTextW(user.control(id), buffer, 512);
  return buffer;
}

inline std::vector<std::wstring> items(DialogUser& user, int id) {
  CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(user.control(id)));
  std::vector<std::wstring> list;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString item;
    combo->GetLBText(i, item);
    list.push_back(item.str());
  }
  return list;
}

inline std::wstring chosen(DialogUser& user, int id) {
  CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(user.control(id)));
  const int at = combo->GetCurSel();
  if (at == CB_ERR) {
    return L"<none>";
  }
  CString item;
  combo->GetLBText(at, item);
  return item.str();
}

inline bool checked(DialogUser& user, int id) {
  return ::SendMessageW(user.control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline bool enabled(DialogUser& user, int id) {
  return ::IsWindowEnabled(user.control(id)) != FALSE;
}

inline std::wstring string(unsigned id) {
  return resourceString(id);
}

// Runs ANIPATH with the answers queued for its windows; the command line it printed.
inline std::wstring runAniPath() {
  Korb::Testkit::clearTranscript();
  return Korb::Testkit::printedBy(cmdAniPath);
}

inline void answer(std::function<void(DialogUser&)> handler) {
  UiDriver::instance().answerDialog(std::move(handler));
}

// Names the next path or point in the path name dialog (OK), or cancels it.
inline void answerName(const std::wstring& name) {
  UiDriver::instance().answerDialog(std::vector{Korb::Testkit::DialogAction::setText(IDC_PATH_NAME, name),
                                                Korb::Testkit::DialogAction::ok()});
}
inline void cancelName() {
  UiDriver::instance().answerDialog(std::vector{Korb::Testkit::DialogAction::cancel()});
}

class AniPath : public ::testing::Test {
 protected:
  // OK records the animation: the save-as dialog it opens is answered with a video file of the test's
  // own folder.
  void okWithVideo(DialogUser& user) {
    UiDriver::instance().answerDialog(
        std::vector{Korb::Testkit::DialogAction::setText(kSaveAsFileNameControl, videos_.hostPath("video")),
                    Korb::Testkit::DialogAction::ok()});
    user.ok();
  }

  // The file name edit of the view tools' save-as dialog.
  static constexpr int kSaveAsFileNameControl = 1101;

  Korb::Testkit::HostSession host_;
  Korb::Testkit::TempFolder videos_;
};

}  // namespace AniPathTest
