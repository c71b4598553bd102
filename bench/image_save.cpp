// Saving a 3840 x 2160 32-bit rendered-looking image in every format and depth: the module's
// writers next to the same encoder library called directly with the same settings and the same
// rows. Prints, per format and depth, the writer's time over the direct call's, the PNG writer's
// file size over libpng's (the writer compresses on every core, libpng on one), and the pixel
// throughput of BMP, TGA and PCX (bytes of the 32-bit source image per second).
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/testkit/temp_folder.h"
#include "host/testkit/test_images.h"
#include "hostapi/img/korb_palette.h"
#include "hostapi/img/rivo_filters.h"
#include "render/image_depth_conversion.h"
#include "render/image_writer.h"

namespace {

// Registers a writer run for each format and depth, and a direct library run beside it where the
// format has one, then prints tables from the collected figures. Both kinds of run read the same
// static source image and write into the same folder. The direct functions take depths 4 and 5
// straight from the source rows and depths 0 to 3 through reducedRows. RatioReporter stores each
// result under its run name, and main finds it again with runName, so the registered names, the
// iteration counts and runName must change together.
constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kDpi = 150;
// Used by optionOf and by directJpeg alike; the JPEG ratio means something only while both sides
// encode at one quality.
constexpr int kQuality = 90;
// The position is the depth index used throughout: it goes into depthIndex, steers the branches of
// the direct functions and names the runs. The loops in main count to 6, the length of this table.
const char* const kDepthNames[] = {"mono", "gray8", "color8", "rgb16", "rgb24", "rgb32"};

// Built on the first call and kept until the program ends, so the runs share one image.
const Rivo::Image& sourceImage() {
  static const auto image = Korb::Testkit::makeRenderedLookingImage(kWidth, kHeight);
  return *image;
}

// Writer and direct runs use different file stems here, so neither overwrites the other's output;
// the depths of one format do reuse the same file name.
Korb::Testkit::TempFolder& folder() {
  static Korb::Testkit::TempFolder instance;
  return instance;
}

// One row of the table main walks. A null direct also selects ten iterations instead of three and
// moves the format from the ratio tables to the throughput table.
struct Format {
  const char* name;
  const char* extension;
  ImageWriter writer;
  CImageOption (*option)();
  bool (*direct)(const std::string& path, int depth);  // none for the hand-written formats
};

// The rows the writer gives its codec for a depth, made by the same filters, so that the direct
// call encodes exactly what the writer encodes.
std::unique_ptr<Rivo::RowSource> reducedRows(int depth) {
  // The PNG option serves for JPEG and TIFF too, since only its depth is set here.
  CPngOption option;
  option.depthIndex = depth;
  return convertImageDepth(sourceImage().rowSource(), option);
}

// 8-bit RGB from rows of a reduced model, by hand.
void toRgb(const Rivo::DataModel& model, const std::uint8_t* row, std::uint8_t* rgb) {
  // Handles three row layouts: one palette index per byte, 16-bit words, and blue-green-red bytes
  // with 3 or 4 bytes a pixel, whose fourth byte is dropped. Mono rows don't fit, as they pack
  // eight pixels into a byte; the callers keep depth 0 away. The caller's buffer needs 3 * kWidth
  // bytes.
  for (int x = 0; x < kWidth; ++x) {
    if (model.kind() == Rivo::DataModel::kPalette) {
      const Rivo::Rgb& c = (*model.palette())[row[x]];
      rgb[3 * x] = c.red, rgb[3 * x + 1] = c.green, rgb[3 * x + 2] = c.blue;
    } else if (model.bitsPerPixel() == 16) {
      // The low byte comes first, with blue in bits 0 to 4, green in 5 to 9 and red in 10 to 14.
      // Bytes 0x00 0x7C make 0x7C00, which is pure red.
      const unsigned w = row[2 * x] | (row[2 * x + 1] << 8u);
      // Repeats the top bits in the low ones so that the 5-bit range fills 8 bits: 31 gives 248 |
      // 7 = 255 and 16 gives 128 | 4 = 132. A shift alone would leave white at 248.
      auto widen = [](unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); };
      rgb[3 * x] = widen((w >> 10) & 31), rgb[3 * x + 1] = widen((w >> 5) & 31),
              rgb[3 * x + 2] = widen(w & 31);
    } else {
      const int n = model.bitsPerPixel() / 8;
      rgb[3 * x] = row[n * x + 2], rgb[3 * x + 1] = row[n * x + 1], rgb[3 * x + 2] = row[n * x];
    }
  }
}

// libpng requires that an error handler doesn't return, so this jumps back to the setjmp in
// directPng and drops the message.
void pngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Mono, gray and palette rows go to libpng as they are, 16-bit rows are widened first, and the
// 4-byte source rows are rearranged by libpng's own transformations.
bool directPng(const std::string& path, int depth) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, nullptr);
  png_infop info = png_create_info_struct(png);
  auto rows = depth >= 4 ? sourceImage().rowSource() : reducedRows(depth);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * 3);
  // An error in any later libpng call lands here with a nonzero value, so the structures and the
  // file are released before the failure is returned. The jump target has to be set before those
  // calls.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const int colorType = depth <= 1   ? PNG_COLOR_TYPE_GRAY
                        : depth == 2 ? PNG_COLOR_TYPE_PALETTE
                        : depth == 5 ? PNG_COLOR_TYPE_RGB_ALPHA
                                     : PNG_COLOR_TYPE_RGB;
  // Only mono has one bit a sample. PNG has no 5-bit truecolour, so depth 3 is declared as 8-bit
  // RGB and toRgb supplies matching rows.
  png_set_IHDR(png, info, kWidth, kHeight, depth == 0 ? 1 : 8, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  if (depth == 2) {
    for (const Rivo::Rgb& c : *rows->dataModel().palette()) {
      palette.push_back(png_color{c.red, c.green, c.blue});
    }
    // The count is fixed, so the reduced palette must hold at least 256 colours.
    png_set_PLTE(png, info, palette.data(), 256);
  }
  // PNG stores the resolution in pixels per metre: 150 / 0.0254 is 5905.51, and adding 0.5 before
  // the cast rounds it to 5906.
  const auto ppm = static_cast<png_uint_32>(kDpi / 0.0254 + 0.5);
  png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  // The source rows hold blue first while PNG stores red first; libpng swaps them as it writes.
  if (depth >= 4) {
    png_set_bgr(png);
  }
  // Depth 4 declares three channels but its source rows have four bytes a pixel; when writing, the
  // filler setting makes libpng skip the fourth.
  if (depth == 4) {
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* row = rows->nextRow();
    if (depth == 3) {
      toRgb(rows->dataModel(), row, rgb.data());
      row = rgb.data();
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what stdio still buffers, so a failed last write shows only in this result.
  return std::fclose(file) == 0;
}

bool directJpeg(const std::string& path, int depth) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // libjpeg reports through this pointer, even from jpeg_create_compress, so it is set first.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  auto rows = depth >= 4 ? sourceImage().rowSource() : reducedRows(depth);
  const bool gray = depth <= 1;
  info.image_width = kWidth;
  info.image_height = kHeight;
  // The component count must match the colour space on the next line: 1 for gray, 4 for the source
  // rows, whose last byte JCS_EXT_BGRX ignores, and 3 for rows made by toRgb. Both are set before
  // jpeg_set_defaults, which derives its settings from the input colour space.
  info.input_components = gray ? 1 : depth == 5 || depth == 4 ? 4 : 3;
  info.in_color_space = gray ? JCS_GRAYSCALE : depth >= 4 ? JCS_EXT_BGRX : JCS_RGB;
  jpeg_set_defaults(&info);
  // Follows jpeg_set_defaults, which would otherwise put the default quality back.
  jpeg_set_quality(&info, kQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(kWidth) * 3);
  // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rows->nextRow());
    if (depth == 0) {
      for (int x = 0; x < kWidth; ++x) {
        // JPEG has no 1-bit samples, so each bit becomes 0 or 255. The leftmost pixel is the
        // highest bit: x = 10 reads byte 1 shifted right by 5.
        converted[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
      }
      row = converted.data();
    } else if (depth == 2 || depth == 3) {
      toRgb(rows->dataModel(), row, converted.data());
      row = converted.data();
    }
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

// TIFF is given red-first samples, so colour rows are rearranged by hand here, while mono, gray
// and palette rows are written unchanged.
bool directTiff(const std::string& path, int depth) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  auto rows = depth >= 4 ? sourceImage().rowSource() : reducedRows(depth);
  const int samples = depth == 5 ? 4 : depth >= 3 ? 3 : 1;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  // Group 4 fax coding works on 1-bit images only; the other depths take LZW.
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, depth == 0 ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, depth == 0 ? 1 : 8);
  std::vector<std::uint16_t> map[3];
  if (depth <= 1) {
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  } else if (depth == 2) {
    for (auto& m : map) m.resize(256);
    for (int i = 0; i < 256; ++i) {
      const Rivo::Rgb& c = (*rows->dataModel().palette())[i];
      // TIFF colour maps have 16-bit entries. Multiplying by 257 repeats the byte, so 255 becomes
      // 65535 and 128 becomes 32896.
      map[0][i] = c.red * 257, map[1][i] = c.green * 257, map[2][i] = c.blue * 257;
    }
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    TIFFSetField(tiff, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
  } else {
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // Without this tag a reader can't tell what the fourth sample means; it is declared as alpha
    // not multiplied into the colours.
    if (depth == 5) {
      const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
      TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
  }
  TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(kDpi));
  TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(kDpi));
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  // The default strip size depends on the row's byte length, so width, samples and bits must be
  // set before it is asked for.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  // Sized for the four-byte pixels of depth 5; toRgb fills only the first three quarters.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(kWidth) * 4);
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* row = rows->nextRow();
    if (depth == 5) {
      for (int x = 0; x < kWidth; ++x) {
        line[4 * x] = row[4 * x + 2], line[4 * x + 1] = row[4 * x + 1], line[4 * x + 2] = row[4 * x],
                 line[4 * x + 3] = row[4 * x + 3];
      }
      row = line.data();
    } else if (depth >= 3) {
      toRgb(rows->dataModel(), row, line.data());
      row = line.data();
    }
    TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(row), y, 0);
  }
  // TIFFClose returns nothing, so the flush is asked for separately to learn whether the last data
  // was written.
  const bool flushed = TIFFFlush(tiff) == 1;
  TIFFClose(tiff);
  return flushed;
}

// Each format's own option type is filled and then returned as a plain CImageOption, which gives
// all table entries the same function type. BM_Writer sets the depth afterwards.
template <typename Option>
CImageOption optionOf() {
  Option option;
  option.setDpi(kDpi);
  option.setQuality(kQuality);
  return option;
}

// PNG must stay first, because main takes kFormats[0] for the PNG table. The runs keep pointers to
// these entries.
const Format kFormats[] = {
    {"PNG", ".png", writePngImage, optionOf<CPngOption>, directPng},
    {"JPEG", ".jpg", writeJpegImage, optionOf<CJpegOption>, directJpeg},
    {"TIF", ".tif", writeTifImage, optionOf<CTifOption>, directTiff},
    {"BMP", ".bmp", writeBmpImage, optionOf<CBmpOption>, nullptr},
    {"TGA", ".tga", writeTgaImage, optionOf<CTgaOption>, nullptr},
    {"PCX", ".pcx", writePcxImage, optionOf<CPcxOption>, nullptr},
};

void BM_Writer(benchmark::State& state, const Format* format, int depth) {
  CImageOption option = format->option();
  option.depthIndex = depth;
  const std::wstring path = folder().hostPath(std::string("writer") + format->extension);
  for (auto _ : state) {
    if (!format->writer(&sourceImage(), path, &option)) {
      // A skipped run is marked as an error, which keeps it out of the reporter's maps; returning
      // also avoids asking for the size of a file that may not exist.
      state.SkipWithError("the writer failed");
      return;
    }
  }
  // Counts the 32-bit source whatever the output depth, 3840 * 2160 * 4 = 33,177,600 bytes an
  // iteration, so rates compare across depths.
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
  state.counters["file_bytes"] =
      double(std::filesystem::file_size(folder() / ("writer" + std::string(format->extension))));
}

// Registered only for formats with a direct function, so the pointer isn't tested here.
void BM_Direct(benchmark::State& state, const Format* format, int depth) {
  const std::string path = (folder() / (std::string("direct") + format->extension)).string();
  for (auto _ : state) {
    if (!format->direct(path, depth)) {
      state.SkipWithError("the library call failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
  state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}

// Keeps each run's time per iteration, to print the ratios after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Saves the figures before passing the runs on to the usual console report. Failed runs get no
  // entry, and the tables leave them out. Times are in each run's own unit; since main registers
  // both kinds in milliseconds, their quotient has no unit.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) {
        seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        bytesPerSecond[run.benchmark_name()] =
            run.counters.count("bytes_per_second") ? double(run.counters.at("bytes_per_second")) : 0.0;
        fileBytes[run.benchmark_name()] =
            run.counters.count("file_bytes") ? double(run.counters.at("file_bytes")) : 0.0;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
  std::map<std::string, double> bytesPerSecond;
  std::map<std::string, double> fileBytes;
};

// Must match the name the library builds from the registered name, the fixed iteration count and
// the real-time setting, such as "Writer/PNG/mono/iterations:3/real_time". After a mismatch the
// lookups find nothing and the tables stay empty without an error.
std::string runName(const char* kind, const Format& format, int depth) {
  return std::string(kind) + "/" + format.name + "/" + kDepthNames[depth] +
         "/iterations:" + (format.direct ? "3" : "10") + "/real_time";
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Builds the image now, so that its cost doesn't fall into the first timed run.
  sourceImage();
  for (const Format& format : kFormats) {
    for (int depth = 0; depth < 6; ++depth) {
      const int iterations = format.direct ? 3 : 10;
      benchmark::RegisterBenchmark((std::string("Writer/") + format.name + "/" + kDepthNames[depth]).c_str(),
                                   BM_Writer, &format, depth)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(iterations)
          ->UseRealTime();
      if (format.direct) {
        benchmark::RegisterBenchmark(
            (std::string("Direct/") + format.name + "/" + kDepthNames[depth]).c_str(), BM_Direct, &format,
            depth)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->UseRealTime();
      }
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nWriter time / direct library time (goal: at most 1.15)\n");
  for (const Format& format : kFormats) {
    if (!format.direct) {
      continue;
    }
    std::printf("  %-4s", format.name);
    for (int depth = 0; depth < 6; ++depth) {
      const auto writer = reporter.seconds.find(runName("Writer", format, depth));
      const auto direct = reporter.seconds.find(runName("Direct", format, depth));
      // A run may be absent because it failed or a command-line filter left it out; its depth is
      // then not printed.
      if (writer != reporter.seconds.end() && direct != reporter.seconds.end()) {
        std::printf("  %s %.3f", kDepthNames[depth], writer->second / direct->second);
      }
    }
    std::printf("\n");
  }
  const Format& png = kFormats[0];
  std::printf(
      "\nPNG written on every core: time / libpng's on one (goal: at most 0.25), size / libpng's "
      "(goal: at most 1.02)\n ");
  for (int depth = 0; depth < 6; ++depth) {
    const std::string writer = runName("Writer", png, depth);
    const std::string direct = runName("Direct", png, depth);
    // Checking with count first keeps the operator[] below from inserting zero entries and
    // dividing by them.
    if (reporter.seconds.count(writer) != 0 && reporter.seconds.count(direct) != 0) {
      std::printf("  %s %.3f / %.4f", kDepthNames[depth], reporter.seconds[writer] / reporter.seconds[direct],
                  reporter.fileBytes[writer] / reporter.fileBytes[direct]);
    }
  }
  std::printf("\n");
  std::printf("\nHand-written writers, MB/s of 32-bit source pixels (goal: at least 500)\n");
  for (const Format& format : kFormats) {
    if (format.direct) {
      continue;
    }
    std::printf("  %-4s", format.name);
    for (int depth = 0; depth < 6; ++depth) {
      const auto rate = reporter.bytesPerSecond.find(runName("Writer", format, depth));
      if (rate != reporter.bytesPerSecond.end()) {
        // Shown in millions of bytes: an image of 33,177,600 bytes written in 50 ms prints as 664.
        std::printf("  %s %.0f", kDepthNames[depth], rate->second / 1e6);
      }
    }
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
