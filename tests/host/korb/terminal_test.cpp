// korb at a terminal: a person sees each prompt before typing the answer, and "~" at -RENDER's file
// prompt opens the file dialog, since a person at a terminal runs no script.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "host/testkit/temp_folder.h"

namespace {

// korb on the far side of a pseudo-terminal: what it printed so far, and lines typed to it. It has a
// profile folder of its own, as runKorb gives korb: the default one is shared with other tests.
class TerminalKorb {
 public:
  TerminalKorb(std::vector<std::string> arguments, const std::filesystem::path& folder) {
    arguments.insert(arguments.begin(),
                     {std::string(KORB_BIN_DIR) + "/korb", "--profile", profile_.path().string()});
    child_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      std::vector<char*> argv;
      for (std::string& argument : arguments) {
        argv.push_back(argument.data());
      }
      argv.push_back(nullptr);
      if (::chdir(folder.c_str()) == 0) {
        ::execv(argv[0], argv.data());
      }
      ::_exit(127);
    }
  }
  ~TerminalKorb() {
    if (child_ > 0 && !waited_) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
  }
  TerminalKorb(const TerminalKorb&) = delete;
  TerminalKorb& operator=(const TerminalKorb&) = delete;

  bool started() const { return child_ > 0 && terminal_ >= 0; }
  const std::string& output() const { return output_; }

  // Reads until the text appears after what was seen before; false when korb ends or 60 s pass first.
  bool waitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (output_.find(text, seen_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !readSome()) {
        return false;
      }
    }
    seen_ = output_.find(text, seen_) + text.size();
    return true;
  }
  void type(const std::string& line) {
    ASSERT_EQ(::write(terminal_, line.data(), line.size()), ssize_t(line.size()));
  }
  // Ctrl-D at the start of a line ends the input; korb's exit status.
  int endInput() {
    type("\x04");
    while (readSome()) {
    }
    int status = 0;
    ::waitpid(child_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  bool readSome() {
    pollfd ready{terminal_, POLLIN, 0};
    if (::poll(&ready, 1, 1000) < 0) {
      return false;
    }
    if ((ready.revents & (POLLIN | POLLHUP)) == 0) {
      return true;
    }
    char buffer[4096];
    const ssize_t got = ::read(terminal_, buffer, sizeof(buffer));
    if (got <= 0) {
      return false;
    }
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  Korb::Testkit::TempFolder profile_;
  pid_t child_ = -1;
  int terminal_ = -1;
  std::string output_;
  std::size_t seen_ = 0;
  bool waited_ = false;
};

std::string example(const std::string& name) {
  return (std::filesystem::path(KORB_TEST_FIXTURES) / ".." / ".." / "examples" / name)
      .lexically_normal()
      .string();
}

TEST(KorbTerminal, ShowsEachPromptBeforeItReadsAndTildeOpensTheFileDialog) {
  Korb::Testkit::TempFolder folder;
  TerminalKorb korb({example("courtyard.json")}, folder.path());
  ASSERT_TRUE(korb.started());
  // Nothing is typed before the prompt is there to see.
  ASSERT_TRUE(korb.waitFor("Command: ")) << korb.output();
  korb.type("-RENDER\n");
  ASSERT_TRUE(korb.waitFor("<Medium>: ")) << korb.output();
  korb.type("L\n");
  ASSERT_TRUE(korb.waitFor("<Window>: ")) << korb.output();
  korb.type("W\n");
  ASSERT_TRUE(korb.waitFor("width <800>: ")) << korb.output();
  korb.type("160\n");
  ASSERT_TRUE(korb.waitFor("height <600>: ")) << korb.output();
  korb.type("90\n");
  ASSERT_TRUE(korb.waitFor("<No>: ")) << korb.output();
  korb.type("Y\n");
  ASSERT_TRUE(korb.waitFor("(~ for a file dialog): ")) << korb.output();
  korb.type("~\n");
  ASSERT_TRUE(korb.waitFor("[File dialog]")) << korb.output();
  ASSERT_TRUE(korb.waitFor("Answer with @file: ")) << korb.output();
  korb.type("@file terminal.png\n");
  ASSERT_TRUE(korb.waitFor("Render finished: 160 x 90")) << korb.output();
  ASSERT_TRUE(korb.waitFor("Command: ")) << korb.output();
  EXPECT_EQ(korb.endInput(), 0) << korb.output();
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "terminal.png")) << korb.output();
}

}  // namespace
