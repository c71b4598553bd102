// Recording 120 frames of 1280 x 720 from prepared images, through the module's hand-off of a drawn
// frame (copied into a bitmap in the generator's row and byte order, made a GDI bitmap) and the
// host's video generator ("NyAnimationVideo.dll", loaded as the module loads it), and through
// FFmpeg's libraries used directly with the same codec and settings. Each format reports both times and their
// ratio; the goal is a ratio of at most 1.2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/img/rivo_image.h"
#include "hostapi/video/video_generator.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/gdiplus.h"
#include "hostapi/win/library_loader.h"
#include "render/animation/frame_bitmap_copy.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// Both recordings share these values, so a change here alters both sides of the ratio equally.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 120;
constexpr int kRate = 30;

// A camera moving over a textured scene: a gradient with a checker pattern and a bright block, all
// shifted a little every frame, so that the encoders see motion everywhere.
class PreparedFrames {
 public:
  PreparedFrames() {
    for (int i = 0; i < kFrames; ++i) {
      BITMAPINFO info{};
      info.bmiHeader.biWidth = kWidth;
      // A negative height makes the rows run top down, so the first line painted is the top of the
      // picture.
      info.bmiHeader.biHeight = -kHeight;
      info.bmiHeader.biBitCount = 32;
      void* bits = nullptr;
      // The section owns the memory behind bits: the pointers in pixels stay valid only until the
      // destructor deletes the bitmaps.
      bitmaps.push_back(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
      pixels.push_back(static_cast<std::uint8_t*>(bits));
      paint(static_cast<std::uint8_t*>(bits), i);
      images.push_back(imageOf(static_cast<const std::uint8_t*>(bits)));
    }
  }
  ~PreparedFrames() {
    for (HBITMAP bitmap : bitmaps) {
      DeleteObject(bitmap);
    }
  }
  std::vector<HBITMAP> bitmaps;
  std::vector<std::uint8_t*> pixels;
  // The same pictures as the module holds a drawn frame: an image of the imaging toolkit.
  std::vector<std::unique_ptr<Rivo::Image>> images;

 private:
  // The pixels are copied into a buffer the image takes over, so it doesn't depend on the bitmap's
  // life. Rows are packed, 1280 * 4 = 5120 bytes each.
  static std::unique_ptr<Rivo::Image> imageOf(const std::uint8_t* bits) {
    const std::size_t stride = std::size_t(kWidth) * 4;
    auto buffer = std::make_unique<std::uint8_t[]>(stride * kHeight);
    std::copy(bits, bits + stride * kHeight, buffer.get());
    return std::make_unique<Rivo::Image>(std::move(buffer), Rivo::Size{kWidth, kHeight}, stride,
                                         Rivo::RgbModel(32));
  }

  // The pattern moves 3 pixels a frame and the block 6. In the last frame, 119, the block is
  // centred on x = 914, so it never leaves the picture.
  static void paint(std::uint8_t* bits, int frame) {
    const int shift = frame * 3;
    for (int y = 0; y < kHeight; ++y) {
      std::uint8_t* line = bits + static_cast<size_t>(y) * kWidth * 4;
      for (int x = 0; x < kWidth; ++x) {
        const int u = x + shift;
        const int v = y + shift / 2;
        const bool checker = ((u / 40) + (v / 40)) % 2 == 0;
        const bool block = std::abs(x - (200 + frame * 6)) < 80 && std::abs(y - 360) < 80;
        // The cast wraps the gradient: u reaches 1279 + 357 = 1636 in the last frame, which scales
        // to 325 and is stored as 69 before the checker's bit is flipped.
        line[x * 4 + 0] = std::uint8_t(block ? 250 : (u * 255 / kWidth) ^ (checker ? 0x20 : 0));
        line[x * 4 + 1] = std::uint8_t(block ? 250 : (v * 255 / kHeight));
        // The wave stays within 60 of 128, so this channel lies between 68 and 188 outside the
        // block and can't wrap.
        line[x * 4 + 2] = std::uint8_t(block ? 40 : 128 + int(60 * std::sin((u + v) * 0.02)));
        line[x * 4 + 3] = 255;
      }
    }
  }
};

// The frames are painted once, on the first call, and then shared by both recorders, which must
// therefore only read them.
const PreparedFrames& frames() {
  static const PreparedFrames prepared;
  return prepared;
}

// The process id keeps two benchmark runs at the same time from writing to each other's files.
std::filesystem::path scratchFile(const char* extension) {
  return std::filesystem::temp_directory_path() /
         ("korb-bench-video-" + std::to_string(::getpid()) + "." + extension);
}

// --- FFmpeg used directly, with the generator's settings for each format ---

struct DirectFormat {
  const char* container;
  const char* encoder;
  // Zero requests no particular tag and leaves the choice to the muxer.
  std::uint32_t codecTag;
  bool quantiser;  // constant quantiser 3
  int gop;         // 0: the encoder's default
  int bFrames;     // -1: the encoder's default
  int bufferBits;  // the program stream's decoder buffer
};

// A key frame interval of kRate is one second of video, and 15 is half a second. Any format not
// named here gets the MOV settings.
DirectFormat directFormat(int format) {
  switch (format) {
    case kVideoFormatAvi:
      return {"avi", "mpeg4", MKTAG('X', 'V', 'I', 'D'), true, kRate, 0, 0};
    case kVideoFormatWmv:
      return {"asf", "wmv2", 0, true, kRate, -1, 0};
    case kVideoFormatMpg:
      return {"mpeg", "mpeg1video", 0, true, 15, 2, 1023 * 16384};
    default:
      return {"mov", "libx264", 0, false, 0, -1, 0};
  }
}

// Writes out every packet the encoder has ready. EAGAIN (it wants another frame) and EOF (it is
// fully flushed) both count as success, so the same loop serves after each frame and after the
// final flush.
bool drain(AVCodecContext* codec, AVFormatContext* output, AVStream* stream, AVPacket* packet) {
  for (;;) {
    const int received = avcodec_receive_packet(codec, packet);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
      return true;
    }
    if (received < 0) {
      return false;
    }
    // One tick is one frame only in the codec's time base, so a missing duration has to be filled
    // in before the rescaling.
    if (packet->duration == 0) {
      packet->duration = 1;
    }
    // The muxer may have chosen its own time base when the header was written. With 1/90000, for
    // example, frame 1 at 1/30 becomes 3000.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // This call takes over the packet's data and leaves the packet blank, so the loop can receive
    // into it again.
    if (av_interleaved_write_frame(output, packet) < 0) {
      return false;
    }
  }
}

// Opens encoder and container, converts and encodes each frame, then flushes and writes the
// trailer. Once ok turns false the remaining encoding steps are skipped, but the releases at the
// end still run.
bool encodeDirectly(int format, const std::filesystem::path& path) {
  const DirectFormat settings = directFormat(format);
  AVFormatContext* output = nullptr;
  avformat_alloc_output_context2(&output, nullptr, settings.container, nullptr);
  const AVCodec* encoder = avcodec_find_encoder_by_name(settings.encoder);
  AVCodecContext* codec = avcodec_alloc_context3(encoder);
  codec->width = kWidth;
  codec->height = kHeight;
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // With one tick per frame, the frame index can serve directly as the timestamp.
  codec->time_base = AVRational{1, kRate};
  codec->framerate = AVRational{kRate, 1};
  codec->sample_aspect_ratio = AVRational{1, 1};
  codec->codec_tag = settings.codecTag;
  // Raises this encoder's messages by 8, from info to verbose, so that they stay hidden at
  // FFmpeg's default log level.
  codec->log_level_offset = AV_LOG_VERBOSE - AV_LOG_INFO;
  if (settings.quantiser) {
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    // Quality is given in lambda units, 118 per quantiser step, so quantiser 3 is 354. It takes
    // effect through the flag set above.
    codec->global_quality = FF_QP2LAMBDA * 3;
  }
  if (settings.gop > 0) {
    codec->gop_size = settings.gop;
  }
  if (settings.bFrames >= 0) {
    codec->max_b_frames = settings.bFrames;
  }
  // Containers such as MOV keep the codec headers outside the packets. The encoder must know this
  // before it is opened, since it produces those headers then.
  if (output->oformat->flags & AVFMT_GLOBALHEADER) {
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  bool ok = avcodec_open2(codec, encoder, nullptr) >= 0;
  AVStream* stream = avformat_new_stream(output, nullptr);
  // Copied after the encoder is opened, so that the headers it generated reach the container too.
  avcodec_parameters_from_context(stream->codecpar, codec);
  // This is only a wish: writing the header may replace it, which is why drain rescales every
  // timestamp.
  stream->time_base = codec->time_base;
  stream->avg_frame_rate = codec->framerate;
  // The muxer reads the buffer size while writing the header, so it has to be attached before
  // that.
  if (settings.bufferBits > 0) {
    auto* properties = reinterpret_cast<AVCPBProperties*>(
        av_stream_new_side_data(stream, AV_PKT_DATA_CPB_PROPERTIES, sizeof(AVCPBProperties)));
    *properties = AVCPBProperties{};
    properties->buffer_size = settings.bufferBits;
  }
  // The "file:" prefix makes FFmpeg take the rest as a local path, even if it contains a colon.
  ok = ok && avio_open(&output->pb, ("file:" + path.string()).c_str(), AVIO_FLAG_WRITE) >= 0 &&
       avformat_write_header(output, nullptr) >= 0;

  // Source and target have the same size, so this converts only the pixel format: packed RGBA to
  // planar YUV with halved colour resolution.
  SwsContext* scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGBA, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = kWidth;
  picture->height = kHeight;
  av_frame_get_buffer(picture, 0);
  AVPacket* packet = av_packet_alloc();
  for (int i = 0; ok && i < kFrames; ++i) {
    // The encoder may still hold a reference to the previous picture; this gives the frame a
    // buffer of its own before it is overwritten.
    av_frame_make_writable(picture);
    const std::uint8_t* const source[] = {frames().pixels[i]};
    const int stride[] = {kWidth * 4};
    sws_scale(scaler, source, stride, 0, kHeight, picture->data, picture->linesize);
    picture->pts = i;
    ok = avcodec_send_frame(codec, picture) >= 0 && drain(codec, output, stream, packet);
  }
  // A null frame tells the encoder that no more are coming, and it then releases the pictures it
  // held back for B-frames or lookahead. They must be written before the trailer.
  ok = ok && avcodec_send_frame(codec, nullptr) >= 0 && drain(codec, output, stream, packet) &&
       av_write_trailer(output) >= 0;
  av_packet_free(&packet);
  av_frame_free(&picture);
  sws_freeContext(scaler);
  avcodec_free_context(&codec);
  // The file is closed first, because its handle is reached through the output context freed next.
  avio_closep(&output->pb);
  avformat_free_context(output);
  return ok;
}

// --- the host's generator ---

class VideoLibrary {
 public:
  // Loaded once per benchmark, outside the timed work; generators must be gone before the
  // destructor unloads their code.
  VideoLibrary() : library_(LoadLibraryW(L"NyAnimationVideo.dll")) {}
  ~VideoLibrary() { FreeLibrary(library_); }
  CVideoGenerator* makeGenerator() const {
    // A failed load or a missing export ends as a null generator, which the recording reports as a
    // failure.
    auto initialize = reinterpret_cast<InitializeCVideoGeneratorFunction>(
        GetProcAddress(library_, "InitializeCVideoGenerator"));
    return initialize != nullptr ? initialize() : nullptr;
  }

 private:
  HMODULE library_;
};

// What the module does with each drawn frame of a recording.
bool handOver(CVideoGenerator& generator, const Rivo::Image& image, int format) {
  Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppRGB);
  // The row order depends on the format, so it is settled while copying and the generator receives
  // the rows as it expects them.
  if (!copyIntoBitmap(image, flipsRows(format, true), bitmap)) {
    return false;
  }
  HBITMAP handle = nullptr;
  // GetHBITMAP creates a separate GDI bitmap that the caller owns. It is deleted below whether or
  // not the frame was accepted; otherwise each of the 120 frames would leak one.
  if (bitmap.GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &handle) != Gdiplus::Ok) {
    return false;
  }
  const bool accepted = generator.AddFrame(handle) == kVideoFrameAccepted;
  DeleteObject(handle);
  return accepted;
}

bool recordThroughGenerator(const VideoLibrary& library, int format, const std::filesystem::path& path) {
  CVideoGenerator* generator = library.makeGenerator();
  if (generator == nullptr) {
    return false;
  }
  // All settings are made before the first frame is handed over.
  generator->SetFrameRate(kRate);
  generator->SetFrameCount(kFrames);
  generator->SetFormat(format);
  generator->SetFrameSize(kWidth, kHeight);
  generator->SetFileName(Korb::hostPath(path));
  bool ok = true;
  for (int i = 0; ok && i < kFrames; ++i) {
    ok = handOver(*generator, *frames().images[i], format);
  }
  // Runs after a failed frame too, so the generator is always given up. The file is looked for
  // only afterwards.
  generator->Delete(1);
  return ok && std::filesystem::exists(path);
}

template <class Work>
double secondsOf(Work&& work, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  // work() stands first so that it runs even after an earlier failure; a single failure keeps ok
  // false for good.
  ok = work() && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void recordVideo(benchmark::State& state, int format, const char* extension) {
  const VideoLibrary library;
  // Paints the frames now; otherwise the first recording timed would pay for it.
  frames();
  const std::filesystem::path directFile = scratchFile(extension);
  const std::filesystem::path generatorFile = scratchFile((std::string("gen.") + extension).c_str());
  double directSeconds = 0;
  double generatorSeconds = 0;
  bool ok = true;
  bool generatorFirst = false;
  for (auto _ : state) {
    // The order alternates so that neither side always runs with warm caches.
    auto direct = [&] { return secondsOf([&] { return encodeDirectly(format, directFile); }, ok); };
    auto generator = [&] {
      return secondsOf([&] { return recordThroughGenerator(library, format, generatorFile); }, ok);
    };
    // Both start without an old file to replace.
    std::filesystem::remove(directFile);
    // The removal also gives the generator's existence check its meaning: a file left from the
    // previous iteration would let a failed recording pass.
    std::filesystem::remove(generatorFile);
    double generated = 0;
    if (generatorFirst) {
      generated = generator();
      directSeconds += direct();
    } else {
      directSeconds += direct();
      generated = generator();
    }
    // With four iterations each side goes first twice.
    generatorFirst = !generatorFirst;
    generatorSeconds += generated;
    // The time reported for the benchmark itself is the generator's alone; the direct time appears
    // only in the counters.
    state.SetIterationTime(generated);
  }
  std::filesystem::remove(directFile);
  std::filesystem::remove(generatorFile);
  // A failed recording may have stopped early, so its times are reported as an error instead of a
  // ratio.
  if (!ok) {
    state.SkipWithError("a recording failed");
    return;
  }
  state.counters["direct_s"] = directSeconds / double(state.iterations());
  state.counters["generator_s"] = generatorSeconds / double(state.iterations());
  state.counters["ratio"] = generatorSeconds / directSeconds;
}

}  // namespace

// The iteration count should stay even, or one side would go first more often than the other.
BENCHMARK_CAPTURE(recordVideo, AVI, kVideoFormatAvi, "avi")
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recordVideo, WMV, kVideoFormatWmv, "wmv")
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recordVideo, MPG, kVideoFormatMpg, "mpg")
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recordVideo, MOV, kVideoFormatMov, "mov")
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
