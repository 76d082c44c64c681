// A real pointer in a real window: the game runs under Xvfb and xdotool clicks where the game
// says its button is. The click must fire only while the button's canvas and raycaster are on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with its stdin and stdout on pipes.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      close(in[1]);
      close(out[0]);
      for (const auto& e : extraEnv) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~Child() {
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  // Sends one command and waits (up to 20 s) for its answer line.
  json Ask(const json& command) {
    const std::string line = command.dump() + "\n";
    if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return json{{"dead", true}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        const std::string answer = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return json::parse(answer, nullptr, false);
      }
      pollfd p{fromChild_, POLLIN, 0};
      if (poll(&p, 1, 200) > 0) {
        char chunk[4096];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) break;
        buffer_.append(chunk, static_cast<size_t>(n));
      }
    }
    return json{{"timeout", true}};
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1;
  std::string buffer_;
};

TEST(WindowEndToEnd, RealClickFiresOnlyWhileCanvasAndRaycasterAreOn) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  const int displayNumber = 50 + static_cast<int>(getpid() % 400);
  const std::string display = ":" + std::to_string(displayNumber);
  Child xvfb({"Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {});
  ASSERT_TRUE(xvfb.started());
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(displayNumber);
  for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(socket)) << "Xvfb did not start";

  const std::string data = FreshDir("fh-window");
  Child game({FH_GAME_BINARY, "--scene", "RenderTest", "--automation", "--windowed", "--data-dir", data},
             {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(game.started());
  ASSERT_EQ(game.Ask({{"op", "frames"}, {"count", 10}})["ok"], true);
  const json rect = game.Ask({{"op", "rect"}, {"path", {"TestCanvas", "BumpButton"}}});
  ASSERT_EQ(rect["ok"], true) << rect.dump();
  const int cx = static_cast<int>(rect["x"].get<double>() + rect["w"].get<double>() / 2);
  const int cy = static_cast<int>(rect["y"].get<double>() + rect["h"].get<double>() / 2);

  // The click reaches the game through the X server: on a loaded machine that takes longer
  // than a few frames. Each click is given time to arrive (so that a late one cannot land after
  // the next switch), and a count that should move is waited for a while longer.
  auto clickAndCount = [&](int expected) {
    const std::string cmd = "DISPLAY=" + display + " xdotool search --sync --name '^Fuelhaul$' mousemove --window %1 " +
                            std::to_string(cx) + " " + std::to_string(cy) + " click 1 >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    json bumps;
    for (int i = 0; i < 30; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      game.Ask({{"op", "frames"}, {"count", 5}});
      bumps =
          game.Ask({{"op", "get"}, {"path", {"TestRoot"}}, {"component", "TestCounter"}, {"field", "bumps"}})["value"];
      if (i >= 4 && bumps == expected) break;
    }
    return bumps;
  };
  auto setEnabled = [&](const char* component, bool on) {
    const json a = game.Ask(
        {{"op", "set"}, {"path", {"TestCanvas"}}, {"component", component}, {"field", "enabled"}, {"value", on}});
    EXPECT_EQ(a["ok"], true) << a.dump();
  };

  EXPECT_EQ(clickAndCount(1), 1);
  setEnabled("Canvas", false);
  EXPECT_EQ(clickAndCount(1), 1);
  setEnabled("Canvas", true);
  setEnabled("GraphicRaycaster", false);
  EXPECT_EQ(clickAndCount(1), 1);
  setEnabled("GraphicRaycaster", true);
  EXPECT_EQ(clickAndCount(2), 2);
  game.Ask({{"op", "quit"}});
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace fh::test
