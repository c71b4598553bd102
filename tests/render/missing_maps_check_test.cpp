// The check before a render for texture maps and photometric web files that cannot be found.
#include "render/missing_maps_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/scene/light.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Testkit::DialogUser;
using Korb::Testkit::hostFolder;
using Korb::Testkit::UiDriver;

// The material channels that setMap can fill. A test can use several on one material to see in
// which order they are looked at.
enum class Channel { kBump, kDiffuse, kOpacity, kReflection };

// Makes a map that names a file. Passing another source keeps the name but says that the picture
// does not come from that file.
NyGiMaterialMap imageMap(const std::wstring& fileName,
                         NyGiMaterialMap::Source source = NyGiMaterialMap::kFile) {
  NyGiMaterialMap map;
  map.setSource(source);
  map.setSourceFileName(fileName);
  return map;
}

// Puts the map into one channel and leaves the others as they are.
void setMap(NyDbMaterial& material, Channel channel, const NyGiMaterialMap& map) {
  NyGiMaterialColor colour;
  NyGiMaterialMap unused;
  switch (channel) {
    case Channel::kBump:
      material.setBump(map);
      break;
    case Channel::kDiffuse:
      // Colour and map are set together, so the present colour is read first and handed back. The
      // old map lands in a variable that is not used again.
      material.getDiffuse(colour, unused);
      material.setDiffuse(colour, map);
      break;
    case Channel::kOpacity:
      // The setter wants a value along with the map; no test here reads the 0.5 back.
      material.setOpacity(0.5, map);
      break;
    case Channel::kReflection:
      material.setReflection(map);
      break;
  }
}

// Fills the working database with materials and lights, scripts the dialog's answer and then lets
// the test call checkMissingMaps, which returns 1 to go on and 0 to stop. An answer must be set up
// before that call, because the dialog is answered while the call runs.
class MissingMaps : public testing::Test {
 protected:
  NyDbDatabase& database() { return *nydbHostApplicationServices()->workingDatabase(); }

  // With fromAsset the material also carries asset data, as one from the asset library does. A
  // failed assertion leaves only this helper, not the test that called it.
  void addMaterial(const wchar_t* name, std::vector<std::pair<Channel, NyGiMaterialMap>> maps,
                   bool fromAsset = false) {
    NyDbObjectPointer<NyDbDictionary> materials(database().materialDictionaryId(), NyDb::kForWrite);
    NyDbObjectPointer<NyDbMaterial> material;
    material.create();
    material->setName(name);
    for (auto& [channel, map] : maps) setMap(*material.object(), channel, map);
    if (fromAsset) {
      torvelin::platform::assets::IAssetInstance asset;
      material->setTorvMaterialData(&asset, false);
    }
    NyDbObjectId id;
    ASSERT_EQ(materials->setAt(name, material.object(), id), Korb::eOk);
  }

  // The web file is set whatever the type, so that a test can give one to a light that does not
  // use it.
  void addLight(int type, const wchar_t* webFile) {
    NyDbObjectPointer<NyDbBlockTableRecord> model(database().modelSpaceId(), NyDb::kForWrite);
    auto* light = new NyDbLight;
    ASSERT_EQ(light->setLightType(type), Korb::eOk);
    ASSERT_EQ(light->setWebFile(webFile), Korb::eOk);
    NyDbObjectId id;
    ASSERT_EQ(model->appendNyDbEntity(id, light), Korb::eOk);
    // The light was made with new, but once the model space has taken it, it is closed here and
    // not deleted.
    light->close();
  }

  // Answers the dialog with `button`, ticking the box first when asked, and keeps what the list showed.
  void answer(int button, bool tick = false) {
    // The list is read before the button is pressed, as the press may end the dialog and its
    // controls with it. The lambda keeps this, so the fixture must outlive the dialog.
    UiDriver::instance().answerDialog([this, button, tick](DialogUser& user) {
      const HWND list = user.control(3086);
      const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        // The length leaves out the terminating null that LB_GETTEXT writes. For C:\maps\oak.PNG,
        // 15 characters, the buffer gets 16 and is cut back to 15 afterwards.
        std::wstring text(static_cast<std::size_t>(::SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        listed_.push_back(text);
      }
      if (tick) user.check(3085, true);
      user.press(button);
    });
  }

  // Declared first, so the session is built before the other members and destroyed after them.
  Korb::Testkit::HostSession host_;
  Korb::Testkit::TempFolder temp_;
  // Gathers the entries of all dialogs answered in a test; nothing clears it between two answers.
  std::vector<std::wstring> listed_;
};

TEST_F(MissingMaps, ListsAMissingTextureAndAMissingWebFileOnceAndCancelStops) {
  // The three spellings of this path differ only in case and spread over two materials, yet they
  // count as one file. The entry keeps the spelling that was met first.
  addMaterial(L"Oak", {{Channel::kDiffuse, imageMap(L"C:\\maps\\Oak.png")},
                       {Channel::kBump, imageMap(L"C:\\maps\\oak.PNG")}});
  addMaterial(L"Oak2", {{Channel::kReflection, imageMap(L"C:\\maps\\oak.png")}});
  addLight(NyDbLight::kWebLight, L"C:\\webs\\lamp.ies");
  answer(IDCANCEL);
  EXPECT_EQ(checkMissingMaps(), 0);
  ASSERT_EQ(UiDriver::instance().dialogs().size(), 1u);
  EXPECT_EQ(UiDriver::instance().dialogs().front().templateId, 3137u);
  ASSERT_EQ(listed_.size(), 2u);
  EXPECT_EQ(listed_[0], L"C:\\maps\\oak.PNG");  // bump is looked at first
  EXPECT_EQ(listed_[1], L"C:\\webs\\lamp.ies");
}

TEST_F(MissingMaps, FilesFoundInTheSearchFoldersOrTheAssetLibraryAreNotListed) {
  Korb::Testkit::writeTextFile(temp_ / "wood.png", "x");
  Korb::Testkit::writeTextFile(temp_ / "lamp.ies", "x");
  // The first folder of the list does not hold the file, so the search has to go on past the
  // semicolon to the second.
  nyedSetEnv(L"QELMAPS", (L"C:\\nowhere;" + hostFolder(temp_.path())).c_str());
  nyedSetEnv(L"IESWEB", hostFolder(temp_.path()).c_str());
  torvelin::platform::assets::GetIAssetLibraryManager()->addTexture(L"Stone.jpg");
  // The folder named in the material does not hold the file; it is found by its bare name in the
  // search folder.
  addMaterial(L"Wood", {{Channel::kDiffuse, imageMap(L"D:\\old\\wood.png")}});
  // The library knows this texture as Stone.jpg, so the lookup must ignore case.
  addMaterial(L"Stone", {{Channel::kOpacity, imageMap(L"D:\\lib\\stone.jpg")}}, true);
  // Neither this map nor the point light's web file exists anywhere. They stay off the list
  // because a procedural map reads no file and a point light uses no web.
  addMaterial(L"Plain", {{Channel::kDiffuse, imageMap(L"missing.png", NyGiMaterialMap::kProcedural)}});
  addLight(NyDbLight::kWebLight, L"D:\\old\\lamp.ies");
  addLight(NyDbLight::kPointLight, L"D:\\old\\unused.ies");
  EXPECT_EQ(checkMissingMaps(), 1);
  EXPECT_TRUE(UiDriver::instance().dialogs().empty());
  // Finding the file elsewhere must not rewrite the material, which still names the old path.
  NyDbObjectPointer<NyDbDictionary> materials(database().materialDictionaryId(), NyDb::kForRead);
  NyDbObject* object = nullptr;
  ASSERT_EQ(materials->getAt(L"Wood", object, NyDb::kForRead), Korb::eOk);
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  NyDbMaterial::cast(object)->getDiffuse(colour, map);
  EXPECT_EQ(map.sourceFileName(), L"D:\\old\\wood.png");
  object->close();
}

// A map that moved with the drawing is found in the drawing's folder (VDRPREFIX), whatever folder
// its material names and with no search folder that holds it.
TEST_F(MissingMaps, AFileInTheDrawingsFolderIsFound) {
  Korb::Testkit::writeTextFile(temp_ / "brick.png", "x");
  Korb::Testkit::writeTextFile(temp_ / "spot.ies", "x");
  nyedSetEnv(L"QELMAPS", L"C:\\nowhere");
  nyedSetEnv(L"IESWEB", L"C:\\nowhere");
  nyedSetVarValue(L"VDRPREFIX", hostFolder(temp_.path()));
  addMaterial(L"Brick", {{Channel::kDiffuse, imageMap(L"E:\\elsewhere\\brick.png")}});
  addLight(NyDbLight::kWebLight, L"E:\\elsewhere\\spot.ies");
  EXPECT_EQ(checkMissingMaps(), 1);
  EXPECT_TRUE(UiDriver::instance().dialogs().empty());
  // Empties the variable again, so that it does not go on naming this test's folder.
  nyedSetVarValue(L"VDRPREFIX", std::wstring());
}

// The dialog's Help button opens the host's help on the dialog's own topic.
TEST_F(MissingMaps, TheDialogsHelpOpensItsTopic) {
  addMaterial(L"Oak", {{Channel::kDiffuse, imageMap(L"C:\\maps\\oak.png")}});
  // Help calls are recorded outside the fixture, so earlier ones are dropped before counting.
  Korb::Testkit::clearHelp();
  UiDriver::instance().answerDialog([](DialogUser& user) {
    // Help leaves the dialog open, so a second button has to end it.
    user.press(IDHELP);
    user.press(IDCANCEL);
  });
  EXPECT_EQ(checkMissingMaps(), 0);
  const auto& calls = Korb::Testkit::helpCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].topic, L"TextureEditor");
}

TEST_F(MissingMaps, WebLightsAreNotLookedAtWithGenericLightingUnits) {
  // The same light is listed in the first test; here only the value 0 of the variable keeps it
  // from being looked at.
  nyedSetVarValue(L"LIGHTINGUNITS", short{0});
  addLight(NyDbLight::kWebLight, L"C:\\webs\\lamp.ies");
  EXPECT_EQ(checkMissingMaps(), 1);
  EXPECT_TRUE(UiDriver::instance().dialogs().empty());
}

TEST_F(MissingMaps, TickingTheBoxAndOkSwitchesTheCheckOffButCancelDoesNot) {
  addMaterial(L"Oak", {{Channel::kDiffuse, imageMap(L"C:\\maps\\oak.png")}});
  // Cancel comes first on purpose: once OK has set the bit, no further dialog would appear to be
  // cancelled.
  answer(IDCANCEL, true);
  EXPECT_EQ(checkMissingMaps(), 0);
  EXPECT_EQ(nyedGetHideWarningMask() & 2048u, 0u);
  answer(IDOK, true);
  EXPECT_EQ(checkMissingMaps(), 1);
  EXPECT_EQ(nyedGetHideWarningMask() & 2048u, 2048u);
  // No answer is set up for this call, because the bit 2048 keeps the dialog away. The count below
  // stays at the two dialogs answered before.
  EXPECT_EQ(checkMissingMaps(), 1);
  EXPECT_EQ(UiDriver::instance().dialogs().size(), 2u);
}

}  // namespace
