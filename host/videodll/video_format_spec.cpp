/*
 * Ties each format number to a container, its possible encoders and their settings. A format is
 * looked up by number, then its encoders are tried in order until one is found in the FFmpeg build
 * at hand, and the writer runs that encoder's configure function before opening it. The table is a
 * static that is never changed, so pointers into it stay valid while recordings use them.
 */
#include "host/videodll/video_format_spec.h"

#include <array>

#include "hostapi/video/video_generator.h"

namespace Korb::Video {

namespace {

constexpr int kQuantiser = 3;
constexpr int kMpegGroupOfPictures = 15;
constexpr int kMpegBFrames = 2;
// The largest video buffer an MPEG-1 sequence header can announce (1023 units of 16 kbit), room for
// the large intra frames a constant quantiser gives at high resolutions.
constexpr int kMpegBufferBits = 1023 * 16384;
constexpr int kMpegPacketBytes = 2048;

void useConstantQuantiser(AVCodecContext& codec) {
  codec.flags |= AV_CODEC_FLAG_QSCALE;
  // FFmpeg counts quality in lambda units of 118 per quantiser step, so 3 becomes 354.
  codec.global_quality = FF_QP2LAMBDA * kQuantiser;
}

void configureMpeg4(AVCodecContext& codec, int outputRate) {
  useConstantQuantiser(codec);
  // The group is counted in frames, so a length equal to the rate is one second: 25 frames at 25
  // per second.
  codec.gop_size = outputRate;
  codec.max_b_frames = 0;
}

void configureWmv2(AVCodecContext& codec, int outputRate) {
  useConstantQuantiser(codec);
  codec.gop_size = outputRate;
}

void configureMpeg1(AVCodecContext& codec, int /*outputRate*/) {
  useConstantQuantiser(codec);
  codec.gop_size = kMpegGroupOfPictures;
  codec.max_b_frames = kMpegBFrames;
}

void configureX264(AVCodecContext& /*codec*/, int /*outputRate*/) {}

const std::array<VideoFormatSpec, 4>& formats() {
  static const std::array<VideoFormatSpec, 4> table{{
      {kVideoFormatAvi, "avi", {{"mpeg4", MKTAG('X', 'V', 'I', 'D'), configureMpeg4}}, false, false, 0, 0},
      {kVideoFormatWmv, "asf", {{"wmv2", 0, configureWmv2}}, false, false, 0, 0},
      {kVideoFormatMpg,
       "mpeg",
       {{"mpeg1video", 0, configureMpeg1}},
       false,
       true,
       kMpegBufferBits,
       kMpegPacketBytes},
      {kVideoFormatMov,
       "mov",
       {{"libx264", 0, configureX264}, {"mpeg4", 0, configureMpeg4}},
       true,
       false,
       0,
       0},
  }};
  return table;
}

}  // namespace

const VideoFormatSpec* findVideoFormat(int number) {
  for (const VideoFormatSpec& format : formats()) {
    if (format.number == number) {
      return &format;
    }
  }
  return nullptr;
}

const EncoderChoice* availableEncoder(const VideoFormatSpec& format, const AVCodec** codec) {
  for (const EncoderChoice& choice : format.encoders) {
    // An encoder left out of the build gives null here, and the loop goes on to the next choice,
    // as from libx264 to mpeg4.
    if (const AVCodec* found = avcodec_find_encoder_by_name(choice.encoder)) {
      *codec = found;
      return &choice;
    }
  }
  *codec = nullptr;
  return nullptr;
}

}  // namespace Korb::Video
