// PNG through libpng: bitonal, grey and palette rows as they are, RGB as 8 bits per channel,
// 32-bit rows with alpha when transparency is set, Adam7 interlacing when asked, pHYs for the
// resolution. Rows that are not interlaced are filtered and compressed in blocks on every core,
// and libpng writes the chunks around them; Adam7 passes go through libpng whole.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "host/img/codec_factories.h"
#include "host/img/output_file.h"
#include "host/img/pixel_rows.h"
#include "host/img/png_row_filters.h"
#include "host/img/worker_threads.h"
#include "host/img/zlib_blocks.h"

namespace Rivo {

namespace {

constexpr int kMaxDimension = 1000000;  // libpng's own limit for width and height
constexpr int kRowsPerFilterTask = 32;
constexpr std::size_t kIdatBytes = std::size_t{1} << 20;

struct PngLayout {
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool bgr = false;          // rows are blue, green, red
  bool stripFiller = false;  // rows have a fourth byte that is not written
  bool expandToRgb = false;  // rows are converted to red, green, blue first
};

PngLayout layoutFor(const DataModel& model, bool transparency) {
  PngLayout layout;
  if (model.kind() == DataModel::kGray) {
    layout.colorType = PNG_COLOR_TYPE_GRAY;
    layout.bitDepth = model.bitsPerPixel();
  } else if (model.kind() == DataModel::kPalette) {
    layout.colorType = PNG_COLOR_TYPE_PALETTE;
  } else if (model.bitsPerPixel() == 16) {
    layout.expandToRgb = true;
  } else {
    layout.bgr = true;
    if (model.bitsPerPixel() == 32) {
      if (transparency) {
        layout.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
      } else {
        layout.stripFiller = true;
      }
    }
  }
  return layout;
}

// Pixels per metre of a resolution.
png_uint_32 pixelsPerMetre(double perUnit, int unit) {
  const double perMetre = unit == 3 ? perUnit * 100.0 : perUnit / 0.0254;
  return static_cast<png_uint_32>(std::lround(perMetre));
}

struct PngWriteStruct {
  PngWriteStruct() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngWriteStruct::onError,
                                  &PngWriteStruct::onWarning);
    info = png ? png_create_info_struct(png) : nullptr;
  }
  ~PngWriteStruct() { png_destroy_write_struct(&png, &info); }
  PngWriteStruct(const PngWriteStruct&) = delete;
  PngWriteStruct& operator=(const PngWriteStruct&) = delete;

  static void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void onWarning(png_structp, png_const_charp) {}

  png_structp png = nullptr;
  png_infop info = nullptr;
};

struct PngJob {
  RowSource& rows;
  PngLayout layout;
  const PropertySet& properties;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> rowBuffer;    // one converted row, for interlaced writing
  std::vector<std::uint8_t> imageBuffer;  // every row, for interlaced writing
  std::vector<png_bytep> rowPointers;
};

const std::uint8_t* nextPngRow(PngJob& job, std::uint8_t* into) {
  const std::uint8_t* row = job.rows.nextRow();
  if (row == nullptr || !job.layout.expandToRgb) {
    return row;
  }
  PixelRows::toRgb(job.rows.dataModel(), row, job.rows.size().width, into);
  return into;
}

bool filtersAdaptively(const PngLayout& layout) {
  return layout.colorType != PNG_COLOR_TYPE_PALETTE && layout.bitDepth >= 8;
}

std::size_t pngRowBytes(const PngLayout& layout, int width) {
  const std::size_t channels = layout.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                               : layout.colorType == PNG_COLOR_TYPE_RGB     ? 3
                                                                            : 1;
  return (static_cast<std::size_t>(width) * channels * static_cast<std::size_t>(layout.bitDepth) + 7) / 8;
}

// Every row as PNG stores it: red, green, blue (and alpha) of 8 bits; grey and palette as they are.
bool readPngRows(PngJob& job, std::size_t rowBytes, std::vector<std::uint8_t>& image) {
  const Size size = job.rows.size();
  const DataModel& model = job.rows.dataModel();
  image.resize(rowBytes * static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* row = job.rows.nextRow();
    if (row == nullptr) {
      return false;
    }
    std::uint8_t* out = image.data() + rowBytes * static_cast<std::size_t>(y);
    if (model.kind() != DataModel::kRgb) {
      std::memcpy(out, row, rowBytes);
    } else if (job.layout.colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
      PixelRows::toRgba(model, row, size.width, out);
    } else {
      PixelRows::toRgb(model, row, size.width, out);
    }
  }
  return true;
}

// The zlib stream of the filtered rows, filtered and compressed on every core.
std::optional<std::vector<std::uint8_t>> compressedPngRows(PngJob& job) {
  const Size size = job.rows.size();
  const std::size_t rowBytes = pngRowBytes(job.layout, size.width);
  std::vector<std::uint8_t> image;
  if (!readPngRows(job, rowBytes, image)) {
    return std::nullopt;
  }
  const bool adaptive = filtersAdaptively(job.layout);
  const std::size_t pixelBytes = pngRowBytes(job.layout, 1);
  const std::size_t filteredRowBytes = rowBytes + 1;
  std::vector<std::uint8_t> filtered(filteredRowBytes * static_cast<std::size_t>(size.height));
  const auto tasks = static_cast<std::size_t>((size.height + kRowsPerFilterTask - 1) / kRowsPerFilterTask);
  const bool done = runOnWorkers(tasks, 0, [&](std::size_t task) {
    PngRowFilter filter(rowBytes, pixelBytes, adaptive);
    const int first = static_cast<int>(task) * kRowsPerFilterTask;
    const int end = std::min(size.height, first + kRowsPerFilterTask);
    for (int y = first; y < end; ++y) {
      const std::uint8_t* row = image.data() + rowBytes * static_cast<std::size_t>(y);
      filter.filter(row, y > 0 ? row - rowBytes : nullptr,
                    filtered.data() + filteredRowBytes * static_cast<std::size_t>(y));
    }
    return true;
  });
  if (!done) {
    return std::nullopt;
  }
  ZlibSettings settings;
  settings.strategy = adaptive ? Z_FILTERED : Z_DEFAULT_STRATEGY;
  return compressInBlocks(filtered.data(), filtered.size(), settings);
}

void setHeaderChunks(png_structp png, png_infop info, const PngJob& job, bool interlaced) {
  const Size size = job.rows.size();
  png_set_IHDR(png, info, static_cast<png_uint_32>(size.width), static_cast<png_uint_32>(size.height),
               job.layout.bitDepth, job.layout.colorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!job.palette.empty()) {
    png_set_PLTE(png, info, job.palette.data(), static_cast<int>(job.palette.size()));
  }
  if (const auto resolution = job.properties.resolution()) {
    png_set_pHYs(png, info, pixelsPerMetre(resolution->horizontal, resolution->unit),
                 pixelsPerMetre(resolution->vertical, resolution->unit), PNG_RESOLUTION_METER);
  }
}

// The chunks around a zlib stream made beforehand: libpng writes the header chunks, the stream goes
// out as IDAT chunks, then the end. As below, this frame holds only plain data.
bool writePngChunks(png_structp png, png_infop info, const PngJob& job, const std::uint8_t* stream,
                    std::size_t streamBytes) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  setHeaderChunks(png, info, job, false);
  png_write_info(png, info);
  for (std::size_t at = 0; at < streamBytes; at += kIdatBytes) {
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), stream + at,
                    std::min(kIdatBytes, streamBytes - at));
  }
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  return true;
}

// The libpng calls. libpng reports errors by a long jump back here, so this frame holds only
// plain data; everything with a destructor lives in the caller.
bool encodeInterlacedPng(png_structp png, png_infop info, PngJob& job) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  const Size size = job.rows.size();
  setHeaderChunks(png, info, job, true);
  png_write_info(png, info);
  if (job.layout.bgr) {
    png_set_bgr(png);
  }
  if (job.layout.stripFiller) {
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  // Adam7 passes go over the whole image several times, so every row is gathered first.
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* row = nextPngRow(job, job.rowPointers[static_cast<std::size_t>(y)]);
    if (row == nullptr) {
      return false;
    }
    if (row != job.rowPointers[static_cast<std::size_t>(y)]) {
      std::copy(row, row + job.rowBuffer.size(), job.rowPointers[static_cast<std::size_t>(y)]);
    }
  }
  png_write_image(png, job.rowPointers.data());
  png_write_end(png, info);
  return true;
}

bool writeInterlaced(PngWriteStruct& png, PngJob& job) {
  const Size size = job.rows.size();
  const std::size_t rowBytes = job.layout.expandToRgb ? static_cast<std::size_t>(size.width) * 3
                                                      : job.rows.dataModel().rowBytes(size.width);
  job.rowBuffer.resize(rowBytes);
  job.imageBuffer.resize(rowBytes * static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    job.rowPointers.push_back(job.imageBuffer.data() + rowBytes * static_cast<std::size_t>(y));
  }
  return encodeInterlacedPng(png.png, png.info, job);
}

bool writeInBlocks(PngWriteStruct& png, PngJob& job) {
  std::optional<std::vector<std::uint8_t>> stream;
  try {
    stream = compressedPngRows(job);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return stream && writePngChunks(png.png, png.info, job, stream->data(), stream->size());
}

class PngCodec final : public FormatCodec {
 public:
  int number() const override { return kCodecPng; }
  std::wstring name() const override { return L"PNG"; }
  bool supports(const DataModel& model) const override { return model.isKnown(); }
  bool supportsSize(Size size) const override {
    return size.width <= kMaxDimension && size.height <= kMaxDimension;
  }
  std::vector<Property> properties() const override {
    return {resolutionProperty(), transparencyProperty(),
            Property{kPropertyInterlace, L"Interlaced", false, 0, 0, false}};
  }

  bool write(const FileSpecifier& file, RowSource& rows, const PropertySet& properties) const override {
    OutputFile out(file);
    PngWriteStruct png;
    if (!out.isOpen() || png.info == nullptr) {
      return false;
    }
    const DataModel& model = rows.dataModel();
    PngJob job{
        rows, layoutFor(model, properties.boolValue(kPropertyTransparency, false)), properties, {}, {}, {},
        {}};
    if (const Palette* palette = model.palette()) {
      for (const Rgb& entry : *palette) {
        job.palette.push_back(png_color{entry.red, entry.green, entry.blue});
      }
    }
    std::FILE* stream = out.stream();
    if (stream == nullptr) {
      return false;
    }
    png_init_io(png.png, stream);
    const bool encoded =
        properties.boolValue(kPropertyInterlace, false) ? writeInterlaced(png, job) : writeInBlocks(png, job);
    return out.close() && encoded;
  }
};

}  // namespace

std::unique_ptr<FormatCodec> makePngCodec() {
  return std::make_unique<PngCodec>();
}

}  // namespace Rivo
