#pragma once
// A host with a drawing to render, the render window loaded, and the scripted renderer behind every
// view; helpers to read what a render told the host and to act while a render waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/command_table.h"
#include "core/resource_string.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/host_session.h"
#include "host/testkit/render_engine_switch.h"
#include "host/testkit/render_window_record.h"
#include "host/testkit/scripted_renderer.h"
#include "host/testkit/ui_driver.h"
#include "host/tools/courtyard_drawing.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/img/image_services.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/scene/render_global.h"
#include "render/doc_render_context.h"
#include "render/render_data_reactor.h"
#include "render/render_job.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

namespace RenderRoadTesting {

using Korb::Testkit::ScriptedRenderer;
using Korb::Testkit::ScriptThread;
using Korb::Testkit::transcript;
using Korb::Testkit::type;
using Korb::Testkit::usageLines;

inline DocRenderContext* contextOf(NyApDocument* document) {
  return getDocRenderContext(getRenderService(), document, true);
}

inline NyDbObjectId addBox(NyDbDatabase* drawing, NyGePoint3d lower, NyGePoint3d upper) {
  auto* solid = new NyDb3dSolid();
  const Korb::Examples::MeshShape shape = Korb::Examples::boxShape(lower, upper);
  solid->setMesh(shape.vertices, shape.faces);
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing->modelSpaceId(), NyDb::kForWrite);
  NyDbObjectId id;
  modelSpace->appendNyDbEntity(id, solid);
  solid->close();
  return id;
}

// Sets the drawing's render output settings.
inline void setRenderOutput(DocRenderContext* context, int destination, int width = 64, int height = 48,
                            bool save = false, const std::wstring& fileName = {}, int procedure = 0) {
  NyDbRenderGlobal global;
  global.setProcedure(procedure);
  global.setDestination(destination);
  global.setDimensions(width, height);
  global.setSaveEnabled(save);
  global.setSaveFileName(fileName.c_str());
  ASSERT_EQ(context->presetManager()->setRenderGlobalSettings(global), Korb::eOk);
}

inline NyGsRenderStatistics statistics(std::uint64_t geometry, std::uint64_t lights, std::uint64_t materials,
                                       float seconds) {
  NyGsRenderStatistics record;
  record.geometryCount = geometry;
  record.lightCount = lights;
  record.materialCount = materials;
  record.renderSeconds = seconds;
  return record;
}

inline std::vector<std::wstring> taskDialogIds() {
  std::vector<std::wstring> ids;
  for (const auto& shown : Korb::Testkit::UiDriver::instance().taskDialogs()) {
    ids.push_back(shown.id);
  }
  return ids;
}

inline bool contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

inline int count(const std::vector<std::wstring>& list, const std::wstring& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Something to run on the main thread while a render waits: a message the render's wait loop pumps
// (a timer message of the host's queue carries its procedure).
inline std::function<void()>& pendingWhileRendering() {
  static std::function<void()> action;
  return action;
}

inline void runPendingAction(HWND, UINT, UINT_PTR, DWORD) {
  std::function<void()> action = std::move(pendingWhileRendering());
  pendingWhileRendering() = nullptr;
  if (action) action();
}

inline void whileRendering(std::function<void()> action) {
  pendingWhileRendering() = std::move(action);
  PostMessageW(nullptr, WM_TIMER, 0, reinterpret_cast<LPARAM>(&runPendingAction));
}

// Waits (up to ten seconds) until the condition holds; false when it never did.
template <typename Condition>
bool eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The module's commands with the handlers of this test program, whose render service the tests
// look into (a loaded module would have a service of its own).
inline constexpr const wchar_t* kTestCommandGroup = L"RENDER_ROAD_TESTS";

inline void registerModuleCommands() {
  for (const CommandRow& row : commandTable()) {
    nyedRegCmds()->addCommand(kTestCommandGroup, row.globalName, resourceString(row.localNameId).c_str(),
                              row.flags, row.handler);
  }
}

// A host with one drawing holding a box, the render window loaded before any render context is
// made, the module's commands, and a scripted renderer in place of the ray caster.
class RenderRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(renderWindow.loaded());
    registerModuleCommands();
    addBox(drawing(), {-1, -1, 0}, {1, 1, 2});
  }
  void TearDown() override {
    pendingWhileRendering() = nullptr;
    nyedRegCmds()->removeGroup(kTestCommandGroup);
  }

  NyApDocument* document() const { return host.document(); }
  NyDbDatabase* drawing() const { return host.document()->database(); }
  DocRenderContext* context() const { return contextOf(document()); }
  RenderJob* lastJob() const { return context()->jobs().empty() ? nullptr : context()->jobs().back().get(); }
  std::vector<std::wstring> windowCommands() const { return Korb::Testkit::renderWindowCommandNames(); }

  Korb::Testkit::RenderWindowLibrary renderWindow;
  Korb::Testkit::HostSession host;
  std::shared_ptr<ScriptedRenderer> renderer = std::make_shared<ScriptedRenderer>();
  Korb::Testkit::RenderEngineSwitch engine{renderer};
};

// A render data reactor that hears every notice and does nothing with it: a test's reactor
// overrides only the notices it cares about.
class QuietDataReactor : public RenderDataReactor {
 public:
  void valueEChanged(std::int32_t) override {}
  void phaseChanged(std::int32_t) override {}
  bool valueAChanged(float) override { return false; }
  void valueDChanged(float) override {}
  void valueBChanged(std::int32_t) override {}
  void valueCReached(std::int32_t) override {}
  void tileRendered(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const unsigned char*) override {}
  void statusChanged(std::int32_t) override {}
  void statisticsReported(const void*) override {}
};

// A render data reactor that writes down what it hears, from any thread.
class RecordingDataReactor final : public RenderDataReactor {
 public:
  struct Notice {
    std::wstring what;
    double value = 0;
    std::thread::id thread;
  };

  void valueEChanged(std::int32_t value) override { note(L"E", value); }
  void phaseChanged(std::int32_t phase) override { note(L"phase", phase); }
  bool valueAChanged(float value) override {
    note(L"A", value);
    return stopOnA;
  }
  void valueDChanged(float value) override { note(L"D", value); }
  void valueBChanged(std::int32_t value) override { note(L"B", value); }
  void valueCReached(std::int32_t value) override { note(L"C", value); }
  void tileRendered(std::int32_t x0, std::int32_t, std::int32_t, std::int32_t,
                    const unsigned char*) override {
    note(L"tile", x0);
  }
  void statusChanged(std::int32_t status) override { note(L"status", status); }
  void statisticsReported(const void* record) override {
    note(L"statistics", static_cast<double>(static_cast<const NyGsRenderStatistics*>(record)->geometryCount));
  }

  std::vector<Notice> notices() const {
    std::lock_guard lock(mutex_);
    return notices_;
  }
  std::vector<std::wstring> kinds() const {
    std::vector<std::wstring> list;
    for (const Notice& notice : notices()) list.push_back(notice.what);
    return list;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    notices_.clear();
  }

  bool stopOnA = false;

 private:
  void note(const wchar_t* what, double value) {
    std::lock_guard lock(mutex_);
    notices_.push_back({what, value, std::this_thread::get_id()});
  }

  mutable std::mutex mutex_;
  std::vector<Notice> notices_;
};

}  // namespace RenderRoadTesting
