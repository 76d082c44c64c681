/*
 * Chooses the game's data folder and proves it can be used. ResolveDataDir only picks a path and
 * touches nothing on disk; PrepareDataDir then creates it and writes a probe file. An unknown home
 * travels between them as an empty path, which PrepareDataDir turns into an error message.
 */
#include "platform/store/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fh {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "fuelhaul";

std::optional<fs::path> EnvPath(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the next choice is tried.
  if (!value || !*value) return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> HomeDir() {
  if (auto home = EnvPath("HOME")) return home;
  // Falls back to the user database when HOME is missing, as it can be for processes started
  // outside a login session.
  const passwd* entry = getpwuid(getuid());
  if (entry && entry->pw_dir && *entry->pw_dir) return fs::path(entry->pw_dir);
  return std::nullopt;
}

std::string Unusable(const fs::path& dir, std::string_view reason) {
  return "cannot use data folder " + dir.string() + ": " + std::string(reason) +
         " (choose another with --data-dir)";
}

// Writing a real file is the only check that also catches read-only mounts and full disks;
// access(W_OK) passes for root everywhere.
std::optional<std::string> ProbeWrite(const fs::path& dir) {
  // The process id keeps two running copies from using the same probe file.
  fs::path probe = dir / (".write-check-" + std::to_string(getpid()));
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Unusable(dir, std::string("not writable, ") + std::strerror(errno));
  bool written = write(fd, "x", 1) == 1;
  // Saved at once, because close and unlink may change errno before the message is built.
  int writeErrno = errno;
  close(fd);
  unlink(probe.c_str());
  if (!written) return Unusable(dir, std::string("not writable, ") + std::strerror(writeErrno));
  return std::nullopt;
}

}  // namespace

fs::path ResolveDataDir(std::optional<fs::path> cliDir) {
  if (cliDir) return *cliDir;
  // A relative XDG_DATA_HOME is ignored, since it would make the folder depend on the working
  // directory. With /data it gives /data/fuelhaul.
  if (auto xdg = EnvPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / kAppFolder;
  if (auto home = HomeDir()) return *home / ".local" / "share" / kAppFolder;
  return {};
}

std::optional<std::string> PrepareDataDir(const fs::path& dir) {
  if (dir.empty()) return "no data folder: none given and no home folder known (choose one with --data-dir)";
  std::error_code error;
  // Caught before the create call so that a plain file in the way gets its own message.
  if (fs::exists(dir, error) && !fs::is_directory(dir, error)) return Unusable(dir, "it is not a folder");
  // Creates missing parents too, and an existing folder isn't an error, so this can run at every
  // start.
  fs::create_directories(dir, error);
  if (error) return Unusable(dir, "cannot create it, " + error.message());
  return ProbeWrite(dir);
}

}  // namespace fh
