#include <memory>
#include <utility>
#include <vector>

#include "host/img/codec_factories.h"

namespace Rivo {

Property resolutionProperty() {
  return Property{kPropertyResolution, L"Resolution", Resolution{2, 150, 150}, 1, 65535, false};
}

Property transparencyProperty() {
  return Property{kPropertyTransparency, L"Transparency", true, 0, 0, false};
}

}  // namespace Rivo

namespace {

struct CodecEntry {
  int number;
  std::unique_ptr<Rivo::FormatCodec> codec;
};

const std::vector<CodecEntry>& codecTable() {
  static const std::vector<CodecEntry> table = [] {
    std::vector<CodecEntry> entries;
    entries.push_back({0, Rivo::makeJpegCodec()});
    entries.push_back({1, Rivo::makePngCodec()});
    entries.push_back({2, Rivo::makeTiffCodec()});
    entries.push_back({3, Rivo::makeBmpCodec()});
    entries.push_back({9, Rivo::makeTgaCodec()});
    entries.push_back({10, Rivo::makePcxCodec()});
    return entries;
  }();
  return table;
}

}  // namespace

const Rivo::FormatCodec* RivoFormatCodecLibrary::getFormatCodec(int number) {
  for (const auto& entry : codecTable()) {
    if (entry.number == number) {
      return entry.codec.get();
    }
  }
  return nullptr;
}
