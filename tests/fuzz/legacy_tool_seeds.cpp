// Writes the fuzz seeds of the tool target: a tool for each material of the legacy material set,
// exported as the exchange exports it into a tool's data.
//
//   korb-legacy-tool-seeds DIR
#include <filesystem>
#include <iostream>

#include "exchange/material_tool_xml.h"
#include "host/testkit/host_session.h"
#include "host/tools/legacy_material_set.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/win/text.h"

namespace {

// The number goes into the last twelve digits, so entryId(7) is
// {00000000-0000-0000-0000-000000000007}. Entry ids and the slots that refer to them both come
// from here, which is what makes the references match. The result has 38 characters, well inside
// the buffer.
std::wstring entryId(int n) {
  wchar_t text[64];
  swprintf(text, 64, L"{00000000-0000-0000-0000-%012d}", n);
  return text;
}

// A checker in entry n whose first slot names entry `next`.
std::wstring checkerEntry(int n, int next) {
  return L"<TextureEntry id=\"" + entryId(n) +
         L"\" name=\"e\"><CheckerTexture><Parameters/><SubTextures>"
         L"<SubTextureSlot kind=\"1\" slot=\"1\" textureId=\"" +
         entryId(next) + L"\"/></SubTextures></CheckerTexture></TextureEntry>";
}

// A gradient ramp in entry 1 whose node's slot names the ramp itself.
std::wstring rampCycleEntry() {
  return L"<TextureEntry id=\"" + entryId(1) +
         L"\" name=\"e\"><GradientRampTexture><Gradient type=\"1\"><Interpolation interpType=\"1\"><NodeSet>"
         L"<Nodes><GradientNode name=\"a\"><Position value=\"0.5\"/><InterpType "
         L"value=\"2.9\"/></GradientNode>"
         L"</Nodes></NodeSet></Interpolation><Noise><Amount value=\"0.5\"/></Noise></Gradient><SubTextures>"
         L"<SubTextureSlot kind=\"1\" slot=\"2\" textureId=\"" +
         entryId(1) + L"\"/></SubTextures></GradientRampTexture></TextureEntry>";
}

// Procedural textures that lead round in a circle, and a chain nested past the importer's bound.
std::wstring nestedSeed(const std::wstring& entries) {
  // The one channel map starts at entry 1, so the entries passed in must include that id for the
  // textures to be reached at all. The other entries are reached only through the slots of those
  // before them.
  return L"<Material><Units factor=\"1\" units=\"0\"/><ArchitecturalMaterial name=\"Nested\"><MapSet>"
         L"<Textures><Items>" +
         entries + L"</Items></Textures><Maps><ChannelMap textureId=\"" + entryId(1) +
         L"\" channel=\"1\" label=\"Diffuse Color\" amount=\"100\" enabled=\"1\"/></Maps></MapSet>"
         L"</ArchitecturalMaterial></Material>";
}

// Builds an empty tool around the name, lets writeToolXml put the material into its Data node, and
// saves the document. The name goes into the markup as it is, so it must hold no characters that
// XML reserves.
bool writeSeed(const std::filesystem::path& file, const std::wstring& name, BSTR materialXml) {
  CComPtr<IXMLDOMDocument> tool;
  tool.CoCreateInstance(CLSID_DOMDocument60);
  VARIANT_BOOL ok = VARIANT_FALSE;
  tool->loadXML(CComBSTR(L"<Tool><Properties><ItemName>" + name + L"</ItemName></Properties><Data/></Tool>"),
                &ok);
  CComPtr<IXMLDOMNode> data;
  tool->selectSingleNode(CComBSTR(L"/Tool/Data"), &data);
  // The result of loadXML is not looked at itself: a document that did not load has no Data node,
  // and the null test catches that before the node is used.
  if (!data || writeToolXml(data.get(), materialXml) != 1) return false;
  return SUCCEEDED(tool->save(CComVariant(Korb::fromUtf8(file.string()))));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korb-legacy-tool-seeds DIR\n";
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // The session has to outlive the loop, since the drawing's database that receives the materials
  // is reached through its document.
  Korb::Testkit::HostSession session;
  NyDbDatabase* drawing = session.document()->database();
  int index = 0;
  for (const auto& recipe : Korb::Examples::legacyMaterialSet()) {
    auto* material = new NyDbMaterial();
    material->setName(recipe.name);
    Korb::Examples::fillLegacyMaterial(*material, recipe);
    NyDbObjectId id;
    {
      // Adding the material to the dictionary fills in id, which the export below needs. The inner
      // block ends the write access to the dictionary before the material is closed and exported.
      NyDbObjectPointer<NyDbDictionary> dictionary(drawing->materialDictionaryId(), NyDb::kForWrite);
      dictionary->setAt(recipe.name, material, id);
    }
    material->close();
    CComBSTR text;
    CComPtr<IXMLDOMDocument> tool;
    tool.CoCreateInstance(CLSID_DOMDocument60);
    VARIANT_BOOL ok = VARIANT_FALSE;
    tool->loadXML(CComBSTR(L"<Tool><Properties><ItemName>" + std::wstring(recipe.name) +
                           L"</ItemName></Properties><Data/></Tool>"),
                  &ok);
    CComPtr<IXMLDOMNode> data;
    tool->selectSingleNode(CComBSTR(L"/Tool/Data"), &data);
    // The order of the tests matters: text is detached only once the export has succeeded and the
    // Data node is known to exist. On either earlier failure the wrapper still owns the string and
    // frees it.
    if (exportMaterialXmlById(id, &text) != 1 || !data || writeToolXml(data.get(), text.Detach()) != 1) {
      std::cerr << "korb-legacy-tool-seeds: " << Korb::toUtf8(recipe.name) << " did not export\n";
      return 1;
    }
    // Files are numbered in the order of the set, set-0.xml, set-1.xml and so on, so reordering
    // the recipes changes which material a file name stands for.
    const auto file = folder / ("set-" + std::to_string(index++) + ".xml");
    if (FAILED(tool->save(CComVariant(Korb::fromUtf8(file.string()))))) {
      std::cerr << "korb-legacy-tool-seeds: cannot write " << file << "\n";
      return 1;
    }
  }
  std::wstring chain;
  // Twelve checkers, each leading to the next: 1 to 2, 2 to 3, up to 12, whose slot names entry
  // 13. No such entry is written, so the chain ends in a reference that finds nothing.
  for (int n = 1; n <= 12; ++n) chain += checkerEntry(n, n + 1);
  // The cycles come in two lengths: cycle.xml goes from 1 to 2 and back to 1, while ramp-cycle.xml
  // returns to entry 1 in a single step.
  const std::pair<const char*, std::wstring> nested[] = {
      {"cycle.xml", nestedSeed(checkerEntry(1, 2) + checkerEntry(2, 1))},
      {"deep.xml", nestedSeed(chain)},
      {"ramp-cycle.xml", nestedSeed(rampCycleEntry())}};
  for (const auto& [name, xml] : nested) {
    if (!writeSeed(folder / name, L"Nested", CComBSTR(xml).Detach())) {
      std::cerr << "korb-legacy-tool-seeds: cannot write " << name << "\n";
      return 1;
    }
  }
  return 0;
}
