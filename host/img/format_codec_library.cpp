/*
 * Owns one codec from each factory and finds them by number. The table is built on the first
 * lookup and lasts until the program ends, so the pointers handed out stay good and are not the
 * caller's to delete.
 */
#include <memory>
#include <vector>

#include "host/img/codec_factories.h"

namespace Rivo {

Property resolutionProperty() {
  return Property{kPropertyResolution, L"Resolution", Resolution{2, 150, 150}, 1, 65535, false};
}

Property transparencyProperty() {
  // The limits 0 and 0 are placeholders: a bool is checked for its type only.
  return Property{kPropertyTransparency, L"Transparency", true, 0, 0, false};
}

}  // namespace Rivo

namespace {

// Each codec once; a codec's number is its own, so the table does not repeat it.
const std::vector<std::unique_ptr<Rivo::FormatCodec>>& codecTable() {
  static const std::vector<std::unique_ptr<Rivo::FormatCodec>> table = [] {
    std::vector<std::unique_ptr<Rivo::FormatCodec>> codecs;
    // Lists the factories and not the codecs, because elements of an initializer list are const
    // and a unique_ptr cannot be moved out of them.
    for (auto make : {Rivo::makeJpegCodec, Rivo::makePngCodec, Rivo::makeTiffCodec, Rivo::makeBmpCodec,
                      Rivo::makeTgaCodec, Rivo::makePcxCodec}) {
      codecs.push_back(make());
    }
    return codecs;
  }();
  return table;
}

}  // namespace

const Rivo::FormatCodec* RivoFormatCodecLibrary::getFormatCodec(int number) {
  for (const auto& codec : codecTable()) {
    if (codec->number() == number) {
      return codec.get();
    }
  }
  return nullptr;
}
