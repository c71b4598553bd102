#include "host/videodll/recording_generator.h"

#include <cstdio>

#include "host/ed/session_problems.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::Video {

namespace {

// Larger frames than this are refused before any memory is asked for them.
constexpr int kMaxFrameSide = 8192;

bool isUsableSide(int side) {
  return side > 0 && side <= kMaxFrameSide && side % 2 == 0;
}

void reportFailure(const std::string& reason) {
  std::fprintf(stderr, "NyAnimationVideo: the recording stopped: %s\n", reason.c_str());
  Korb::SessionProblems::instance().note(Korb::Problem::kOutputNotWritten,
                                         L"video not written: " + Korb::fromUtf8(reason));
}

}  // namespace

RecordingGenerator::~RecordingGenerator() {
  finishRecording();
}

void RecordingGenerator::Delete(int flag) {
  finishRecording();
  if (flag & 1) {
    delete this;
  }
}

int RecordingGenerator::AddFrame(HBITMAP bitmap) {
  try {
    if (state_ == State::configuring) {
      if (const int answer = startRecording(); answer != kVideoFrameAccepted) {
        return stop(answer);
      }
    }
    if (state_ != State::recording) {
      return kVideoFrameAfterStop;
    }
    return writeFrame(bitmap);
  } catch (...) {
    reportFailure("an unexpected error (out of memory)");
    return stop(kVideoFrameWriteFailed);
  }
}

bool RecordingGenerator::SetFormat(int format) {
  const VideoFormatSpec* found = findVideoFormat(format);
  const AVCodec* codec = nullptr;
  if (found == nullptr || av_guess_format(found->container, nullptr, nullptr) == nullptr ||
      availableEncoder(*found, &codec) == nullptr) {
    return false;
  }
  format_ = found;
  return true;
}

void RecordingGenerator::SetFrameRate(int framesPerSecond) {
  framesPerSecond_ = framesPerSecond;
}

// A file needs no count in advance: each container is finished from what was written.
void RecordingGenerator::SetFrameCount(int /*frames*/) {}

void RecordingGenerator::SetFrameSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void RecordingGenerator::SetFileName(std::wstring fileName) {
  fileName_ = std::move(fileName);
}

void RecordingGenerator::AbandonRecording() {
  if (state_ != State::finished) {
    stop(kVideoFrameAfterStop);
  }
}

bool RecordingGenerator::settingsUsable() const {
  return format_ != nullptr && framesPerSecond_ >= 1 && framesPerSecond_ <= kMaxFrameRate &&
         isUsableSide(width_) && isUsableSide(height_) && !fileName_.empty();
}

int RecordingGenerator::startRecording() {
  if (!settingsUsable()) {
    reportFailure("format, frame rate, frame size or file name not usable");
    return kVideoFrameBadSettings;
  }
  std::string reason;
  const std::filesystem::path target = nativePath(fileName_);
  file_ = PendingVideoFile::create(target, reason);
  if (file_) {
    timing_ = frameTimingFor(framesPerSecond_, format_->mpegFrameRates);
    writer_ =
        VideoFileWriter::open(file_->path(), VideoFileSettings{format_, width_, height_, timing_}, reason);
  }
  if (!writer_) {
    reportFailure(reason);
    return kVideoFrameWriteFailed;
  }
  state_ = State::recording;
  return kVideoFrameAccepted;
}

int RecordingGenerator::writeFrame(HBITMAP bitmap) {
  std::optional<FramePixels> picture = reader_.read(bitmap, width_, height_);
  if (!picture) {
    reportFailure("a frame that is not a 32-bit bitmap of " + std::to_string(width_) + " x " +
                  std::to_string(height_));
    return stop(kVideoFrameRefused);
  }
  const FramePixels upright = format_->upsideDownFrames ? upsideDown(*picture, height_) : *picture;
  if (!writer_->write(upright, timing_.copiesOf(framesWritten_))) {
    reportFailure("the encoder or the file failed");
    return stop(kVideoFrameWriteFailed);
  }
  ++framesWritten_;
  return kVideoFrameAccepted;
}

int RecordingGenerator::stop(int answer) {
  writer_.reset();
  file_.reset();
  state_ = State::stopped;
  return answer;
}

void RecordingGenerator::finishRecording() {
  try {
    if (state_ == State::recording) {
      const bool written = writer_->finish();
      writer_.reset();
      if (!written || !file_->commit()) {
        reportFailure("the file could not be finished");
      }
    }
  } catch (...) {
    // Nothing may escape into the caller; the file is discarded below.
  }
  stop(kVideoFrameAccepted);
  state_ = State::finished;
}

}  // namespace Korb::Video
