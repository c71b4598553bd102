#pragma once
// Owning handles for the FFmpeg objects a video file needs, each released the way its library wants.
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Korb::Video {

struct CodecContextRelease {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameRelease {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketRelease {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerRelease {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
// Closes the file the muxer writes to (when it opened one) and frees the muxer.
struct OutputContextRelease {
  void operator()(AVFormatContext* output) const {
    if (output->pb != nullptr && !(output->oformat->flags & AVFMT_NOFILE)) {
      avio_closep(&output->pb);
    }
    avformat_free_context(output);
  }
};

using CodecContextHandle = std::unique_ptr<AVCodecContext, CodecContextRelease>;
using FrameHandle = std::unique_ptr<AVFrame, FrameRelease>;
using PacketHandle = std::unique_ptr<AVPacket, PacketRelease>;
using ScalerHandle = std::unique_ptr<SwsContext, ScalerRelease>;
using OutputContextHandle = std::unique_ptr<AVFormatContext, OutputContextRelease>;

}  // namespace Korb::Video
