// The command line and the signals a shell sends: a bad value is one line and status 2, a stop
// request saves and quits at any moment.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace fh::test {
namespace {

struct BadOption {
  std::vector<std::string> args;
  const char* named;  // what the line must name
};

TEST(CommandLine, EveryBadNumberIsOneLineAndStatusTwo) {
  const std::vector<BadOption> cases = {
      {{"--scene", "99999999999999999999"}, "99999999999999999999"},
      {{"--quit-after", "nan"}, "--quit-after"},
      {{"--quit-after", "-1"}, "--quit-after"},
      {{"--screenshot", "x.png", "--after", "1e308"}, "--after"},
      {{"--memory-mb", "0"}, "--memory-mb"},
      {{"--memory-mb", "99999999999"}, "--memory-mb"},
      {{"--level", "30"}, "--level"},
      {{"--level", "-1"}, "--level"},
      {{"--fps", "1e9"}, "--fps"},
      {{"--level", "3", "--autopilot", "--autopilot-limit", "inf"}, "--autopilot-limit"},
  };
  for (const BadOption& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", FreshDir("fh-cli")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunGame(args, {});
    EXPECT_EQ(r.exitStatus, 2) << c.args[0] << " " << c.args[1] << ": " << r.stderrText;
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.named), std::string::npos) << r.stderrText;
  }
}

TEST(CommandLine, ASaveFileThatIsAPipeIsRefusedAtStart) {
  const std::string data = FreshDir("fh-cli-fifo");
  ASSERT_EQ(mkfifo((std::filesystem::path(data) / "prefs.sqlite").c_str(), 0600), 0);
  const ProcessResult r = RunGame({"--headless", "--data-dir", data, "--quit-after", "1"}, {});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("is a pipe, not a file"), std::string::npos) << r.stderrText;
}

TEST(CommandLine, AFailedScreenshotSaysWhy) {
  const ProcessResult r = RunGame({"--headless", "--data-dir", FreshDir("fh-cli-shot"), "--scene", "1",
                                   "--screenshot", "/nonexistent-folder/shot.png", "--after", "0.1"},
                                  {});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("screenshot not written: cannot write /nonexistent-folder/shot.png: No such file"),
            std::string::npos)
      << r.stderrText;
}

// The game as a child with a pipe on stdin, so a test can send it lines and signals.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) {
    int in[2];
    EXPECT_EQ(pipe(in), 0);
    stderrFile_ = FreshDir("fh-cli-child") + "/stderr";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      close(in[1]);
      const int err = open(stderrFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 2);
      const int out = open("/dev/null", O_WRONLY);
      dup2(out, 1);
      std::vector<char*> argv;
      std::string binary = FH_GAME_BINARY;
      argv.push_back(binary.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    stdin_ = in[1];
  }
  ~Child() {
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Send(const std::string& line) { ASSERT_EQ(write(stdin_, (line + "\n").data(), line.size() + 1), static_cast<ssize_t>(line.size() + 1)); }
  void Signal(int signal) { kill(pid_, signal); }
  // The exit status, or -1 when it has not ended within the time.
  int Wait(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  std::string StderrText() const {
    std::ifstream in(stderrFile_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  bool waited_ = false;
  std::string stderrFile_;
};

TEST(CommandLine, StopSignalsSaveAndQuitAtAnyMoment) {
  struct Case {
    const char* when;
    int signal;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"waiting for a far screenshot", SIGTERM, {"--level", "3", "--screenshot", "never.png", "--after", "80000"}},
      {"waiting for a command", SIGINT, {"--automation", "--scene", "1"}},
      {"waiting for a command", SIGTERM, {"--automation", "--scene", "1"}},
  };
  for (const Case& c : cases) {
    const std::string data = FreshDir("fh-cli-signal");
    std::vector<std::string> args = {"--headless", "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Child game(args);
    if (c.args[0] == "--automation") game.Send(R"({"op":"store.set","key":"BeforeTheSignal","type":"int","value":41})");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.Signal(c.signal);
    EXPECT_EQ(game.Wait(std::chrono::seconds(20)), 128 + c.signal) << c.when;
    EXPECT_NE(game.StderrText().find("progress saved"), std::string::npos) << c.when << ": " << game.StderrText();
    if (c.args[0] != "--automation") continue;
    const ProcessResult check =
        RunGame({"--headless", "--automation", "--data-dir", data}, {R"({"op":"store.get","key":"BeforeTheSignal"})"});
    ASSERT_FALSE(check.answers.empty()) << check.stderrText;
    EXPECT_EQ(check.answers[0]["value"], 41) << c.when;
  }
}

}  // namespace
}  // namespace fh::test
