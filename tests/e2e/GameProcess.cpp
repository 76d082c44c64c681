#include "GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
      result.answers.push_back(nlohmann::json{{"unparsed", line}});
    }
  }
  std::filesystem::remove_all(work);
  return result;
}

}  // namespace fh::test
