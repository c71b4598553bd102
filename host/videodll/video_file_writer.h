#pragma once
// One video file being written through FFmpeg: the container, the encoder and the conversion of the
// 32-bit frames to the encoder's pixels. Pictures go in upright; finish() flushes the encoder and
// closes the file. A writer dropped unfinished just closes what it wrote.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/videodll/ffmpeg_handles.h"
#include "host/videodll/frame_timing.h"
#include "host/videodll/video_format_spec.h"

namespace Korb::Video {

// A picture of R, G, B, A pixels (as the recorder hands them, see video_generator.h): `top` is its top line,
// `stride` the bytes from a line to the one below it (negative for a picture stored bottom line first).
struct FramePixels {
  const std::uint8_t* top = nullptr;
  int stride = 0;
};

struct VideoFileSettings {
  const VideoFormatSpec* format = nullptr;
  int width = 0;
  int height = 0;
  FrameTiming timing;
};

class VideoFileWriter {
 public:
  // Null (with a reason) when the container or the encoder cannot be set up or the file not opened.
  static std::unique_ptr<VideoFileWriter> open(const std::filesystem::path& path,
                                               const VideoFileSettings& settings, std::string& reason);

  // Encodes the picture as `copies` frames of the file.
  bool write(FramePixels picture, int copies);
  bool finish();

 private:
  VideoFileWriter() = default;
  bool setUpEncoder(const VideoFileSettings& settings, std::string& reason);
  bool setUpStream(const VideoFileSettings& settings, std::string& reason);
  bool setUpPictures(const VideoFileSettings& settings, std::string& reason);
  // Sends a frame (null: the end) and writes every packet the encoder has ready.
  bool encode(const AVFrame* frame);

  OutputContextHandle output_;
  CodecContextHandle codec_;
  ScalerHandle scaler_;
  FrameHandle picture_;
  PacketHandle packet_;
  AVStream* stream_ = nullptr;
  std::int64_t nextFrame_ = 0;
  int height_ = 0;
  int framePacketBytes_ = 0;
};

}  // namespace Korb::Video
