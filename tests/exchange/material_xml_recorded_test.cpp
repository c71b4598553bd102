// The exported text of the legacy material set, byte for byte as recorded: the writer and the model
// may be made faster, but what a tool palette file holds must not change. Ids are new on every
// export, so each is replaced by its number of first appearance before the texts are compared.
#include <fstream>
#include <regex>
#include <sstream>

#include "hostapi/win/text.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

constexpr const char* kRecordedFile = KORB_TEST_FIXTURES "/exchange/legacy-material-set.xml";

// The materials recorded, named as in the set (which may grow beyond them).
constexpr const wchar_t* kRecorded[] = {L"Brick",
                                        L"Plaster",
                                        L"Glass - Light Blue",
                                        L"Lamp Shade",
                                        L"Self-lit Panel",
                                        L"Steel \u00c9cru",
                                        L"Brick Wall - Textured",
                                        L"Tiles - Metric",
                                        L"Oak - Following the Object",
                                        L"Oak - Native Wood",
                                        L"Marble - Native",
                                        L"Checker - Procedural",
                                        L"Steel - Channel Kind"};

// Every id as "{id N}", N counted from 1 in the order the ids first appear; an id that comes again
// (a map naming its texture) gets the same number.
std::string numberedIds(const std::string& text) {
  static const std::regex guid("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
  std::vector<std::string> seen;
  std::string out;
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), guid); it != std::sregex_iterator(); ++it) {
    const std::string id = it->str();
    auto found = std::find(seen.begin(), seen.end(), id);
    if (found == seen.end()) found = seen.insert(seen.end(), id);
    out.append(text, at, static_cast<std::size_t>(it->position()) - at);
    out += "{id " + std::to_string(found - seen.begin() + 1) + "}";
    at = static_cast<std::size_t>(it->position() + it->length());
  }
  out.append(text, at);
  return out;
}

class MaterialXmlRecorded : public ExchangeTest {};

TEST_F(MaterialXmlRecorded, TheSetExportsTheRecordedTextByteForByte) {
  std::vector<std::string> actual;
  std::string actualAll;
  for (const wchar_t* name : kRecorded) {
    actual.push_back(numberedIds(Korb::toUtf8(exported(addMaterial(name, &recipe(name))))));
    actualAll += actual.back();
  }
  std::ifstream file(kRecordedFile, std::ios::binary);
  std::stringstream recorded;
  recorded << file.rdbuf();
  // One document per material, each beginning with its declaration.
  std::vector<std::string> expected;
  const std::string all = recorded.str();
  for (std::size_t at = all.find("<?xml"); at != std::string::npos;) {
    const std::size_t next = all.find("<?xml", at + 1);
    expected.push_back(all.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  EXPECT_EQ(expected.size(), actual.size()) << kRecordedFile;
  for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
    EXPECT_EQ(actual[i], expected[i]) << Korb::toUtf8(kRecorded[i]);
  // What was written instead, for a change of the text that is meant.
  if (HasFailure()) std::ofstream("legacy-material-set.actual.xml", std::ios::binary) << actualAll;
}

}  // namespace
