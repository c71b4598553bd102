// Truevision TGA, uncompressed: grey (bitonal widened to 8 bits), colour-mapped with a 256-entry
// 24-bit map, and true colour of 16, 24 and 32 bits. The origin bit of the descriptor follows
// the order the rows come in; 32-bit rows carry 8 alpha bits when transparency is set.
#include <array>
#include <vector>

#include "host/img/codec_factories.h"
#include "host/img/output_file.h"
#include "host/img/pixel_rows.h"

namespace Rivo {

namespace {

// Width and height are stored in 16 bits each.
constexpr int kMaxDimension = 65535;
constexpr std::uint8_t kTopLeftOrigin = 0x20;

std::array<std::uint8_t, 18> header(const DataModel& model, Size size, bool bottomUp, bool alpha) {
  // Starts zeroed, so the fields not set below, such as the id length and the first map index,
  // stay 0.
  std::array<std::uint8_t, 18> h{};
  const bool mapped = model.kind() == DataModel::kPalette;
  h[1] = mapped ? 1 : 0;
  // Type 1 is colour-mapped and 3 is grey; the remaining kinds are written as true colour, type 2.
  h[2] = mapped ? 1 : model.kind() == DataModel::kGray ? 3 : 2;
  if (mapped) {
    putLe16(&h[5], 256);
    h[7] = 24;
  }
  putLe16(&h[12], static_cast<unsigned>(size.width));
  putLe16(&h[14], static_cast<unsigned>(size.height));
  // Grey is declared as 8 bits even for a bitonal model, because `write` widens those rows before
  // they go out.
  h[16] = static_cast<std::uint8_t>(model.kind() == DataModel::kGray ? 8 : model.bitsPerPixel());
  // The low four bits of the descriptor hold the number of alpha bits, hence the 8.
  h[17] = static_cast<std::uint8_t>((bottomUp ? 0 : kTopLeftOrigin) | (alpha ? 8 : 0));
  return h;
}

class TgaCodec final : public FormatCodec {
 public:
  int number() const override { return kCodecTga; }
  std::wstring name() const override { return L"TGA"; }
  bool supports(const DataModel& model) const override { return model.isKnown(); }
  bool supportsSize(Size size) const override {
    return size.width <= kMaxDimension && size.height <= kMaxDimension;
  }
  std::vector<Property> properties() const override { return {transparencyProperty()}; }

  bool write(const FileSpecifier& file, RowSource& rows, const PropertySet& properties) const override {
    OutputFile out(file);
    if (!out.isOpen()) {
      return false;
    }
    const DataModel& model = rows.dataModel();
    const Size size = rows.size();
    // This affects only the descriptor; the row bytes go out the same either way.
    const bool alpha = model.kind() == DataModel::kRgb && model.bitsPerPixel() == 32 &&
                       properties.boolValue(kPropertyTransparency, false);
    const auto head = header(model, size, rows.bottomUp(), alpha);
    if (!out.write(head.data(), head.size())) {
      return false;
    }
    // The map has to stand between the header and the rows, three bytes an entry. The header
    // announces 256 entries, or 768 bytes, so the palette must hold that many for a reader to find
    // the first row.
    if (const Palette* palette = model.palette()) {
      std::vector<std::uint8_t> map;
      for (const Rgb& entry : *palette) {
        map.insert(map.end(), {entry.blue, entry.green, entry.red});
      }
      if (!out.write(map.data(), map.size())) {
        return false;
      }
    }
    const bool widen = model.kind() == DataModel::kGray && model.bitsPerPixel() == 1;
    // One buffer is reused for the widened rows, a byte a pixel; it stays empty when the rows are
    // written as they come.
    std::vector<std::uint8_t> gray(widen ? static_cast<std::size_t>(size.width) : 0);
    const std::size_t rowBytes = widen ? gray.size() : model.rowBytes(size.width);
    for (int y = 0; y < size.height; ++y) {
      const std::uint8_t* row = rows.nextRow();
      // A source that runs out of rows early makes the whole write fail.
      if (row == nullptr) {
        return false;
      }
      if (widen) {
        PixelRows::toGray(model, row, size.width, gray.data());
        row = gray.data();
      }
      if (!out.write(row, rowBytes)) {
        return false;
      }
    }
    // The outcome of closing counts too, so the write succeeds only if `close` does.
    return out.close();
  }
};

}  // namespace

std::unique_ptr<FormatCodec> makeTgaCodec() {
  return std::make_unique<TgaCodec>();
}

}  // namespace Rivo
