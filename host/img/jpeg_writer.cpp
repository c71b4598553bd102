// JPEG through libjpeg-turbo: bitonal and grey rows as one grey channel, everything else as
// colour (alpha dropped). Quality 1 to 100, libjpeg's own scale.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

// libjpeg's header uses FILE and size_t without including their headers.
#include <jpeglib.h>

#include "host/img/codec_factories.h"
#include "host/img/output_file.h"
#include "host/img/pixel_rows.h"

namespace Rivo {

namespace {

constexpr int kMaxDimension = JPEG_MAX_DIMENSION;
constexpr int kDefaultQuality = 75;

struct JpegErrors {
  // Must stay first, so that onJpegError can cast libjpeg's pointer to the manager back to the
  // whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void onJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
void onJpegMessage(j_common_ptr, int) {}

// Holds the compressor together with the error state it points to. info.err refers to the errors
// member of the same object, so a copy would still point into the original; copying is deleted.
struct JpegCompress {
  JpegCompress() {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    errors.manager.emit_message = onJpegMessage;
  }
  ~JpegCompress() {
    if (created) {
      jpeg_destroy_compress(&info);
    }
  }
  JpegCompress(const JpegCompress&) = delete;
  JpegCompress& operator=(const JpegCompress&) = delete;

  jpeg_compress_struct info{};
  JpegErrors errors{};
  // Set once jpeg_create_compress has returned; until then the destructor leaves info alone.
  bool created = false;
};

struct JpegJob {
  RowSource& rows;
  J_COLOR_SPACE inputSpace;
  int components;
  bool convert;  // rows are turned into grey or blue-green-red first
  int quality;
  // Holds one converted row. The caller sizes it at three bytes a pixel, which also covers the
  // one-byte grey case.
  std::vector<std::uint8_t> rowBuffer;
};

// Gives the next row in the layout libjpeg was told to expect. A null from the source passes
// through for encodeJpeg to stop on; a converted row lives in rowBuffer and is overwritten by the
// next conversion.
const std::uint8_t* nextJpegRow(JpegJob& job) {
  const std::uint8_t* row = job.rows.nextRow();
  if (row == nullptr || !job.convert) {
    return row;
  }
  const int width = job.rows.size().width;
  if (job.components == 1) {
    PixelRows::toGray(job.rows.dataModel(), row, width, job.rowBuffer.data());
  } else {
    PixelRows::toBgr(job.rows.dataModel(), row, width, job.rowBuffer.data());
  }
  return job.rowBuffer.data();
}

// The libjpeg calls; its errors jump back here, so this frame holds only plain data.
bool encodeJpeg(JpegCompress& jpeg, std::FILE* file, JpegJob& job) {
  jpeg_compress_struct& info = jpeg.info;
  if (setjmp(jpeg.errors.jump)) {
    return false;
  }
  jpeg_create_compress(&info);
  jpeg.created = true;
  jpeg_stdio_dest(&info, file);
  const Size size = job.rows.size();
  info.image_width = static_cast<JDIMENSION>(size.width);
  info.image_height = static_cast<JDIMENSION>(size.height);
  info.input_components = job.components;
  info.in_color_space = job.inputSpace;
  // The defaults are derived from in_color_space, so the input fields are set before this call.
  // The quality comes after it, because the defaults bring a quality of their own.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, job.quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(nextJpegRow(job));
    if (row == nullptr) {
      // A missing row ends the job here, since jpeg_finish_compress raises an error while rows are
      // still owed.
      jpeg_abort_compress(&info);
      return false;
    }
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

class JpegCodec final : public FormatCodec {
 public:
  int number() const override { return kCodecJpeg; }
  std::wstring name() const override { return L"JPEG"; }
  bool supports(const DataModel& model) const override { return model.isKnown(); }
  bool supportsSize(Size size) const override {
    return size.width <= kMaxDimension && size.height <= kMaxDimension;
  }
  std::vector<Property> properties() const override {
    return {Property{kPropertyQuality, L"Quality", kDefaultQuality, 1, 100, true}};
  }

  bool write(const FileSpecifier& file, RowSource& rows, const PropertySet& properties) const override {
    OutputFile out(file);
    if (!out.isOpen()) {
      return false;
    }
    const DataModel& model = rows.dataModel();
    const bool gray = model.kind() == DataModel::kGray;
    // Starts as converted three-channel colour, which stays in force for rows that no branch below
    // matches, such as 16-bit RGB. 8-bit grey and 24- or 32-bit RGB go to libjpeg as they are;
    // grey of another depth is converted to one byte a pixel.
    JpegJob job{rows, JCS_EXT_BGR, 3, true, properties.intValue(kPropertyQuality, kDefaultQuality), {}};
    if (gray) {
      job.inputSpace = JCS_GRAYSCALE;
      job.components = 1;
      job.convert = model.bitsPerPixel() != 8;
    } else if (model.kind() == DataModel::kRgb && model.bitsPerPixel() == 32) {
      job.inputSpace = JCS_EXT_BGRX;
      job.components = 4;
      job.convert = false;
    } else if (model.kind() == DataModel::kRgb && model.bitsPerPixel() == 24) {
      job.convert = false;
    }
    job.rowBuffer.resize(static_cast<std::size_t>(rows.size().width) * 3);
    std::FILE* stream = out.stream();
    if (stream == nullptr) {
      return false;
    }
    JpegCompress jpeg;
    const bool encoded = encodeJpeg(jpeg, stream, job);
    // close stands first so that the file is flushed and closed even when encoding failed; either
    // failure makes the result false.
    return out.close() && encoded;
  }
};

}  // namespace

std::unique_ptr<FormatCodec> makeJpegCodec() {
  return std::make_unique<JpegCodec>();
}

}  // namespace Rivo
