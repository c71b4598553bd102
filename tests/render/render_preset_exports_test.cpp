// The exported preset interface, reached as the host's other modules reach it: by name in the
// loaded NyDovrane.oxm.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/win/text.h"
#include "tests/render/render_preset_test_support.h"

namespace {

using Korb::Testkit::HostSession;
using PresetTesting::customPreset;
using PresetTesting::kPredefinedNames;

// Loads the module into a host session, looks its functions up by name and calls them through
// typed pointers, the way another module would. A test creates the session first, then calls
// loadExports, and may use the pointers as long as the module stays loaded. The calls return 0 for
// success or a status number, which expectStatuses compares row by row. The tests go from null
// arguments and a session with no document, through adding, renaming, activating and removing
// presets, to a drawing that is saved and opened again.
constexpr const wchar_t* kModule = L"NyDovrane.oxm";

// The exports of the loaded module, typed as the interface declares them.
struct PresetExports {
  // Returns the context as an untyped pointer, or null when no document is open. The lookup casts
  // a bare address to these types, so nothing checks them: a signature here that differs from the
  // exported function would break the call itself.
  void* (*initSysvarReactors)();
  void (*getPredefinedPresetNames)(NyStringArray*);
  int (*getCustomPresetNames)(NyStringArray*);
  void (*getRenderPresetObjectId)(const wchar_t*, NyDbObjectId*);
  int (*getRenderPresetObjectIds)(NyDbObjectIdArray*);
  int (*getRenderPresetsDictionary)(NyDbObjectId*);
  int (*getRenderGlobal)(NyDbRenderGlobal*);
  int (*setRenderGlobal)(const NyDbRenderGlobal*);
  // The flag decides whether a check comes first. With no document open, false gives 3 and true
  // gives 330.
  int (*getPredefinedSettings)(const wchar_t*, NyDbGlarionRenderSettings*, bool);
  int (*getCustomSettings)(const wchar_t*, NyDbGlarionRenderSettings*);
  int (*getActivePreset)(NyDbGlarionRenderSettings*);
  int (*setActivePreset)(const wchar_t*);
  int (*addCustomSettings)(const NyDbGlarionRenderSettings*);
  int (*removeCustomSettings)(const wchar_t*);
  // Takes the old settings first and the new ones second; the preset may change its name on the
  // way.
  int (*updateCustomSettings)(const NyDbGlarionRenderSettings*, const NyDbGlarionRenderSettings*);
};

template <typename F>
void find(F& function, const wchar_t* name) {
  // The target type comes from the field that is passed in, so a single helper serves all
  // signatures.
  function = reinterpret_cast<F>(nyrxDynamicLinker()->getModuleSymbol(kModule, name));
  // A failed assert leaves just this helper, which has to return void for it. loadExports then
  // goes on, so one run names all the exports that were not found.
  ASSERT_NE(function, nullptr) << Korb::toUtf8(name);
}

PresetExports loadExports(HostSession& host) {
  EXPECT_TRUE(host.loadModule(kModule));
  // Sets all pointers to null.
  PresetExports e{};
  find(e.initSysvarReactors, L"initSysvarReactors");
  find(e.getPredefinedPresetNames, L"getPredefinedPresetNames");
  find(e.getCustomPresetNames, L"getCustomPresetNames");
  find(e.getRenderPresetObjectId, L"getRenderPresetObjectId");
  find(e.getRenderPresetObjectIds, L"getRenderPresetObjectIds");
  find(e.getRenderPresetsDictionary, L"getRenderPresetsDictionary");
  find(e.getRenderGlobal, L"getRenderGlobal");
  find(e.setRenderGlobal, L"setRenderGlobal");
  find(e.getPredefinedSettings, L"getPredefinedSettings");
  find(e.getCustomSettings, L"getCustomSettings");
  find(e.getActivePreset, L"getActivePreset");
  find(e.setActivePreset, L"setActivePreset");
  find(e.addCustomSettings, L"addCustomSettings");
  find(e.removeCustomSettings, L"removeCustomSettings");
  find(e.updateCustomSettings, L"updateCustomSettings");
  return e;
}

// One row: a label for the message, the status the call returned and the status expected. The call
// has already run by the time the row exists.
struct StatusCase {
  const char* call;
  int status;
  int expected;
};

// The elements of a braced list are evaluated from left to right, so the calls run in the order
// written, all of them before the first comparison. Rows may therefore build on earlier ones, such
// as adding a preset and then adding it again. A wrong status does not stop the other rows.
void expectStatuses(std::initializer_list<StatusCase> cases) {
  for (const StatusCase& c : cases) {
    EXPECT_EQ(c.status, c.expected) << c.call;
  }
}

TEST(RenderPresetExports, NullArgumentsAreRefusedWithoutHarm) {
  HostSession host;
  const PresetExports e = loadExports(host);
  NyDbGlarionRenderSettings settings;
  // These two return nothing, so the test can only show that a null target does no harm.
  e.getPredefinedPresetNames(nullptr);
  e.getRenderPresetObjectId(L"Low", nullptr);
  NyDbObjectId id;
  e.getRenderPresetObjectId(nullptr, &id);  // no name: the active settings
  EXPECT_FALSE(id.isNull());
  // With a document open, a null pointer in any of these places is answered with 3.
  expectStatuses({
      {"getCustomPresetNames", e.getCustomPresetNames(nullptr), 3},
      {"getRenderPresetObjectIds", e.getRenderPresetObjectIds(nullptr), 3},
      {"getRenderPresetsDictionary", e.getRenderPresetsDictionary(nullptr), 3},
      {"getRenderGlobal", e.getRenderGlobal(nullptr), 3},
      {"setRenderGlobal", e.setRenderGlobal(nullptr), 3},
      {"getPredefinedSettings name", e.getPredefinedSettings(nullptr, &settings, false), 3},
      {"getPredefinedSettings settings", e.getPredefinedSettings(L"Low", nullptr, true), 3},
      {"getCustomSettings name", e.getCustomSettings(nullptr, &settings), 3},
      {"getCustomSettings settings", e.getCustomSettings(L"Low", nullptr), 3},
      {"getActivePreset", e.getActivePreset(nullptr), 3},
      {"setActivePreset", e.setActivePreset(nullptr), 3},
      {"addCustomSettings", e.addCustomSettings(nullptr), 3},
      {"removeCustomSettings", e.removeCustomSettings(nullptr), 3},
      {"updateCustomSettings old", e.updateCustomSettings(nullptr, &settings), 3},
      {"updateCustomSettings new", e.updateCustomSettings(&settings, nullptr), 3},
  });
}

TEST(RenderPresetExports, WithoutADocumentThereIsNoContext) {
  // Starts the session with no document.
  HostSession host(false);
  const PresetExports e = loadExports(host);
  EXPECT_EQ(e.initSysvarReactors(), nullptr);
  // Filled beforehand, so that the check can tell an array left alone from one that was emptied.
  NyStringArray names{L"untouched"};
  e.getPredefinedPresetNames(&names);
  EXPECT_EQ(names, NyStringArray{L"untouched"});
  // Starts as a valid-looking id, because the call is expected to set it to null and not leave it
  // as it was.
  NyDbObjectId id = NyDbObjectId::fromParts(1, 1);
  e.getRenderPresetObjectId(L"", &id);
  EXPECT_TRUE(id.isNull());
  NyDbGlarionRenderSettings settings;
  NyDbRenderGlobal global;
  NyDbObjectIdArray ids;
  // Where a null argument is passed, the answer is 330 and not 3, so the missing document is
  // noticed before the argument. The one 3 in this list is the checked lookup of predefined
  // settings.
  expectStatuses({
      {"getCustomPresetNames", e.getCustomPresetNames(&names), 330},
      {"getCustomPresetNames null", e.getCustomPresetNames(nullptr), 330},
      {"getRenderPresetObjectIds", e.getRenderPresetObjectIds(&ids), 330},
      {"getRenderPresetsDictionary", e.getRenderPresetsDictionary(&id), 330},
      {"getRenderGlobal", e.getRenderGlobal(&global), 330},
      {"setRenderGlobal", e.setRenderGlobal(&global), 330},
      {"setRenderGlobal null", e.setRenderGlobal(nullptr), 330},
      {"getPredefinedSettings checked", e.getPredefinedSettings(L"Low", &settings, false), 3},
      {"getPredefinedSettings unchecked", e.getPredefinedSettings(L"Low", &settings, true), 330},
      {"getCustomSettings", e.getCustomSettings(L"Low", &settings), 330},
      {"getActivePreset", e.getActivePreset(&settings), 330},
      {"setActivePreset", e.setActivePreset(L"Low"), 330},
      {"addCustomSettings", e.addCustomSettings(&settings), 330},
      {"removeCustomSettings", e.removeCustomSettings(L"Low"), 330},
      {"updateCustomSettings", e.updateCustomSettings(&settings, &settings), 330},
  });
}

TEST(RenderPresetExports, TheViewportReactorIsAddedOnce) {
  HostSession host;
  const PresetExports e = loadExports(host);
  // Cleared after the module was loaded, so that the count covers the two calls below and nothing
  // before them.
  Korb::Testkit::clearEvents();
  void* context = e.initSysvarReactors();
  ASSERT_NE(context, nullptr);
  // The second call returns the same context, and the log shows that it added no second reactor.
  EXPECT_EQ(e.initSysvarReactors(), context);
  const auto log = Korb::Testkit::events();
  EXPECT_EQ(std::count(log.begin(), log.end(), L"viewport.addReactor"), 1);
  ASSERT_TRUE(host.unloadModule(kModule));
  const auto after = Korb::Testkit::events();
  // The unload takes the reactor out again, once, to match the single add.
  EXPECT_EQ(std::count(after.begin(), after.end(), L"viewport.removeReactor"), 1);
}

TEST(RenderPresetExports, ThePresetsOfTheCurrentDrawing) {
  HostSession host;
  const PresetExports e = loadExports(host);
  NyStringArray names;
  e.getPredefinedPresetNames(&names);
  EXPECT_EQ(names, kPredefinedNames);

  NyDbObjectId dictionaryId;
  ASSERT_EQ(e.getRenderPresetsDictionary(&dictionaryId), 0);
  EXPECT_EQ(PresetTesting::presetKeys(host.document()->database()), kPredefinedNames);
  NyDbObjectId activeId;
  // An empty name stands for the active settings, whose id must be that of the object stored under
  // kActiveSettingsKey.
  e.getRenderPresetObjectId(L"", &activeId);
  EXPECT_EQ(activeId, PresetTesting::namedObject(host.document()->database(), kActiveSettingsKey));

  auto studio = customPreset(L"Studio", 8);
  // The rows build on each other. Names are compared without regard to case, so HIGH collides with
  // High, and studio activates Studio. A name already taken gives 23, an unknown one 22, and
  // removing a predefined preset 3.
  expectStatuses({
      {"add", e.addCustomSettings(studio.get()), 0},
      {"add again", e.addCustomSettings(studio.get()), 23},
      {"add predefined", e.addCustomSettings(customPreset(L"HIGH").get()), 23},
      {"remove predefined", e.removeCustomSettings(L"High"), 3},
      {"remove unknown", e.removeCustomSettings(L"Nowhere"), 22},
      {"activate unknown", e.setActivePreset(L"Nowhere"), 22},
      {"activate", e.setActivePreset(L"studio"), 0},
  });
  NyDbGlarionRenderSettings settings;
  ASSERT_EQ(e.getActivePreset(&settings), 0);
  // The active preset carries the name as it was stored, not as it was typed for the activation.
  EXPECT_EQ(settings.name(), L"Studio");
  EXPECT_EQ(settings.renderLevel(), 8);
  // Reading a predefined preset reuses the same settings object and does not change which preset
  // is active.
  ASSERT_EQ(e.getPredefinedSettings(L"Lunch Quality", &settings, false), 0);
  EXPECT_EQ(settings.renderTime(), 60);

  NyDbObjectId studioId;
  e.getRenderPresetObjectId(L"Studio", &studioId);
  // Replaces Studio, level 8, by Gallery, level 2. The preset keeps its object, so the id is the
  // same under the new name, and as it was the active one the active settings follow.
  ASSERT_EQ(e.updateCustomSettings(studio.get(), customPreset(L"Gallery", 2).get()), 0);
  NyDbObjectId galleryId;
  e.getRenderPresetObjectId(L"Gallery", &galleryId);
  EXPECT_EQ(galleryId, studioId);
  ASSERT_EQ(e.getCustomSettings(L"gallery", &settings), 0);
  EXPECT_EQ(settings.renderLevel(), 2);
  ASSERT_EQ(e.getActivePreset(&settings), 0);
  EXPECT_EQ(settings.name(), L"Gallery");
  ASSERT_EQ(e.addCustomSettings(customPreset(L"Atrium").get()), 0);
  NyStringArray custom;
  ASSERT_EQ(e.getCustomPresetNames(&custom), 0);
  // Gallery stands first because it kept the place of Studio, which was added before Atrium.
  EXPECT_EQ(custom, (NyStringArray{L"Gallery", L"Atrium"}));
  NyDbObjectIdArray ids;
  ASSERT_EQ(e.getRenderPresetObjectIds(&ids), 0);
  // Six predefined presets and two custom ones. The check of the size also guards the three
  // indexes below.
  ASSERT_EQ(ids.size(), 8u);
  // The ids come in another order than the names: the custom presets first, with Atrium ahead of
  // Gallery, then the predefined ones from Low on.
  EXPECT_EQ(PresetTesting::presetNames({ids[0], ids[1], ids[2]}),
            (std::vector<std::wstring>{L"Atrium", L"Gallery", L"Low"}));

  // Gallery is the active preset at this point. Removing it makes Medium active, so the drawing is
  // not left without one.
  ASSERT_EQ(e.removeCustomSettings(L"Gallery"), 0);
  ASSERT_EQ(e.getActivePreset(&settings), 0);
  EXPECT_EQ(settings.name(), L"Medium");

  NyDbRenderGlobal global;
  ASSERT_EQ(e.getRenderGlobal(&global), 0);
  EXPECT_EQ(global.width(), 640);
  global.setDimensions(320, 200);
  ASSERT_EQ(e.setRenderGlobal(&global), 0);
  // Read into a fresh object, so the sizes must come from what was stored and not from the object
  // that was changed.
  NyDbRenderGlobal read;
  ASSERT_EQ(e.getRenderGlobal(&read), 0);
  EXPECT_EQ(read.width(), 320);
  EXPECT_EQ(read.height(), 200);
}

// What a script does: a render-related call makes the context, RENDERLEVEL is set at the command
// line, the module is unloaded and the drawing saved; reopened, the drawing still has that level.
TEST(RenderPresetExports, ALevelSetAtTheCommandLineIsInTheSavedDrawing) {
  // Lives outside the block below, so the saved file is still there after the first session has
  // ended.
  Korb::Testkit::TempFolder folder;
  const std::wstring path = folder.hostPath("level7.json");
  {
    // The block ends this session before the second one starts, so nothing but the file can carry
    // the level over.
    HostSession host;
    const PresetExports e = loadExports(host);
    // The context has to exist before RENDERLEVEL is set, since this test relies on it to turn the
    // new level into a preset.
    ASSERT_NE(e.initSysvarReactors(), nullptr);
    // Answers for the SETVAR run on the next line: the variable's name, then its value.
    Korb::Testkit::type({L"RENDERLEVEL", L"7"});
    host.run(L"SETVAR");
    // Unloaded before the save, so the level must already be in the drawing and cannot depend on
    // the module still being there.
    ASSERT_TRUE(host.unloadModule(kModule));
    std::wstring error;
    ASSERT_TRUE(nyDocManagerPtr()->saveDocument(host.document(), path, error)) << Korb::toUtf8(error);
  }
  const auto json = nlohmann::ordered_json::parse(Korb::Testkit::readTextFile(folder / "level7.json"));
  std::vector<std::string> presetNames;
  // No level is -1, so this value at the end would mean that no custom record was found.
  int activeLevel = -1;
  for (const auto& record : json["objects"]) {
    if (record["class"] != "NyDbGlarionRenderSettings") continue;
    const auto& fields = record["fields"];
    const std::string name = fields["NyDbRenderSettings"]["name"];
    // The level belongs to a custom copy named after Medium, so both the name and the flag are
    // checked.
    if (name == "Medium (Custom)" && fields["NyDbRenderSettings"]["predefined"] == false) {
      activeLevel = fields["NyDbGlarionRenderSettings"]["renderLevel"];
    }
    if (fields["NyDbRenderSettings"]["predefined"] == true) presetNames.push_back(name);
  }
  EXPECT_EQ(activeLevel, 7);
  // The six predefined presets must be in the file in this order, and the custom one is not among
  // them.
  EXPECT_EQ(presetNames, (std::vector<std::string>{"Low", "Medium", "High", "Coffee-Break Quality",
                                                   "Lunch Quality", "Overnight Quality"}));

  // Starts with no document, so the drawing opened below is the one the calls work on. The exports
  // are looked up again, because the earlier pointers belonged to the module loaded in the first
  // session.
  HostSession host(false);
  const PresetExports e = loadExports(host);
  std::wstring error;
  ASSERT_NE(nyDocManagerPtr()->openDocument(path, error), nullptr) << Korb::toUtf8(error);
  NyDbGlarionRenderSettings active;
  ASSERT_EQ(e.getActivePreset(&active), 0);
  // The name shows that the custom copy, not Medium itself, is active again after the drawing was
  // opened.
  EXPECT_EQ(active.name(), L"Medium (Custom)");
  EXPECT_EQ(active.renderLevel(), 7);
  EXPECT_EQ(active.renderTarget(), 0);
  NyStringArray custom;
  ASSERT_EQ(e.getCustomPresetNames(&custom), 0);
  // The copy is the one custom preset in the reopened drawing: opening it added no second one.
  EXPECT_EQ(custom, NyStringArray{L"Medium (Custom)"});
}

}  // namespace
