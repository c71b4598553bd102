// The migration of palettes holding 250, 1,000 and 4,000 legacy material tools in one run (twenty
// tools a palette, made from the legacy material set): each tool's material imported, made an asset
// of the new library (stored), exported back into the tool. Goal: linear growth, the time per tool at
// 4,000 within 1.5x of that at 250; the counter "per_tool" is the time a tool in seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/dovrane.h"
#include "exchange/legacy_material_migration.h"
#include "exchange/material_tool_xml.h"
#include "exchange/migration_run_state.h"
#include "exchange/tessara_setting.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/host_session.h"
#include "host/tools/legacy_material_set.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/tc/tool_catalog.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"

namespace {

constexpr int kToolsPerPalette = 20;

// The legacy XML of each material of the set, as tools of the legacy kind carry it (no asset data).
std::vector<std::wstring> legacyXmlOfTheSet(NyDbDatabase& drawing) {
  setenv("DISABLETESSARA", "y", 1);
  resetTessaraEnabled();
  std::vector<std::wstring> texts;
  NyDbObjectPointer<NyDbDictionary> dictionary(drawing.materialDictionaryId(), NyDb::kForWrite);
  for (const auto& recipe : Korb::Examples::legacyMaterialSet()) {
    auto* material = new NyDbMaterial();
    material->setName(recipe.name);
    Korb::Examples::fillLegacyMaterial(*material, recipe);
    NyDbObjectId id;
    dictionary->setAt(recipe.name, material, id);
    CComBSTR text;
    if (exportMaterialXml(material, &text) == 1) texts.push_back(text.str());
    material->close();
  }
  unsetenv("DISABLETESSARA");
  resetTessaraEnabled();
  return texts;
}

class Migration {
 public:
  Migration() {
    setDovraneApp(&app_);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error);
    ensureMaterialUiInitialized();
    xml_ = legacyXmlOfTheSet(*session_.document()->database());
  }
  ~Migration() {
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
    setDovraneApp(nullptr);
    resetMigrationRunState();
  }

  // The palettes, made anew with `count` legacy tools.
  void makePalettes(int count) {
    NyTcGetManager()->clear();
    NyTcPalette* palette = nullptr;
    for (int i = 0; i < count; ++i) {
      if (i % kToolsPerPalette == 0) palette = NyTcGetManager()->AddPalette(L"Palette " + std::to_wstring(i));
      auto* tool = new NyTcTool();
      tool->SetStockToolID(kNyTcMaterialStockToolId);
      palette->AddChild(tool);
      CComPtr<IXMLDOMDocument> data;
      tool->GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data));
      VARIANT_BOOL loaded = VARIANT_FALSE;
      data->loadXML(CComBSTR(xml_[std::size_t(i) % xml_.size()]), &loaded);
    }
  }

 private:
  Korb::Testkit::HostSession session_;
  Dovrane app_;
  std::vector<std::wstring> xml_;
};

void BM_MigrateLegacyTools(benchmark::State& state) {
  const int count = int(state.range(0));
  Migration migration;
  int converted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    migration.makePalettes(count);
    state.ResumeTiming();
    migrateToolPaletteMaterials(nullptr);
    converted = migrationRunState().convertedCount;
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["converted"] = converted;
  state.counters["per_tool"] = benchmark::Counter(
      double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MigrateLegacyTools)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
