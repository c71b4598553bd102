// TIFF through libtiff: bitonal rows as 1 bit (none, LZW or CCITT group 4), grey and palette as
// 8 bits, RGB as 8 bits per channel, 32-bit rows with an unassociated alpha channel. Compression
// values: 0 none, 4 CCITT group 4 (bitonal only), 5 LZW.
#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/img/codec_factories.h"
#include "host/img/pixel_rows.h"
#include "host/win/file_descriptors.h"
#include "hostapi/win/file_system.h"

namespace Rivo {

namespace {

// Longest side in pixels that supportsSize accepts, whatever the other side is.
constexpr int kMaxDimension = 1000000;
// A classic TIFF addresses its contents with 32-bit offsets, so a file has to stay under 4 GiB.
// The 16 MiB taken off, leaving 4278190080 bytes, is room for the header, the tags and the strip
// tables beside the pixels.
constexpr std::uint64_t kMaxClassicBytes = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 24);

// These are the values of the compression property, not libtiff's constants: libtiff's code for no
// compression is 1, so setTags translates them.
constexpr int kCompressionNone = 0;
constexpr int kCompressionGroup4 = 4;
constexpr int kCompressionLzw = 5;

// libtiff's messages are not the user's: they are dropped, and the failure shows in the results.
int ignoreTiffMessage(TIFF*, void*, const char*, const char*, va_list) {
  // A nonzero result tells libtiff that the message is dealt with, so it does not go on to the
  // process-wide handler.
  return 1;
}

// Owns the libtiff handle for the length of one write. A failed open is not thrown but leaves tiff
// null, which the caller has to check before use.
struct TiffFile {
  // A file the caller holds open is written through a copy of its handle, never opened by name.
  explicit TiffFile(const FileSpecifier& file) {
    const std::string path = Korb::nativePath(file.hostPath()).string();
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    // The handlers are set for this one open, so other users of libtiff in the process keep
    // theirs.
    TIFFOpenOptionsSetErrorHandlerExtR(options, ignoreTiffMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreTiffMessage, nullptr);
    if (file.openFile() == nullptr) {
      tiff = TIFFOpenExt(path.c_str(), "w", options);
    } else if (const int held = Korb::fileDescriptorOf(file.openFile()); held >= 0) {
      // TIFFClose closes the descriptor it was given, so libtiff gets a duplicate and the caller's
      // stays open. Both share one file position, so writing here also moves the caller's.
      const int copy = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
      // Truncating does not move the position, so both steps are needed: the first drops old
      // contents that could outlast a shorter image, the second makes the file start at byte 0.
      if (copy >= 0 && ::ftruncate(copy, 0) == 0 && ::lseek(copy, 0, SEEK_SET) == 0) {
        tiff = TIFFFdOpenExt(copy, path.c_str(), "w", options);
      }
      // Once the open succeeds libtiff owns the copy; until then it has to be closed here.
      if (copy >= 0 && tiff == nullptr) ::close(copy);
    }
    TIFFOpenOptionsFree(options);
  }
  ~TiffFile() {
    if (tiff != nullptr) {
      // This also runs on each early return of write. TIFFClose returns nothing, so errors have to
      // be caught before it.
      TIFFClose(tiff);
    }
  }
  TiffFile(const TiffFile&) = delete;
  TiffFile& operator=(const TiffFile&) = delete;

  TIFF* tiff = nullptr;
};

enum class TiffRows { AsIs, Rgb, Rgba };

// Has to run before the first scanline, since libtiff fixes the layout then. The order inside
// matters too: sample counts and depths come before the tags that depend on them. The first tag
// refused makes the result false and the later ones are skipped.
bool setTags(TIFF* tiff, const DataModel& model, Size size, int compression, const PropertySet& properties) {
  const bool bitonal = model.kind() == DataModel::kGray && model.bitsPerPixel() == 1;
  bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(size.width)) &&
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(size.height)) &&
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  const std::uint16_t scheme = compression == kCompressionGroup4 ? COMPRESSION_CCITTFAX4
                               : compression == kCompressionLzw  ? COMPRESSION_LZW
                                                                 : COMPRESSION_NONE;
  ok = ok && TIFFSetField(tiff, TIFFTAG_COMPRESSION, scheme);
  if (model.kind() == DataModel::kGray) {
    ok = ok && TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK) &&
         TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1) &&
         TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitonal ? 1 : 8);
  } else if (model.kind() == DataModel::kPalette) {
    // TIFF colour maps hold 16-bit values. Multiplying by 257 spreads 0..255 over the full range:
    // 255 becomes 65535 and 128 becomes 32896. Entries 0 to 255 of the palette are all read.
    std::vector<std::uint16_t> red(256), green(256), blue(256);
    for (std::size_t i = 0; i < 256; ++i) {
      red[i] = static_cast<std::uint16_t>((*model.palette())[i].red * 257);
      green[i] = static_cast<std::uint16_t>((*model.palette())[i].green * 257);
      blue[i] = static_cast<std::uint16_t>((*model.palette())[i].blue * 257);
    }
    // The depth has to be set before the colour map, because libtiff copies 1 << depth entries
    // from each array, here 256.
    ok = ok && TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE) &&
         TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1) && TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
         TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  } else {
    const bool alpha = model.bitsPerPixel() == 32;
    ok = ok && TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
         TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, alpha ? 4 : 3) &&
         TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    if (alpha) {
      // Marks the fourth sample as alpha that is not multiplied into the colours. libtiff refuses
      // more extra samples than there are samples per pixel, so the count of 4 is set first.
      const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
      ok = ok && TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
  }
  // Without a resolution the tags are left out. Unit 3 means centimetres, and any other value is
  // written as inches.
  if (const auto resolution = properties.resolution()) {
    ok =
        ok && TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(resolution->horizontal)) &&
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(resolution->vertical)) &&
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, resolution->unit == 3 ? RESUNIT_CENTIMETER : RESUNIT_INCH);
  }
  // Comes last because the default strip size is worked out from the row length, which needs the
  // width, samples and depth set above.
  return ok && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
}

class TiffCodec final : public FormatCodec {
 public:
  int number() const override { return kCodecTif; }
  std::wstring name() const override { return L"TIF"; }
  bool supports(const DataModel& model) const override { return model.isKnown(); }
  bool supportsSize(Size size) const override {
    // Counts 4 bytes a pixel for any model, the widest case, and multiplies in 64 bits. 32000 x
    // 32000 gives 4096000000 and passes; 32768 x 32768 gives 4294967296 and is refused.
    const auto bytes = static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) * 4;
    return size.width <= kMaxDimension && size.height <= kMaxDimension && bytes <= kMaxClassicBytes;
  }
  std::vector<Property> properties() const override {
    return {Property{kPropertyCompression, L"Compression", kCompressionNone, 0, 5, true},
            resolutionProperty()};
  }

  bool write(const FileSpecifier& file, RowSource& rows, const PropertySet& properties) const override {
    const DataModel& model = rows.dataModel();
    const int compression = properties.intValue(kPropertyCompression, kCompressionNone);
    const bool bitonal = model.kind() == DataModel::kGray && model.bitsPerPixel() == 1;
    // Checked before the file is opened, because opening empties it: a bad setting leaves an
    // existing file as it was. Values such as 2, and group 4 for anything but bitonal rows, end
    // here.
    if (compression != kCompressionNone && compression != kCompressionLzw &&
        !(compression == kCompressionGroup4 && bitonal)) {
      return false;
    }
    TiffFile out(file);
    const Size size = rows.size();
    if (out.tiff == nullptr || !setTags(out.tiff, model, size, compression, properties)) {
      return false;
    }
    const TiffRows conversion = model.kind() != DataModel::kRgb ? TiffRows::AsIs
                                : model.bitsPerPixel() == 32    ? TiffRows::Rgba
                                                                : TiffRows::Rgb;
    // One buffer serves every row. Four bytes a pixel fit both conversions, as RGB needs three.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size.width) * 4);
    for (int y = 0; y < size.height; ++y) {
      // Rows are pulled strictly in order, one for each scanline, and a null row ends the write as
      // a failure.
      const std::uint8_t* row = rows.nextRow();
      if (row == nullptr) {
        return false;
      }
      if (conversion == TiffRows::Rgb) {
        PixelRows::toRgb(model, row, size.width, buffer.data());
        row = buffer.data();
      } else if (conversion == TiffRows::Rgba) {
        PixelRows::toRgba(model, row, size.width, buffer.data());
        row = buffer.data();
      }
      // libtiff takes a non-const pointer, hence the cast. The last argument, sample 0, covers all
      // channels because they are interleaved.
      if (TIFFWriteScanline(out.tiff, const_cast<std::uint8_t*>(row), static_cast<std::uint32_t>(y), 0) < 0) {
        return false;
      }
    }
    // Writes out the buffered strip and the directory while a failure, such as a full disk, can
    // still be reported.
    return TIFFFlush(out.tiff) == 1;
  }
};

}  // namespace

std::unique_ptr<FormatCodec> makeTiffCodec() {
  return std::make_unique<TiffCodec>();
}

}  // namespace Rivo
