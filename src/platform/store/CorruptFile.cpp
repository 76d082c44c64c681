/*
 * Renames a database file, and on request its companions, to a free name beside the original. The
 * name is chosen first, then the main file moves, then each companion that exists. The steps
 * aren't undone on failure, so callers must look at the error and not just at the new name.
 */
#include "platform/store/CorruptFile.h"

#include <ctime>
#include <string_view>
#include <system_error>

namespace fh {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Adds to the full name and keeps the extension: "game.db" with "-wal" becomes "game.db-wal".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool Taken(const fs::path& target) {
  std::error_code ignored;
  // symlink_status doesn't follow links, so a dangling link also counts as taken. A rename onto an
  // existing name could replace what is there.
  if (fs::exists(fs::symlink_status(target, ignored))) return true;
  for (std::string_view companion : kCompanions)
    if (fs::exists(fs::symlink_status(WithSuffix(target, companion), ignored))) return true;
  return false;
}

fs::path FreeTarget(const fs::path& file, std::string_view label) {
  std::string suffix(1, '.');
  suffix.append(label).append(1, '-').append(LocalTimestamp());
  fs::path base = WithSuffix(file, suffix);
  fs::path target = base;
  // The number is added to base, not to the last attempt, so the tries end in ".1", then ".2", not
  // ".1.2".
  for (int n = 1; Taken(target); ++n) target = WithSuffix(base, std::string(".").append(std::to_string(n)));
  return target;
}

}  // namespace

MovedAside MoveAsideCorrupt(const fs::path& file) { return MoveAside(file, "corrupt", true); }

MovedAside MoveAside(const fs::path& file, std::string_view label, bool companions) {
  fs::path target = FreeTarget(file, label);
  std::error_code error;
  fs::rename(file, target, error);
  if (error) return {{}, "cannot rename " + file.string() + ": " + error.message()};
  if (!companions) return {target, {}};
  // A WAL left behind would be replayed into the fresh file that takes the old name, so the
  // companions must follow the main file; failing that, the caller must not start fresh.
  for (std::string_view companion : kCompanions) {
    fs::path from = WithSuffix(file, companion);
    if (!fs::exists(fs::symlink_status(from, error))) continue;
    fs::rename(from, WithSuffix(target, companion), error);
    // The main file has already moved, so both fields are filled here, and companions not yet
    // reached keep their old names.
    if (error) return {target, "cannot rename " + from.string() + ": " + error.message()};
  }
  return {target, {}};
}

}  // namespace fh
