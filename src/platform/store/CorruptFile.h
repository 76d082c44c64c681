#pragma once
// Moving a damaged database out of the way. Nothing is deleted: the file and its companions are
// renamed, so a player (or we) can still look at what was there.
#include <filesystem>
#include <string>
#include <string_view>

namespace fh {

struct MovedAside {
  std::filesystem::path to;  // new name of the main file; empty on failure
  std::string error;         // why the move failed; empty on success
};

// Renames file to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (with ".1", ".2", ... if that name is taken)
// and its "-wal", "-shm" and "-journal" companions to the same name plus their suffix, so the
// moved set still opens together.
MovedAside MoveAsideCorrupt(const std::filesystem::path& file);
// The same with another word in place of "corrupt" ("replaced", "foreign"); with companions
// false only the file itself moves.
MovedAside MoveAside(const std::filesystem::path& file, std::string_view label, bool companions);

}  // namespace fh
