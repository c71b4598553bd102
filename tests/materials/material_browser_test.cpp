// The material browser: MATERIALS and its palette set placed on the host's frame, the widget's
// in-scene list served by the browser host, its commands carried out through the material
// services, the state kept between runs, the registry entries moved into it, the keys forwarded to
// it, and the reactors that refresh and hide it.
#include <gtest/gtest.h>

#include "core/dovrane.h"
#include "host/mtl/material_browser_model.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/palette_framework.h"
#include "host/ui/palette_set_state_store.h"
#include "host/win/host_folders.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/win/registry.h"
#include "hostapi/win/text.h"
#include "materials/material_browser_host.h"
#include "materials/material_browser_palette.h"
#include "materials/material_commands.h"
#include "materials/material_palette_visibility.h"
#include "materials/material_palettes_command.h"
#include "materials/material_reactors.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

using Korb::Testkit::UiDriver;
using Torvelin::MaterialUI::MaterialBrowser;

class MaterialBrowserPalette : public testing::Test {
 protected:
  void SetUp() override {
    setDovraneApp(&app_);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error)) << error;
    inSceneListArmed = true;
    skipNextInSceneRefresh = false;
  }
  void TearDown() override {
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    setDovraneApp(nullptr);
    inSceneListArmed = false;
  }
  // MATERIALS as the command runs it.
  CMaterialBrowserPalette* open() {
    openMaterialBrowser();
    return materialPalettesCommand != nullptr ? materialPalettesCommand->browserPalette() : nullptr;
  }
  Torvelin::MaterialUI::MaterialBrowserModel& model() {
    return materialPalettesCommand->browserPalette()->browser()->model();
  }

  Dovrane app_;
  Korb::Testkit::HostSession session_;
};

TEST_F(MaterialBrowserPalette, ALibraryMaterialAddedToTheDrawingIsListedInTheScene) {
  ASSERT_NE(open(), nullptr);
  EXPECT_NE(model().selectLibraryItem(L"Korb Sample Materials", L"Brick - Running Bond").find(L"Selected"),
            std::wstring::npos);
  EXPECT_EQ(model().runCommand(L"Add to Drawing"), L"Added Brick - Running Bond to the drawing.");
  ASSERT_EQ(model().inScene.size(), 1u);
  EXPECT_EQ(model().inScene.front().asset->name(), L"Brick - Running Bond");
}

}  // namespace
