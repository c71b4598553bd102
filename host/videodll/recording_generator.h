#pragma once
// The host's video generator: keeps the settings of a recording, opens the file when the first frame
// comes and writes each frame as it is handed in; Delete puts the file in place or discards it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/videodll/bitmap_frame_reader.h"
#include "host/videodll/pending_video_file.h"
#include "host/videodll/video_file_writer.h"
#include "hostapi/video/video_generator.h"

namespace Korb::Video {

class RecordingGenerator final : public CVideoGenerator {
 public:
  RecordingGenerator() = default;
  ~RecordingGenerator();

  void Delete(int flag) override;
  int AddFrame(HBITMAP bitmap) override;
  bool SetFormat(int format) override;
  void SetFrameRate(int framesPerSecond) override;
  void SetFrameCount(int frames) override;
  void SetFrameSize(int width, int height) override;
  void SetFileName(std::wstring fileName) override;
  void AbandonRecording() override;
  bool FinishRecording() override;
  std::wstring FailureReason() const override;

 private:
  enum class State { configuring, recording, stopped, finished };

  int startRecording();
  int writeFrame(HBITMAP bitmap);
  // Closes the file and puts it in place when the recording is whole, else removes it; false when a
  // whole recording could not be put in place.
  bool finishRecording();
  int stop(int answer);
  // Notes the first reason the recording failed and tells standard error.
  void fail(const std::string& reason);
  bool settingsUsable() const;

  State state_ = State::configuring;
  const VideoFormatSpec* format_ = nullptr;
  int framesPerSecond_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::wstring fileName_;

  std::optional<PendingVideoFile> file_;
  std::unique_ptr<VideoFileWriter> writer_;
  BitmapFrameReader reader_;
  FrameTiming timing_;
  std::int64_t framesWritten_ = 0;
  std::string failure_;
};

}  // namespace Korb::Video
