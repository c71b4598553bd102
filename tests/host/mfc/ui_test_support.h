#pragma once
// Shared pieces of the window model's tests: a fresh host per test, and a resource library of
// dialog templates made for the test and made the current resource handle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/win/host_folders.h"
#include "hostapi/mfc/module_state.h"
#include "hostapi/win/resource_library.h"

namespace UiTest {

// A resource library file in a folder of its own, loaded and made the current resource handle for
// the scope; the resource folder and handle come back at the end.
class TestResourceLibrary {
 public:
  explicit TestResourceLibrary(const nlohmann::json& sections, const char* fileName = "KorbUiTest.dll")
      : keptFolder_(Korb::resourceFolder()), keptHandle_(AfxGetResourceHandle()) {
    nlohmann::json library = sections;
    library["format"] = "korb-resources-1";
    Korb::Testkit::writeTextFile(folder_ / fileName, library.dump());
    Korb::setResourceFolder(folder_.path());
    const std::wstring name(fileName, fileName + std::char_traits<char>::length(fileName));
    instance_ = NyUtResource::loadDll(name.c_str());
    AfxSetResourceHandle(instance_);
  }
  ~TestResourceLibrary() {
    AfxSetResourceHandle(keptHandle_);
    NyUtResource::freeDll(instance_);
    Korb::setResourceFolder(keptFolder_);
  }
  TestResourceLibrary(const TestResourceLibrary&) = delete;
  TestResourceLibrary& operator=(const TestResourceLibrary&) = delete;

  HINSTANCE instance() const { return instance_; }

 private:
  Korb::Testkit::TempFolder folder_;
  std::filesystem::path keptFolder_;
  HINSTANCE keptHandle_;
  HINSTANCE instance_ = nullptr;
};

// A control of a dialog template: id, class, text, styles, rectangle in dialog units.
inline nlohmann::json control(int id, const char* className, const char* text,
                              std::vector<std::string> styles, std::vector<int> rect) {
  return {{"id", id}, {"class", className}, {"text", text}, {"style", styles}, {"rect", rect}};
}

inline nlohmann::json okCancel(int top = 150) {
  return nlohmann::json::array(
      {control(1, "Button", "OK", {"BS_DEFPUSHBUTTON", "WS_TABSTOP"}, {110, top, 50, 14}),
       control(2, "Button", "Cancel", {"WS_TABSTOP"}, {165, top, 50, 14})});
}

class Fixture : public testing::Test {
 protected:
  Korb::Testkit::UiDriver& driver() { return Korb::Testkit::UiDriver::instance(); }
  Korb::Testkit::HostSession session_{false};
};

}  // namespace UiTest
