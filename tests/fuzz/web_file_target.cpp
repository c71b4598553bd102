// The web file reader: the bytes as a web file's text, read through IESFiler; what reads is converted
// and looked up all round, as the renderer and the preview do.
#include <string>
#include <string_view>

#include "fuzz_targets.h"
#include "hostapi/scene/photometric_web.h"

namespace Korb::Fuzz {

void fuzzWebFile(const std::uint8_t* data, std::size_t size) {
  // A buffer of exactly the input's size, so that a read past its end is caught.
  const std::string text(reinterpret_cast<const char*>(data), size);
  IES record;
  if (IESFiler::iesParse(&record, std::string_view(text.data(), text.size()), L"fuzz.ies") != Korb::eOk)
    return;
  PhotoWebIES web;
  if (!web.iesConvert(&record, true, L"fuzz.ies", L"")) return;
  for (double vertical = -10; vertical <= 190; vertical += 12.5) {
    for (double horizontal = -400; horizontal <= 400; horizontal += 33.3) web.candela(vertical, horizontal);
  }
}

}  // namespace Korb::Fuzz
