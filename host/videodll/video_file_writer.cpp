/*
 * Encodes RGBA pictures into a video file through FFmpeg. Opening sets up the muxer, the encoder,
 * the stream and the conversion buffers in that order, and only then creates the file and writes
 * its header. Each write converts one picture to planar YUV and sends it to the encoder once per
 * copy, and the packets that come out go straight to the container. Finishing has to come last,
 * because an encoder may hold frames back until it is told that the input has ended.
 */
#include "host/videodll/video_file_writer.h"

#include <cstring>

namespace Korb::Video {

namespace {

constexpr AVPixelFormat kFramePixels = AV_PIX_FMT_RGBA;
constexpr AVPixelFormat kEncodedPixels = AV_PIX_FMT_YUV420P;

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

// Tells the muxer how large a decoder buffer the stream needs, for containers that announce it.
bool announceBuffer(AVStream& stream, int bufferBits) {
  // The stream owns this block and frees it with itself, so the pointer is only borrowed to fill
  // it in.
  auto* properties = reinterpret_cast<AVCPBProperties*>(
      av_stream_new_side_data(&stream, AV_PKT_DATA_CPB_PROPERTIES, sizeof(AVCPBProperties)));
  if (properties == nullptr) {
    return false;
  }
  *properties = AVCPBProperties{};
  properties->buffer_size = bufferBits;
  return true;
}

// Zero bytes after a frame, up to `bytes` in all.
bool stuffTo(AVPacket& packet, int bytes) {
  // With 2048 bytes wanted, a packet of 1500 gets 548 zeros; one of 5000 gives a negative number
  // and stays as it is, as does every packet when `bytes` is 0.
  const int missing = bytes - packet.size;
  if (missing <= 0) {
    return true;
  }
  // Growing raises packet.size and may move the data, so the old end is noted first and
  // packet.data is read again afterwards.
  const int oldSize = packet.size;
  if (av_grow_packet(&packet, missing) < 0) {
    return false;
  }
  std::memset(packet.data + oldSize, 0, static_cast<size_t>(missing));
  return true;
}

}  // namespace

std::unique_ptr<VideoFileWriter> VideoFileWriter::open(const std::filesystem::path& path,
                                                       const VideoFileSettings& settings,
                                                       std::string& reason) {
  std::unique_ptr<VideoFileWriter> writer(new VideoFileWriter());
  AVFormatContext* output = nullptr;
  const int made = avformat_alloc_output_context2(&output, nullptr, settings.format->container, nullptr);
  if (made < 0 || output == nullptr) {
    reason = std::string("no container ") + settings.format->container;
    return nullptr;
  }
  // The handle takes the context over before the next step can fail, so the early returns below
  // need no cleanup of their own.
  writer->output_.reset(output);
  output->packet_size = static_cast<unsigned>(settings.format->framePacketBytes);
  writer->framePacketBytes_ = settings.format->framePacketBytes;
  // The order matters: the encoder setup reads the container's flags, and the stream setup copies
  // its parameters from the opened encoder. The first failure stops the chain and leaves its own
  // reason.
  if (!writer->setUpEncoder(settings, reason) || !writer->setUpStream(settings, reason) ||
      !writer->setUpPictures(settings, reason)) {
    return nullptr;
  }
  // "file:" keeps a name with a colon in it from being taken for another protocol.
  const std::string url = "file:" + path.string();
  int status = avio_open(&writer->output_->pb, url.c_str(), AVIO_FLAG_WRITE);
  if (status >= 0) {
    status = avformat_write_header(writer->output_.get(), nullptr);
  }
  // The header is tried only when the file could be opened, so the status here is that of the
  // first step that failed.
  if (status < 0) {
    reason = "cannot write " + path.string() + ": " + errorText(status);
    return nullptr;
  }
  return writer;
}

bool VideoFileWriter::setUpEncoder(const VideoFileSettings& settings, std::string& reason) {
  const AVCodec* codec = nullptr;
  const EncoderChoice* choice = availableEncoder(*settings.format, &codec);
  if (choice == nullptr) {
    reason = std::string("no encoder for ") + settings.format->container;
    return false;
  }
  codec_.reset(avcodec_alloc_context3(codec));
  if (!codec_) {
    reason = "out of memory";
    return false;
  }
  AVCodecContext& context = *codec_;
  // The encoder's notes and statistics of every recording are not the host's to print; its warnings
  // and errors still are.
  context.log_level_offset = AV_LOG_VERBOSE - AV_LOG_INFO;
  context.width = settings.width;
  context.height = settings.height;
  context.pix_fmt = kEncodedPixels;
  // One tick is one frame: at a rate of 25, the frame with time 50 is shown at second 2.
  context.time_base = AVRational{1, settings.timing.outputRate};
  context.framerate = AVRational{settings.timing.outputRate, 1};
  context.sample_aspect_ratio = AVRational{1, 1};
  context.codec_tag = choice->codecTag;
  // The format's own settings must be in place before avcodec_open2, which reads them once for the
  // whole recording.
  choice->configure(context, settings.timing.outputRate);
  // Such containers keep the codec's headers in their own header instead of in the key frames, and
  // the encoder must know this before it is opened.
  if (output_->oformat->flags & AVFMT_GLOBALHEADER) {
    context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  const int status = avcodec_open2(codec_.get(), codec, nullptr);
  if (status < 0) {
    reason = std::string("cannot open encoder ") + choice->encoder + ": " + errorText(status);
    return false;
  }
  return true;
}

bool VideoFileWriter::setUpStream(const VideoFileSettings& settings, std::string& reason) {
  stream_ = avformat_new_stream(output_.get(), nullptr);
  if (stream_ == nullptr || avcodec_parameters_from_context(stream_->codecpar, codec_.get()) < 0 ||
      (settings.format->streamBufferBits > 0 &&
       !announceBuffer(*stream_, settings.format->streamBufferBits))) {
    reason = "cannot make the video stream";
    return false;
  }
  // This is a wish: writing the header may give the stream another time base, which is why
  // encode() rescales each packet.
  stream_->time_base = codec_->time_base;
  stream_->avg_frame_rate = codec_->framerate;
  stream_->r_frame_rate = codec_->framerate;
  return true;
}

bool VideoFileWriter::setUpPictures(const VideoFileSettings& settings, std::string& reason) {
  // Source and target have the same size, so only the pixel format changes.
  scaler_.reset(sws_getContext(settings.width, settings.height, kFramePixels, settings.width, settings.height,
                               kEncodedPixels, SWS_BILINEAR, nullptr, nullptr, nullptr));
  picture_.reset(av_frame_alloc());
  packet_.reset(av_packet_alloc());
  if (!scaler_ || !picture_ || !packet_) {
    reason = "out of memory";
    return false;
  }
  picture_->format = kEncodedPixels;
  picture_->width = settings.width;
  picture_->height = settings.height;
  // The buffer is laid out from the format, width and height, so these are set first.
  if (av_frame_get_buffer(picture_.get(), 0) < 0) {
    reason = "out of memory";
    return false;
  }
  height_ = settings.height;
  return true;
}

// The picture is converted once, however many copies follow. With nextFrame_ at 10, two copies get
// the times 10 and 11; zero copies add no frame and leave the count alone.
bool VideoFileWriter::write(FramePixels picture, int copies) {
  // The encoder may still hold the last picture; it gets a buffer of its own then.
  if (av_frame_make_writable(picture_.get()) < 0) {
    return false;
  }
  const std::uint8_t* const source[] = {picture.top};
  const int sourceStride[] = {picture.stride};
  sws_scale(scaler_.get(), source, sourceStride, 0, height_, picture_->data, picture_->linesize);
  for (int copy = 0; copy < copies; ++copy) {
    picture_->pts = nextFrame_++;
    if (!encode(picture_.get())) {
      return false;
    }
  }
  return true;
}

// Each call stands to the left of its &&, so a failed flush still gets its trailer and the file is
// closed in any case. The answer is true only when all three steps worked.
bool VideoFileWriter::finish() {
  const bool flushed = encode(nullptr);
  const bool closed = av_write_trailer(output_.get()) >= 0 && flushed;
  return avio_closep(&output_->pb) >= 0 && closed;
}

bool VideoFileWriter::encode(const AVFrame* frame) {
  if (avcodec_send_frame(codec_.get(), frame) < 0) {
    return false;
  }
  for (;;) {
    const int received = avcodec_receive_packet(codec_.get(), packet_.get());
    // Both codes are normal ends: the encoder wants another frame, or it has given out its last
    // packet after the flush.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
      return true;
    }
    if (received < 0) {
      return false;
    }
    // Every packet is one frame of the file.
    if (packet_->duration == 0) {
      packet_->duration = 1;
    }
    if (!stuffTo(*packet_, framePacketBytes_)) {
      return false;
    }
    // Times and duration go from encoder ticks to stream ticks, so the duration must be set before
    // this. From 1/25 to 1/90000, one frame becomes 3600.
    av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    // This call takes over the packet's data and leaves the packet blank, ready for the next
    // round.
    if (av_interleaved_write_frame(output_.get(), packet_.get()) < 0) {
      return false;
    }
  }
}

}  // namespace Korb::Video
