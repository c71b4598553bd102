// The module loaded into the stand-in host as the host loads it: the order of what it registers at
// load and undoes at unload, and its failure paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/property_filter_pe.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"
#include "hostapi/ui/host_dialog.h"
#include "hostapi/ui/tool_table.h"

namespace {

using Korb::Testkit::events;
using Korb::Testkit::HostSession;

constexpr const wchar_t* kModule = L"NyDovrane.oxm";

// Answers the index of the first occurrence. A missing event is a non-fatal failure and yields
// log.size(), because ASSERT_ cannot be used in a function that returns a value; callers therefore
// carry on with an index past the end and must not use it to read the log.
size_t position(const std::vector<std::wstring>& log, const std::wstring& event) {
  const auto it = std::find(log.begin(), log.end(), event);
  EXPECT_NE(it, log.end()) << "missing event " << std::string(event.begin(), event.end());
  return static_cast<size_t>(it - log.begin());
}

// Each event is found, and after the one before it.
void expectInOrder(const std::vector<std::wstring>& log, const std::vector<std::wstring>& expected) {
  // Other events may lie between the expected ones: for A, B the log A, X, B gives the positions 0
  // and 2 and passes. Since position() finds first occurrences, an event listed twice would get
  // the same index twice and fail the strict comparison.
  size_t previous = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const size_t at = position(log, expected[i]);
    if (i > 0) {
      EXPECT_GT(at, previous) << "out of order: " << std::string(expected[i].begin(), expected[i].end());
    }
    // After a missing event this is log.size(), so the next event that is found is reported as out
    // of order too. The first failure in the output is the one to look at.
    previous = at;
  }
}

size_t moduleCommandCount() {
  return nyedRegCmds()->commandsOfGroup(L"KORB_Dovrane").size();
}

// The palette tools stay in the host's tool table: the module never takes them back.
bool nothingOfTheModuleRegisteredBesidesTools() {
  // One leftover of any kind makes this false. The two class names are samples, one from the
  // swatch classes and one from the gizmo classes, so the deletion of the others is checked by the
  // event order in UnloadUndoesInOrder.
  return moduleCommandCount() == 0 && NyGzService::getService()->registeredCount() == 0 &&
         nyrxFindClass(L"CNyDbMtlSwatchGeometry") == nullptr && nyrxFindClass(L"NyGzBox") == nullptr &&
         nyedEditor()->reactors().empty() && NyApHostDialogIESFileNav().host() == nullptr;
}

// The stricter form fits loads that fail before the tools are added. After a load that succeeded
// it would be false, because the tools outlive the unload.
bool nothingOfTheModuleRegistered() {
  return nothingOfTheModuleRegisteredBesidesTools() && CRyUiToolTable::GetToolTable()->tools().empty();
}

TEST(ModuleLifecycle, LoadRegistersInOrder) {
  HostSession host;
  ASSERT_TRUE(host.loadModule(kModule));
  const auto log = events();
  // The motion path data manager follows the documents from the module's static initialisation on,
  // before the entry point adds the two reactors of its own.
  expectInOrder(log, {L"loadModule:NyDovrane.oxm", L"docManager.addReactor", L"message1:NyDovrane.oxm",
                      L"hostDialog.setHost:IESFileNav", L"loadModule:nydovrane.crx", L"editor.addReactor",
                      L"registerService:Dovrane_Service", L"loadModule:NySceneOE.dbx", L"longTransaction.addReactor",
                      L"addCommand:KORB_Dovrane:MATERIALS", L"addCommand:KORB_Dovrane:CONVERTOLDLIGHTS",
                      L"paletteReactor.init", L"lightService.addReactor", L"comModule.init",
                      L"newClass:NyGzMaterialMapper", L"newClass:NyGzPlanar", L"newClass:NyGzBox",
                      L"newClass:NyGzSpherical", L"newClass:NyGzCylindrical",
                      L"gizmo.register:Torvelin.Plandor.Gizmo.MaterialMapper.Planar",
                      L"gizmo.register:Torvelin.Plandor.Gizmo.MaterialMapper.Box",
                      L"gizmo.register:Torvelin.Plandor.Gizmo.MaterialMapper.Spherical",
                      L"gizmo.register:Torvelin.Plandor.Gizmo.MaterialMapper.Cylindrical",
                      L"addTool:{0939E07C-FCEF-4C0D-8349-662031189B8A}",
                      L"addTool:{D70EA7D2-0DF6-40EC-B401-65BE6A545F02}",
                      L"addIcon:{D70EA7D2-0DF6-40EC-B401-65BE6A545F02}", L"newClass:CNyDbMtlSwatchGeometry",
                      L"newClass:NyDbMtlSwatchGeometryCustomizationPE", L"buildClassHierarchy",
                      L"addX:CNyDbMtlSwatchGeometry"});
  // The companion is loaded twice; the second time the host finds it loaded.
  EXPECT_EQ(std::count(log.begin(), log.end(), L"loadModule:nydovrane.crx"), 1);
  // The ordered list sees just the first of these, the one from static initialisation. The two
  // that the entry point adds are covered by the count alone: 1 + 2 = 3.
  EXPECT_EQ(std::count(log.begin(), log.end(), L"docManager.addReactor"), 3);
  // The ordered list names two of the commands, MATERIALS and CONVERTOLDLIGHTS; the total catches
  // one that is lost among the rest.
  EXPECT_EQ(moduleCommandCount(), 34u);
  EXPECT_TRUE(nyrxDynamicLinker()->isModuleLoaded(L"NySceneOE.dbx"));
  EXPECT_TRUE(nyrxDynamicLinker()->isModuleLoaded(L"nydovrane.crx"));
}

TEST(ModuleLifecycle, RegisteredObjectsCarryTheirDefinitions) {
  HostSession host;
  ASSERT_TRUE(host.loadModule(kModule));
  NyRxClass* swatch = nyrxFindClass(L"CNyDbMtlSwatchGeometry");
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->dwgVersion(), 33);
  EXPECT_EQ(swatch->maintenanceVersion(), 301);
  EXPECT_EQ(swatch->proxyFlags(), 0);
  EXPECT_STREQ(swatch->dxfName(), L"CNYDBMTLSWATCHGEOMETRY");
  // The characters _T( and the inner quotes belong to the expected name itself, so tidying this
  // literal would make the comparison fail.
  EXPECT_STREQ(swatch->appName(), L"_T( \"NyMaterialManager\")");
  EXPECT_STREQ(swatch->parentName().c_str(), L"NyDbEntity");
  NyRxClass* pe = nyrxFindClass(L"NyDbMtlSwatchGeometryCustomizationPE");
  ASSERT_NE(pe, nullptr);
  EXPECT_EQ(pe->proxyFlags(), 27);
  EXPECT_STREQ(pe->dxfName(), L"");
  // The extension is looked up by the descriptor of the protocol class, not by the name of the
  // customization class found above.
  EXPECT_NE(swatch->getX(NyDbPropertyFilterCustomizationPE::desc()), nullptr);

  const auto& tools = CRyUiToolTable::GetToolTable()->tools();
  // Fatal, because the lines below index the list up to 4.
  ASSERT_EQ(tools.size(), 5u);
  EXPECT_EQ(tools[0].name, L"LIGHTLIST");
  EXPECT_EQ(tools[3].name, L"MATBROWSEROPEN");
  EXPECT_EQ(tools[4].name, L"");
  // The icon takes an entry of its own in the same list, linked to its tool by iconOf. That is why
  // the size is one more than the number of tools.
  EXPECT_EQ(tools[4].iconOf, L"MATEDITOROPEN");
  for (const auto& tool : tools) {
    EXPECT_EQ(tool.moduleName, L"NyDovrane.oxm");
  }
  // Planar, box, spherical and cylindrical make four. NyGzMaterialMapper is registered as a class
  // as well, but the load order lists no gizmo for it.
  EXPECT_EQ(NyGzService::getService()->registeredCount(), 4u);
  EXPECT_NE(nyrxServiceDictionary()->at(L"Dovrane_Service"), nullptr);
  EXPECT_NE(NyApHostDialogIESFileNav().host(), nullptr);
}

TEST(ModuleLifecycle, UnloadUndoesInOrder) {
  HostSession host;
  ASSERT_TRUE(host.loadModule(kModule));
  // The load has filled the log already. Clearing it makes the positions and the count below speak
  // of the unload alone.
  Korb::Testkit::clearEvents();
  ASSERT_TRUE(host.unloadModule(kModule));
  const auto log = events();
  // What depends on something goes before it: the extension before its class, the gizmos before
  // the gizmo classes, and the companion module just before the module itself. The gizmo classes
  // go in reverse order of creation, so NyGzMaterialMapper, made first, is deleted last, while the
  // gizmos are unregistered in the order they were registered.
  expectInOrder(log, {L"message2:NyDovrane.oxm", L"hostDialog.setHost:IESFileNav:null", L"editor.removeReactor",
                      L"docManager.removeReactor", L"delX:CNyDbMtlSwatchGeometry",
                      L"deleteClass:CNyDbMtlSwatchGeometry", L"deleteClass:NyDbMtlSwatchGeometryCustomizationPE",
                      L"gizmo.unregister:Torvelin.Plandor.Gizmo.MaterialMapper.Planar",
                      L"gizmo.unregister:Torvelin.Plandor.Gizmo.MaterialMapper.Box",
                      L"gizmo.unregister:Torvelin.Plandor.Gizmo.MaterialMapper.Spherical",
                      L"gizmo.unregister:Torvelin.Plandor.Gizmo.MaterialMapper.Cylindrical",
                      L"deleteClass:NyGzCylindrical", L"deleteClass:NyGzSpherical", L"deleteClass:NyGzBox",
                      L"deleteClass:NyGzPlanar", L"deleteClass:NyGzMaterialMapper",
                      L"longTransaction.removeReactor", L"lightService.removeReactor",
                      L"unloadModule:NySceneOE.dbx", L"removeGroup:KORB_Dovrane",
                      L"removeService:Dovrane_Service", L"comModule.term", L"unloadModule:nydovrane.crx",
                      L"unloadModule:NyDovrane.oxm"});
  EXPECT_EQ(std::count(log.begin(), log.end(), L"comModule.term"), 1);
  EXPECT_TRUE(nothingOfTheModuleRegisteredBesidesTools());
  EXPECT_EQ(nyrxServiceDictionary()->at(L"Dovrane_Service"), nullptr);
  // The companion was asked for twice during the load, and still nothing of it may remain loaded.
  EXPECT_TRUE(nyrxDynamicLinker()->loadedModules().empty());
}

TEST(ModuleLifecycle, ReloadRegistersEverythingAgain) {
  HostSession host;
  // The second round starts with what the first unload left behind. A reactor that was not removed
  // would show as 2 instead of 1, and tools added a second time would raise the 5 at the end of
  // the round.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(host.loadModule(kModule)) << "round " << round;
    EXPECT_EQ(moduleCommandCount(), 34u);
    EXPECT_EQ(NyGzService::getService()->registeredCount(), 4u);
    EXPECT_EQ(nyedEditor()->reactors().size(), 1u);
    EXPECT_NE(nyrxFindClass(L"CNyDbMtlSwatchGeometry"), nullptr);
    ASSERT_TRUE(host.unloadModule(kModule));
    EXPECT_TRUE(nothingOfTheModuleRegisteredBesidesTools());
    EXPECT_EQ(CRyUiToolTable::GetToolTable()->tools().size(), 5u);
  }
}

TEST(ModuleLifecycle, MissingObjectEnablerFailsTheLoadAndRegistersNothing) {
  HostSession host;
  // Has to be set before the load. The object enabler is loaded after the editor reactor and the
  // service are registered but before the first command, so the load breaks off halfway with
  // something to undo.
  Korb::Testkit::failOperation(L"loadModule:NySceneOE.dbx");
  EXPECT_FALSE(host.loadModule(kModule));
  const auto log = events();
  // The host sends the unload message to a module whose load failed, and the module cleans up.
  expectInOrder(log, {L"message1:NyDovrane.oxm", L"registerService:Dovrane_Service", L"message2:NyDovrane.oxm",
                      L"editor.removeReactor", L"removeService:Dovrane_Service", L"unloadModule:nydovrane.crx"});
  // The COM module is initialised later in the load than the point of failure, so the clean-up
  // must not terminate it.
  EXPECT_EQ(std::count(log.begin(), log.end(), L"comModule.term"), 0);
  // The tools come later in the load as well, so here even the tool table has to be empty.
  EXPECT_TRUE(nothingOfTheModuleRegistered());
  EXPECT_EQ(nyrxServiceDictionary()->at(L"Dovrane_Service"), nullptr);
  EXPECT_FALSE(nyrxDynamicLinker()->isModuleLoaded(kModule));
}

TEST(ModuleLifecycle, ForeignServiceOfTheSameNameFailsTheLoadAndStays) {
  HostSession host;
  // Put in before the load, so that the module finds the name taken when it wants to register its
  // own service.
  auto* foreign = new NyRxService();
  nyrxServiceDictionary()->atPut(L"Dovrane_Service", foreign);
  EXPECT_FALSE(host.loadModule(kModule));
  // The clean-up after the failed load may remove a service only if the module registered it; here
  // the entry must still be the same object.
  EXPECT_EQ(nyrxServiceDictionary()->at(L"Dovrane_Service"), foreign);
  EXPECT_TRUE(nothingOfTheModuleRegistered());
  // The test made this service and has to delete it; remove() takes it out of the dictionary
  // first, so that no entry is left pointing to a deleted object.
  delete nyrxServiceDictionary()->remove(L"Dovrane_Service");
}

TEST(ModuleLifecycle, RefusedCommandIsMissingAndTheOthersAreAdded) {
  HostSession host;
  Korb::Testkit::failOperation(L"addCommand:RENDERCROP");
  ASSERT_TRUE(host.loadModule(kModule));
  // One refusal neither fails the load nor stops the registration: 34 - 1 = 33.
  EXPECT_EQ(moduleCommandCount(), 33u);
  EXPECT_EQ(nyedRegCmds()->lookupCmd(L"RENDERCROP"), nullptr);
  EXPECT_NE(nyedRegCmds()->lookupCmd(L"RPREF"), nullptr);
}

TEST(ModuleLifecycle, DrawingLoadedDefinesTheLegacyLightFunction) {
  HostSession host;
  ASSERT_TRUE(host.loadModule(kModule));
  // The module hears of the drawing that was open when it loaded, and of each one opened later.
  const auto* function = Korb::Testkit::lispFunction(L"auto_ConvertOldLights");
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function->functionCode, 201);
  EXPECT_NE(function->handler, nullptr);
  // Forgets the definition made at load, so that the one found below can come only from the new
  // document.
  Korb::Testkit::clearLispFunctions();
  nyDocManagerPtr()->newDocument();
  EXPECT_NE(Korb::Testkit::lispFunction(L"auto_ConvertOldLights"), nullptr);
  int result = 0;
  EXPECT_TRUE(Korb::Testkit::invokeLisp(L"auto_ConvertOldLights", result));
  EXPECT_EQ(Korb::Testkit::lastLispReturn(), 5019);  // nil
}

TEST(ModuleLifecycle, KorbCommandsListTheGroupUntilUnloaded) {
  HostSession host;
  ASSERT_TRUE(host.loadModule(kModule));
  const std::wstring listed = host.run(L"COMMANDS");
  // The number in the listing has to follow the module's command count, like the 34 in the tests
  // above.
  EXPECT_NE(listed.find(L"Group KORB_Dovrane (34 commands)"), std::wstring::npos);
  EXPECT_NE(listed.find(L"-RENDEROUTPUTSIZE"), std::wstring::npos);
  ASSERT_TRUE(host.unloadModule(kModule));
  // Looks for the bare group name, so a group that is still listed with no commands would fail
  // too.
  EXPECT_EQ(host.run(L"COMMANDS").find(L"KORB_Dovrane"), std::wstring::npos);
}

}  // namespace
