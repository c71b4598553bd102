#pragma once
// Helpers of the video generator tests: the generator loaded the way the module loads it, frames made
// as 32-bit bitmaps, a scratch folder, and ffprobe/ffmpeg (found on PATH) to read the files back.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hostapi/video/video_generator.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/library_loader.h"

extern char** environ;

namespace VideoTest {

struct GeneratorDelete {
  void operator()(CVideoGenerator* generator) const { generator->Delete(1); }
};
using Generator = std::unique_ptr<CVideoGenerator, GeneratorDelete>;

// "NyAnimationVideo.dll" loaded from the host's module folder for the life of the object.
class VideoLibrary {
 public:
  VideoLibrary() : library_(LoadLibraryW(L"NyAnimationVideo.dll")) {}
  ~VideoLibrary() {
    if (library_ != nullptr) {
      FreeLibrary(library_);
    }
  }
  VideoLibrary(const VideoLibrary&) = delete;
  VideoLibrary& operator=(const VideoLibrary&) = delete;

  HMODULE handle() const { return library_; }
  Generator makeGenerator() const {
    auto initialize = reinterpret_cast<InitializeCVideoGeneratorFunction>(
        GetProcAddress(library_, "InitializeCVideoGenerator"));
    return Generator(initialize != nullptr ? initialize() : nullptr);
  }

 private:
  HMODULE library_;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korb-video-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::vector<std::string> fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

// A pixel of a frame as the recorder hands it: R, G, B, A in memory.
struct Rgba {
  std::uint8_t r, g, b, a;
};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};

// A DIB section whose picture is `top` above the middle and `bottom` below it, with a grey square
// that moves with `frame` so that the frames differ. `bottomUp` chooses the row order in memory.
inline HBITMAP makeFrame(int width, int height, int frame, Rgba top = kRed, Rgba bottom = kBlue,
                         bool bottomUp = true) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = bottomUp ? height : -height;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    return nullptr;
  }
  const int square = height / 8;
  const int squareLeft = (frame * 4) % (width - square);
  for (int y = 0; y < height; ++y) {
    auto* line = static_cast<Rgba*>(bits) + static_cast<size_t>(bottomUp ? height - 1 - y : y) * width;
    for (int x = 0; x < width; ++x) {
      const bool inSquare = y >= height / 2 - square / 2 && y < height / 2 + square / 2 && x >= squareLeft &&
                            x < squareLeft + square;
      line[x] = inSquare ? Rgba{128, 128, 128, 255} : (y < height / 2 ? top : bottom);
    }
  }
  return bitmap;
}

struct Recording {
  int format = kVideoFormatAvi;
  int framesPerSecond = 30;
  int width = 160;
  int height = 120;
  std::wstring fileName;
};

inline void configure(CVideoGenerator& generator, const Recording& recording, int frames) {
  generator.SetFrameRate(recording.framesPerSecond);
  generator.SetFrameCount(frames);
  generator.SetFormat(recording.format);
  generator.SetFrameSize(recording.width, recording.height);
  generator.SetFileName(recording.fileName);
}

// Hands in `frames` frames of the recording's size; answers the first nonzero answer, else 0.
inline int addFrames(CVideoGenerator& generator, const Recording& recording, int frames, Rgba top = kRed,
                     Rgba bottom = kBlue) {
  for (int i = 0; i < frames; ++i) {
    HBITMAP bitmap = makeFrame(recording.width, recording.height, i, top, bottom);
    const int answer = generator.AddFrame(bitmap);
    DeleteObject(bitmap);
    if (answer != 0) {
      return answer;
    }
  }
  return 0;
}

// Runs a program found on PATH with the arguments; its standard output goes into `output`. Answers its
// exit status, -1 when it could not be started.
inline int runProgram(const std::vector<std::string>& arguments, std::string& output) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  output.clear();
  char buffer[65536];
  for (ssize_t got; spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
    output.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipeEnds[0]);
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What ffprobe reads of a file's video stream (frames counted by decoding them all).
struct Probe {
  std::string container;
  std::string codec;
  int width = 0;
  int height = 0;
  std::string frameRate;  // "30/1"
  double duration = 0;
  long frames = 0;
};

inline Probe probe(const std::filesystem::path& file) {
  std::string output;
  const int status =
      runProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                  "stream=codec_name,width,height,r_frame_rate,nb_read_frames:format=format_name,"
                  "duration",
                  "-of", "json", file.string()},
                 output);
  Probe probed;
  if (status != 0) {
    ADD_FAILURE() << "ffprobe (from the ffmpeg package, on PATH) could not read " << file << ", status "
                  << status;
    return probed;
  }
  const auto json = nlohmann::json::parse(output);
  const auto& stream = json.at("streams").at(0);
  probed.container = json.at("format").at("format_name");
  probed.duration = std::stod(json.at("format").at("duration").get<std::string>());
  probed.codec = stream.at("codec_name");
  probed.width = stream.at("width");
  probed.height = stream.at("height");
  probed.frameRate = stream.at("r_frame_rate");
  probed.frames = std::stol(stream.at("nb_read_frames").get<std::string>());
  return probed;
}

// The first frame of a file decoded by ffmpeg as R, G, B bytes, top line first.
inline std::vector<std::uint8_t> firstFrameRgb(const std::filesystem::path& file) {
  std::string output;
  const int status = runProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", file.string(), "-frames:v", "1",
                                 "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                                output);
  EXPECT_EQ(status, 0) << "ffmpeg (on PATH) could not decode " << file;
  return std::vector<std::uint8_t>(output.begin(), output.end());
}

}  // namespace VideoTest
