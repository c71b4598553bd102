#pragma once
// What each video format of the generator is written with: the container, the codecs its players
// expect (the first one this FFmpeg build has is used) and their settings.
//   AVI  MPEG-4 Part 2 (tagged XVID) in AVI, constant quantiser 3, a key frame every second
//   WMV  Windows Media Video 8 (WMV2) in ASF, constant quantiser 3, a key frame every second
//   MPG  MPEG-1 video in an MPEG-1 program stream, constant quantiser 3, groups of 15 with two
//        B-frames; rates as frame_timing.h maps them. Program stream packets carry the time of the
//        first frame that starts in them, and players (and ffprobe) take a file's length from the
//        last such time, so each frame is stuffed with zero bytes (which MPEG video allows before any
//        start code) to at least one packet: then every frame starts a packet and the length is right.
//   MOV  H.264 (libx264, its default preset and quality) in QuickTime; where libx264 is missing,
//        MPEG-4 Part 2 as for AVI
// All encode 4:2:0 YUV, so a frame's width and height are even.
#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace Korb::Video {

struct EncoderChoice {
  const char* encoder;     // FFmpeg's encoder name
  std::uint32_t codecTag;  // the container's tag for it, 0 for the container's default
  // Sets the codec's settings beyond size, rate and pixel format; `outputRate` is the file's rate.
  void (*configure)(AVCodecContext& codec, int outputRate);
};

struct VideoFormatSpec {
  int number;             // CVideoFormat
  const char* container;  // FFmpeg's muxer name
  std::vector<EncoderChoice> encoders;
  bool upsideDownFrames;  // frames come with the bottom line of the picture first
  bool mpegFrameRates;    // only the MPEG-1 frame rates
  int streamBufferBits;   // the decoder buffer the container announces, 0 for none
  // The container's packet size; every frame is stuffed to at least this many bytes (0: neither).
  int framePacketBytes;
};

// Null for a number that is not a format.
const VideoFormatSpec* findVideoFormat(int number);
// The first encoder of the format that this FFmpeg build has, with its codec; null when none.
const EncoderChoice* availableEncoder(const VideoFormatSpec& format, const AVCodec** codec);

}  // namespace Korb::Video
