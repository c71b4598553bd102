// Windows bitmap (BITMAPINFOHEADER, uncompressed), rows bottom-up as readers expect: bitonal as
// 1 bit with a black and white table, grey as 8 bits with a grey table, palette as 8 bits, RGB
// 16 (5-5-5), 24 and 32 bits as they are.
#include <algorithm>
#include <array>
#include <vector>

#include "host/img/codec_factories.h"
#include "host/img/output_file.h"

namespace Rivo {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// RGB models get an empty table, which makes the pixels follow the headers directly.
std::vector<Rgb> colourTable(const DataModel& model) {
  std::vector<Rgb> table;
  if (model.kind() == DataModel::kPalette) {
    table.assign(model.palette()->begin(), model.palette()->end());
  } else if (model.kind() == DataModel::kGray) {
    const int entries = model.bitsPerPixel() == 1 ? 2 : 256;
    for (int i = 0; i < entries; ++i) {
      // Spreads the entries over the full range: two entries give 0 and 255, while 256 entries
      // give each index its own value.
      const auto v = static_cast<std::uint8_t>(i * 255 / (entries - 1));
      table.push_back(Rgb{v, v, v});
    }
  }
  return table;
}

std::size_t paddedRowBytes(const DataModel& model, int width) {
  // Rounds up to a multiple of 4, as the format demands: 10 bytes become 12, and 12 stay 12.
  return (model.rowBytes(width) + 3) & ~std::size_t{3};
}

// Calculated in 64 bits so that supportsSize can see a total that would no longer fit the header's
// 32-bit field.
std::uint64_t fileBytes(const DataModel& model, Size size, std::size_t tableEntries) {
  return kFileHeaderBytes + kInfoHeaderBytes + tableEntries * 4 +
         static_cast<std::uint64_t>(paddedRowBytes(model, size.width)) *
             static_cast<std::uint64_t>(size.height);
}

std::vector<std::uint8_t> headers(const DataModel& model, Size size, const std::vector<Rgb>& table) {
  // Starts zeroed, so the reserved, resolution and important-colour fields that are not written
  // below are 0.
  std::vector<std::uint8_t> bytes(kFileHeaderBytes + kInfoHeaderBytes + table.size() * 4, 0);
  // The pixels start right after the table: at 54 without one, at 1078 with 256 entries.
  const auto dataOffset = static_cast<std::uint32_t>(bytes.size());
  const std::size_t stride = paddedRowBytes(model, size.width);
  std::uint8_t* file = bytes.data();
  file[0] = 'B';
  file[1] = 'M';
  putLe32(file + 2, static_cast<std::uint32_t>(fileBytes(model, size, table.size())));
  putLe32(file + 10, dataOffset);
  std::uint8_t* info = file + kFileHeaderBytes;
  putLe32(info, kInfoHeaderBytes);
  putLe32(info + 4, static_cast<std::uint32_t>(size.width));
  // A positive height declares the rows bottom-up, which both writing functions must keep to.
  putLe32(info + 8, static_cast<std::uint32_t>(size.height));
  putLe16(info + 12, 1);
  putLe16(info + 14, static_cast<unsigned>(model.bitsPerPixel()));
  putLe32(info + 16, 0);  // BI_RGB
  putLe32(info + 20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(size.height)));
  putLe32(info + 32, static_cast<std::uint32_t>(table.size()));
  std::uint8_t* entry = info + kInfoHeaderBytes;
  for (const Rgb& colour : table) {
    // Table entries are blue, green, red and a fourth byte that stays 0.
    entry[0] = colour.blue;
    entry[1] = colour.green;
    entry[2] = colour.red;
    entry += 4;
  }
  return bytes;
}

// Rows that come bottom-up are in file order already: they go through the file's own buffer.
bool writeInFileOrder(RowSource& rows, OutputFile& out) {
  // Relies on the file position standing just behind the headers, since the rows are appended one
  // after another.
  const DataModel& model = rows.dataModel();
  const Size size = rows.size();
  const std::size_t rowBytes = model.rowBytes(size.width);
  const std::array<std::uint8_t, 3> padding{};
  // Between 0 and 3 bytes, so the three zeros above are enough for any width.
  const std::size_t paddingBytes = paddedRowBytes(model, size.width) - rowBytes;
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* row = rows.nextRow();
    if (row == nullptr || !out.write(row, rowBytes) || !out.write(padding.data(), paddingBytes)) {
      return false;
    }
  }
  return true;
}

// Rows that come top-down are gathered in blocks of about a megabyte, each row placed from the
// block's end so that the block is in file order (bottom row first), and a block is one write.
bool writeTopDown(RowSource& rows, OutputFile& out, std::size_t headBytes) {
  const DataModel& model = rows.dataModel();
  const Size size = rows.size();
  const std::size_t rowBytes = model.rowBytes(size.width);
  const std::size_t stride = paddedRowBytes(model, size.width);
  // A stride of 3000 gives 349 rows per block. A row longer than the block size still gets a block
  // of one, and a small picture is held whole.
  const int blockRows = static_cast<int>(std::clamp<std::size_t>(kBlockBytes / stride, 1, size.height));
  std::vector<std::uint8_t> block(stride * static_cast<std::size_t>(blockRows), 0);  // padding stays 0
  for (int first = 0; first < size.height; first += blockRows) {
    const int count = std::min(blockRows, size.height - first);
    for (int i = 0; i < count; ++i) {
      const std::uint8_t* row = rows.nextRow();
      if (row == nullptr) {
        return false;
      }
      // Counting back from count, not from blockRows, keeps a shorter last block at the front of
      // the buffer, where the write below starts.
      std::copy(row, row + rowBytes, block.data() + stride * static_cast<std::size_t>(count - 1 - i));
    }
    // The file is filled from its end towards the headers. With 10 rows in blocks of 4, the blocks
    // go to file rows 6, 2 and 0, the last holding 2 rows.
    const std::size_t fileRow = static_cast<std::size_t>(size.height - first - count);
    if (!out.writeAt(static_cast<std::int64_t>(headBytes + stride * fileRow), block.data(),
                     stride * static_cast<std::size_t>(count))) {
      return false;
    }
  }
  return true;
}

// Holds no state of its own; what a write needs comes from the row source, whose order of rows
// selects the way of writing.
class BmpCodec final : public FormatCodec {
 public:
  int number() const override { return kCodecBmp; }
  std::wstring name() const override { return L"BMP"; }
  bool supports(const DataModel& model) const override { return model.isKnown(); }
  bool supportsSize(Size size) const override {
    // Tests the largest case, 32 bits per pixel plus a full table, because the model is not known
    // here. The signed 32-bit limits are those of the header's width and height.
    return fileBytes(RgbModel(32), size, 256) <= 0xFFFFFFFFu && size.width <= 0x7FFFFFFF &&
           size.height <= 0x7FFFFFFF;
  }
  std::vector<Property> properties() const override { return {}; }

  bool write(const FileSpecifier& file, RowSource& rows, const PropertySet&) const override {
    OutputFile out(file);
    if (!out.isOpen()) {
      return false;
    }
    const DataModel& model = rows.dataModel();
    const Size size = rows.size();
    const std::vector<std::uint8_t> head = headers(model, size, colourTable(model));
    // The headers must go first: writeInFileOrder continues from here, and writeTopDown counts its
    // positions from their size.
    if (!out.write(head.data(), head.size())) {
      return false;
    }
    const bool written = rows.bottomUp() ? writeInFileOrder(rows, out) : writeTopDown(rows, out, head.size());
    if (!written) {
      return false;
    }
    // Closing is part of the outcome, so a failure there makes the whole write fail.
    return out.close();
  }
};

}  // namespace

std::unique_ptr<FormatCodec> makeBmpCodec() {
  return std::make_unique<BmpCodec>();
}

}  // namespace Rivo
