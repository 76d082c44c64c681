#include "content/levels/DataRoot.h"

#include <cstdlib>
#include <system_error>

namespace fh::content {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path root;
  return root;
}

std::filesystem::path InstalledRoot() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::filesystem::path root = exe.parent_path().parent_path() / "share" / "fuelhaul";
  return std::filesystem::is_directory(root, ec) ? root : std::filesystem::path{};
}

// The data folder of the source tree this was built from (an absolute path from the build).
std::filesystem::path SourceRoot() { return FH_SOURCE_DATA_DIR; }

}  // namespace

void SetDataRoot(const std::filesystem::path& root) { Override() = root; }

std::filesystem::path DataRoot() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("FUELHAUL_DATA"); env != nullptr && *env != '\0') return env;
  if (std::filesystem::path installed = InstalledRoot(); !installed.empty()) return installed;
  return SourceRoot();
}

}  // namespace fh::content
