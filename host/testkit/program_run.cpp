/*
 * Runs a child process with its standard output tied to a pipe, gathers what it writes and answers
 * its exit status. The call blocks until the output is closed and the child has ended. The two
 * video helpers build on it: probeVideo reads ffprobe's JSON into a struct, and firstFrameRgb
 * takes ffmpeg's raw bytes as they come.
 */
#include "host/testkit/program_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace Korb::Testkit {

namespace {

// Both ends of a pipe, closed when done with.
class Pipe {
 public:
  Pipe() { ok_ = ::pipe(ends_) == 0; }
  ~Pipe() {
    closeWriteEnd();
    if (ok_) ::close(ends_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return ok_; }
  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  void closeWriteEnd() {
    if (ok_ && ends_[1] >= 0) {
      ::close(ends_[1]);
      // Marks the end as closed, so that the destructor does not close the same number again after
      // it may have been given to another file.
      ends_[1] = -1;
    }
  }

 private:
  int ends_[2] = {-1, -1};
  bool ok_ = false;
};

}  // namespace

int runProgram(const std::vector<std::string>& arguments, std::string& output,
               const ProgramOptions& options) {
  output.clear();
  Pipe pipe;
  if (!pipe.ok() || arguments.empty()) {
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDOUT_FILENO);
  if (options.withErrors) {
    posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDERR_FILENO);
  }
  if (!options.folder.empty()) {
    // Changes the folder in the child alone; the test program stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  }
  posix_spawn_file_actions_addclose(&actions, pipe.readEnd());
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  // The argument list has to end with a null pointer. Its other pointers refer into `arguments`,
  // which outlives the call.
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Has to happen before the reading: while this process holds a write end, read would not report
  // the end of the output and the loop would hang.
  pipe.closeWriteEnd();
  if (spawned != 0) {
    return -1;
  }
  char buffer[65536];
  // Reads to the end before waiting. A child that fills the pipe blocks until someone reads, so
  // waiting first could leave both stuck.
  for (ssize_t got; (got = ::read(pipe.readEnd(), buffer, sizeof(buffer))) > 0;) {
    output.append(buffer, static_cast<size_t>(got));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal also gives -1, like one that could not be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

VideoProbe probeVideo(const std::filesystem::path& file) {
  std::string output;
  VideoProbe probed;
  if (runProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                  "stream=codec_name,width,height,r_frame_rate,nb_read_frames:format=format_name,duration",
                  "-of", "json", file.string()},
                 output) != 0) {
    return probed;
  }
  // Parsing with exceptions off gives a discarded value for bad JSON, which leaves `read` false,
  // as does a file without a video stream.
  const auto json = nlohmann::json::parse(output, nullptr, false);
  if (json.is_discarded() || !json.contains("streams") || json.at("streams").empty()) {
    return probed;
  }
  const auto& stream = json.at("streams").at(0);
  const auto& format = json.at("format");
  probed.container = format.value("format_name", "");
  // ffprobe writes the duration and the frame count as strings, unlike width and height.
  probed.duration = std::stod(format.value("duration", "0"));
  probed.codec = stream.value("codec_name", "");
  probed.width = stream.value("width", 0);
  probed.height = stream.value("height", 0);
  probed.frameRate = stream.value("r_frame_rate", "");
  probed.frames = std::stol(stream.value("nb_read_frames", "0"));
  // Set last, so that true means the fields above have been filled.
  probed.read = true;
  return probed;
}

std::vector<std::uint8_t> firstFrameRgb(const std::filesystem::path& file) {
  std::string output;
  // The child inherits the test's standard input, which -nostdin keeps ffmpeg from reading. Its
  // errors are not captured, so they cannot mix with the pixels.
  if (runProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", file.string(), "-frames:v", "1", "-f",
                  "rawvideo", "-pix_fmt", "rgb24", "-"},
                 output) != 0) {
    return {};
  }
  return std::vector<std::uint8_t>(output.begin(), output.end());
}

}  // namespace Korb::Testkit
