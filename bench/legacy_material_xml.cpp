// The legacy material XML of 1,000 materials of the legacy material set: the export against
// libxml2 serialising the same documents, and the import against libxml2 parsing them, in one run.
// Goal: the exchange's own work beyond the serialising (export) or the parse (import) at most 2x it,
// that is at most 3 times the libxml2 figure.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/material_tool_xml.h"
#include "host/testkit/host_session.h"
#include "host/tools/legacy_material_set.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/win/text.h"

namespace {

// Times four loops over one shared Workload: export and import through the exchange, and the same
// documents serialised and parsed by libxml2. The workload is built by whichever benchmark asks
// first, before its timed loop. Each exported text is parsed twice there, into a DOM document for
// the import and into a libxml2 tree for the serialising. Imports write into separate target
// materials, so the exported ones stay as they were.
constexpr int kMaterials = 1000;

// libxml2 trees must be released with xmlFreeDoc, not delete.
struct DocFree {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};

// The drawing with its materials, their XML, the DOM nodes the import reads and libxml2's trees.
struct Workload {
  // Declared first and so destroyed last, after the DOM pointers and trees below.
  Korb::Testkit::HostSession session;
  std::vector<NyDbObjectId> materials;
  std::vector<std::string> texts;
  // Holds a reference to each document whose root element is in materialNodes.
  std::vector<CComPtr<IXMLDOMDocument>> tools;
  std::vector<CComPtr<IXMLDOMNode>> materialNodes;
  std::vector<std::unique_ptr<xmlDoc, DocFree>> trees;
  // Runs parallel to materialNodes: the node at index i is imported into the target at index i.
  std::vector<NyDbObjectId> targets;

  Workload() {
    NyDbDatabase& drawing = *session.document()->database();
    const auto& set = Korb::Examples::legacyMaterialSet();
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing.materialDictionaryId(), NyDb::kForWrite);
    for (int i = 0; i < kMaterials; ++i) {
      // The set is reused in turn when it has fewer than 1,000 recipes; the number added to the
      // name keeps the dictionary keys distinct.
      const auto& recipe = set[static_cast<std::size_t>(i) % set.size()];
      const std::wstring name = std::wstring(recipe.name) + L" " + std::to_wstring(i);
      // Makes two materials a round, 2,000 in all. The empty prefix marks one to export, the other
      // becomes an import target.
      for (const wchar_t* prefix : {L"", L"Imported "}) {
        auto* material = new NyDbMaterial();
        material->setName((prefix + name).c_str());
        Korb::Examples::fillLegacyMaterial(*material, recipe);
        NyDbObjectId id;
        dictionary->setAt((prefix + name).c_str(), material, id);
        material->close();
        (*prefix ? targets : materials).push_back(id);
      }
    }
    // Closed here rather than at the end of the constructor, so the exports below don't run with
    // the dictionary open for writing.
    dictionary.close();
    for (const NyDbObjectId& id : materials) {
      CComBSTR text;
      exportMaterialXmlById(id, &text);
      texts.push_back(Korb::toUtf8(text.str()));
      CComPtr<IXMLDOMDocument> tool;
      tool.CoCreateInstance(CLSID_DOMDocument60);
      VARIANT_BOOL ok = VARIANT_FALSE;
      tool->loadXML(text, &ok);
      CComPtr<IXMLDOMElement> root;
      tool->get_documentElement(&root);
      // The node pointer takes its own reference, so the root outlives the local variable.
      materialNodes.emplace_back(root.get());
      tools.push_back(tool);
      // Parses the stored UTF-8 text; the flag forbids fetching anything over the network.
      trees.emplace_back(xmlReadMemory(texts.back().data(), static_cast<int>(texts.back().size()), nullptr,
                                       "UTF-8", XML_PARSE_NONET));
    }
  }
};

// The static keeps one workload for all benchmarks, even when the library calls a function
// repeatedly to settle its iteration count.
Workload& workload() {
  static Workload made;
  return made;
}

void exportMaterials(benchmark::State& state) {
  Workload& w = workload();
  for (auto _ : state) {
    for (const NyDbObjectId& id : w.materials) {
      // A new string each time, so its release is timed too, as xmlFree is in libxml2Serialise.
      CComBSTR text;
      benchmark::DoNotOptimize(exportMaterialXmlById(id, &text));
    }
  }
  state.SetItemsProcessed(state.iterations() * kMaterials);
}

void libxml2Serialise(benchmark::State& state) {
  Workload& w = workload();
  for (auto _ : state) {
    for (const auto& tree : w.trees) {
      xmlChar* memory = nullptr;
      int size = 0;
      // Allocates the output buffer, which the caller must give back with xmlFree.
      xmlDocDumpMemoryEnc(tree.get(), &memory, &size, "UTF-8");
      benchmark::DoNotOptimize(memory);
      xmlFree(memory);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMaterials);
}

// The nodes were parsed in the Workload, so no text is parsed in this loop. Later iterations
// import into targets that already hold the same material.
void importMaterials(benchmark::State& state) {
  Workload& w = workload();
  for (auto _ : state) {
    for (std::size_t i = 0; i < w.materialNodes.size(); ++i) {
      benchmark::DoNotOptimize(importMaterialXml(w.materialNodes[i], w.targets[i]));
    }
  }
  state.SetItemsProcessed(state.iterations() * kMaterials);
}

// Parses the texts anew instead of using the stored trees, and includes freeing each document in
// the time.
void libxml2Parse(benchmark::State& state) {
  Workload& w = workload();
  for (auto _ : state) {
    for (const std::string& text : w.texts) {
      xmlDocPtr doc =
          xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", XML_PARSE_NONET);
      benchmark::DoNotOptimize(doc);
      xmlFreeDoc(doc);
    }
  }
  // One iteration covers all 1,000 texts, so the reported rate is materials per second, as in the
  // other three.
  state.SetItemsProcessed(state.iterations() * kMaterials);
}

}  // namespace

BENCHMARK(exportMaterials)->Unit(benchmark::kMillisecond);
BENCHMARK(libxml2Serialise)->Unit(benchmark::kMillisecond);
BENCHMARK(importMaterials)->Unit(benchmark::kMillisecond);
BENCHMARK(libxml2Parse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
