/*
 * Takes a recording from its settings to a finished video file. The first AddFrame checks the
 * settings and opens file and writer; each frame is then read, turned over if the format asks for
 * it, and written as often as the timing says. Finishing completes the writer and then puts the
 * file in place. Failures are reported through fail, and stop drops the writer and the file, after
 * which no frame is accepted.
 */
#include "host/videodll/recording_generator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/ed/session_problems.h"
#include "host/testkit/failures.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::Video {

namespace {

// Larger frames than this are refused before any memory is asked for them.
constexpr int kMaxFrameSide = 8192;

// Less room than this in the file's folder after a failed write: the disk is taken to be full.
constexpr std::uintmax_t kFullDiskMargin = 1 << 20;

bool isUsableSide(int side) {
  return side > 0 && side <= kMaxFrameSide && side % 2 == 0;
}

// A test's stand-in for a disk that fills up while a frame is written ("videoDiskFull:frame") or
// while the file is finished ("videoDiskFull:finish").
bool diskFullSwitched(const wchar_t* when) {
  return Korb::Testkit::shouldFail(std::wstring(L"videoDiskFull:") + when);
}

// Why a write into the file failed, as the user can act on it: a full disk is named as such.
std::string writeFailureReason(const std::filesystem::path& target, bool diskFull) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(target.parent_path(), error);
  // When the free space cannot be read, only the test switch can name the disk as full.
  if (diskFull || (!error && space.available < kFullDiskMargin)) {
    return "the disk is full (" + target.parent_path().string() + ")";
  }
  return "the file could not be written (" + target.string() + ")";
}

}  // namespace

void RecordingGenerator::fail(const std::string& reason) {
  std::fprintf(stderr, "NyAnimationVideo: the recording stopped: %s\n", reason.c_str());
  Korb::SessionProblems::instance().note(Korb::Problem::kOutputNotWritten,
                                         L"video not written: " + Korb::fromUtf8(reason));
  // The first reason is kept for FailureReason; later ones are still printed and noted.
  if (failure_.empty()) {
    failure_ = reason;
  }
}

bool RecordingGenerator::FinishRecording() {
  return finishRecording();
}

std::wstring RecordingGenerator::FailureReason() const {
  return Korb::fromUtf8(failure_);
}

RecordingGenerator::~RecordingGenerator() {
  // Destroying the object completes a running recording; to discard it, call AbandonRecording
  // first.
  finishRecording();
}

// Without the low bit the object lives on, and its destructor later finds nothing left to finish.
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
        // A failed start is final: the next frame is answered with kVideoFrameAfterStop, and the
        // settings are not tried again.
        return stop(answer);
      }
    }
    if (state_ != State::recording) {
      return kVideoFrameAfterStop;
    }
    return writeFrame(bitmap);
  } catch (...) {
    // No exception leaves AddFrame; whatever is thrown ends the recording.
    fail("an unexpected error (out of memory)");
    return stop(kVideoFrameWriteFailed);
  }
}

bool RecordingGenerator::SetFormat(int format) {
  const VideoFormatSpec* found = findVideoFormat(format);
  const AVCodec* codec = nullptr;
  // The FFmpeg in use must have both the container and an encoder for it. A refusal leaves the
  // format set before in force.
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

// Belongs before the first frame: the writer is opened for this size, and each later frame is
// checked against it.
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

// The rate must be at least 1 because the frame timing divides by it.
bool RecordingGenerator::settingsUsable() const {
  return format_ != nullptr && framesPerSecond_ >= 1 && framesPerSecond_ <= kMaxFrameRate &&
         isUsableSide(width_) && isUsableSide(height_) && !fileName_.empty();
}

int RecordingGenerator::startRecording() {
  if (!settingsUsable()) {
    fail("format, frame rate, frame size or file name not usable");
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
  // This one check covers both steps, as the writer is opened only when the file could be made.
  if (!writer_) {
    fail(reason);
    return kVideoFrameWriteFailed;
  }
  state_ = State::recording;
  return kVideoFrameAccepted;
}

int RecordingGenerator::writeFrame(HBITMAP bitmap) {
  std::optional<FramePixels> picture = reader_.read(bitmap, width_, height_);
  if (!picture) {
    fail("a frame that is not a 32-bit bitmap of " + std::to_string(width_) + " x " +
         std::to_string(height_));
    return stop(kVideoFrameRefused);
  }
  // Only the pointer and the stride are turned; no pixel is copied.
  const FramePixels upright = format_->upsideDownFrames ? upsideDown(*picture, height_) : *picture;
  const bool diskFull = diskFullSwitched(L"frame");
  // framesWritten_ counts recorded frames, not those in the file: 15 frames per second written at
  // 30 gives two copies of each.
  if (diskFull || !writer_->write(upright, timing_.copiesOf(framesWritten_))) {
    fail(writeFailureReason(nativePath(fileName_), diskFull));
    return stop(kVideoFrameWriteFailed);
  }
  ++framesWritten_;
  return kVideoFrameAccepted;
}

int RecordingGenerator::stop(int answer) {
  // The writer writes into the pending file, so it goes first.
  writer_.reset();
  file_.reset();
  state_ = State::stopped;
  return answer;
}

// True means that this call met no failure. A recording that never started or was already stopped
// has nothing to finish and gives true as well; FailureReason tells of an earlier failure.
bool RecordingGenerator::finishRecording() {
  bool finished = true;
  try {
    if (state_ == State::recording) {
      const bool diskFull = diskFullSwitched(L"finish");
      const bool written = !diskFull && writer_->finish();
      // The writer is released before the commit, so that it is done with the file when that takes
      // the target's place.
      writer_.reset();
      if (!written) {
        finished = false;
        fail(writeFailureReason(nativePath(fileName_), diskFull));
      } else if (errno = 0; !file_->commit()) {
        finished = false;
        // Cleared just before the commit and read at once, before other calls can change it; 0
        // leaves the system's text out of the reason.
        const int error = errno;
        std::string reason = "the file could not be put in place as " + nativePath(fileName_).string();
        if (error != 0) {
          reason += std::string(": ") + std::strerror(error);
        }
        fail(reason);
      }
    }
  } catch (...) {
    // Nothing may escape into the caller; the file is discarded below.
    finished = false;
    fail("an unexpected error (out of memory)");
  }
  stop(kVideoFrameAccepted);
  // Has to follow stop, which sets the state to stopped. From here on, finishing again or
  // abandoning changes nothing.
  state_ = State::finished;
  return finished;
}

}  // namespace Korb::Video
