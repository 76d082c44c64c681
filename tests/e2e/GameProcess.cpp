/*
 * Starts the game binary for the end-to-end tests in two ways and turns its stdout lines into
 * JSON. RunGame goes through the shell: it writes the whole script to a file, waits for the game
 * to end, then reads the output files back. GameChild keeps a live child behind two pipes, where
 * Send writes a line and Answer takes the next one from pending_, the buffer that carries unread
 * bytes from call to call. Wait marks a reaped child in waited_, because the destructor kills and
 * reaps a child without that mark.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fh::test {
namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Makes one shell word of the text. A single quote cannot stand inside single quotes, so it closes
// the string, adds an escaped quote and opens the string again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

}  // namespace

std::string FreshDir(const std::string& stem) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

ProcessResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& stdinLines) {
  const std::filesystem::path work = FreshDir("fh-e2e-run");
  {
    // The inner block closes the file, so the script is flushed before the shell opens it.
    std::ofstream in(work / "stdin");
    for (const auto& line : stdinLines) in << line << '\n';
  }
  std::string command = Quote(FH_GAME_BINARY);
  for (const auto& a : args) command += " " + Quote(a);
  command += " < " + Quote((work / "stdin").string()) + " > " + Quote((work / "stdout").string()) + " 2> " +
             Quote((work / "stderr").string());
  ProcessResult result;
  const int raw = std::system(command.c_str());
  result.exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.stdoutText = Slurp(work / "stdout");
  result.stderrText = Slurp(work / "stderr");
  std::istringstream lines(result.stdoutText);
  for (std::string line; std::getline(lines, line);) {
    try {
      result.answers.push_back(nlohmann::json::parse(line));
    } catch (...) {
      // A line that is not JSON still takes its place in answers, so the indexes the tests use do
      // not shift.
      result.answers.push_back(nlohmann::json{{"unparsed", line}});
    }
  }
  std::filesystem::remove_all(work);
  return result;
}

GameChild::GameChild(const std::vector<std::string>& args) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  stderrFile_ = FreshDir("fh-e2e-child") + "/stderr";
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int err = open(stderrFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    // While the child held this write end itself, it would never see the end of its stdin after
    // the parent closed its own.
    close(in[1]);
    close(out[0]);
    std::string binary = FH_GAME_BINARY;
    std::vector<std::string> copy = args;
    std::vector<char*> argv{binary.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, and Wait then returns 127.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  stdin_ = in[1];
  stdout_ = out[0];
}

GameChild::~GameChild() {
  if (stdin_ >= 0) close(stdin_);
  if (stdout_ >= 0) close(stdout_);
  if (pid_ > 0 && !waited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void GameChild::Send(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] ssize_t written = write(stdin_, text.data(), text.size());
}

// One read may bring half a line or several, so the bytes after the first newline stay in pending_
// for the next call. The deadline is set once, so output that trickles in does not extend it. Null
// also comes back when the child closes its stdout.
nlohmann::json GameChild::Answer(int timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    if (const size_t eol = pending_.find('\n'); eol != std::string::npos) {
      const std::string line = pending_.substr(0, eol);
      pending_.erase(0, eol + 1);
      try {
        return nlohmann::json::parse(line);
      } catch (...) {
        return nlohmann::json{{"unparsed", line}};
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return nullptr;
    pollfd p{stdout_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return nullptr;
    char buffer[4096];
    const ssize_t n = read(stdout_, buffer, sizeof buffer);
    if (n <= 0) return nullptr;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

void GameChild::Signal(int signal) { kill(pid_, signal); }

int GameChild::Wait(int timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The pid is free for reuse once reaped, so the destructor must not signal it after this.
      waited_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

std::string GameChild::StderrText() const { return Slurp(stderrFile_); }

}  // namespace fh::test
