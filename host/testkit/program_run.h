#pragma once
// Running programs from tests without a shell, and reading video files back with ffprobe and ffmpeg
// (from the ffmpeg package, on PATH).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb::Testkit {

struct ProgramOptions {
  std::filesystem::path folder;  // where it runs; empty: the current folder
  bool withErrors = false;       // its standard error goes into the output too
};

// Runs a program (found on PATH when the name has no folder) with the arguments, without a shell;
// its standard output goes into `output`. Answers its exit status, -1 when it could not be started.
KORB_API int runProgram(const std::vector<std::string>& arguments, std::string& output,
                        const ProgramOptions& options = {});

// What ffprobe reads of a file's first video stream (frames counted by decoding them all).
struct VideoProbe {
  bool read = false;  // ffprobe ran and gave the stream
  std::string container;
  std::string codec;
  int width = 0;
  int height = 0;
  std::string frameRate;  // "30/1"
  double duration = 0;
  long frames = 0;
  double framesPerSecond() const { return duration > 0 ? double(frames) / duration : 0; }
};

KORB_API VideoProbe probeVideo(const std::filesystem::path& file);

// The first frame decoded by ffmpeg as R, G, B bytes, top line first; empty when it cannot be.
KORB_API std::vector<std::uint8_t> firstFrameRgb(const std::filesystem::path& file);

}  // namespace Korb::Testkit
