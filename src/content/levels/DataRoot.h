#pragma once
// Where the game's data folder (levels/, ...) is found.
#include <filesystem>

namespace fh::content {

// Overrides every other choice; an empty path removes the override. For the app and tests.
void SetDataRoot(const std::filesystem::path& root);

// In order: the override; $FUELHAUL_DATA; ../share/fuelhaul beside the executable when that
// folder exists (an installed game); else the data/ folder of the source tree it was built from.
std::filesystem::path DataRoot();

}  // namespace fh::content
