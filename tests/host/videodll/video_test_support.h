#pragma once
// Helpers of the video generator tests: the generator loaded the way the module loads it, frames made
// as 32-bit bitmaps, a scratch folder, and ffprobe/ffmpeg (found on PATH) to read the files back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/testkit/program_run.h"
#include "hostapi/video/video_generator.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/library_loader.h"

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

using Probe = Korb::Testkit::VideoProbe;

inline Probe probe(const std::filesystem::path& file) {
  const Probe probed = Korb::Testkit::probeVideo(file);
  if (!probed.read) {
    ADD_FAILURE() << "ffprobe (from the ffmpeg package, on PATH) could not read " << file;
  }
  return probed;
}

inline std::vector<std::uint8_t> firstFrameRgb(const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgb = Korb::Testkit::firstFrameRgb(file);
  EXPECT_FALSE(rgb.empty()) << "ffmpeg (on PATH) could not decode " << file;
  return rgb;
}

}  // namespace VideoTest
