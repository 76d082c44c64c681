#pragma once
// Where the game keeps its files: --data-dir, else $XDG_DATA_HOME/fuelhaul, else
// ~/.local/share/fuelhaul.
#include <filesystem>
#include <optional>
#include <string>

namespace fh {

// cliDir is the --data-dir value when given. An unset, empty or relative $XDG_DATA_HOME is
// ignored; the home folder is $HOME, else the password database's. Empty when neither is known.
std::filesystem::path ResolveDataDir(std::optional<std::filesystem::path> cliDir);

// Creates dir (and its parents) and checks that a file can be written in it. nullopt when the
// folder is usable, else one line naming the folder and the reason.
std::optional<std::string> PrepareDataDir(const std::filesystem::path& dir);

}  // namespace fh
