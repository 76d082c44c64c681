// The store's open path on arbitrary file bytes: the input is the save file, or (after a 0xff
// byte) the save file and its journal. Opening either gives a working store or a clear message,
// never a crash; a working store reads back what it writes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

namespace {

fs::path Scratch() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("fh-fuzz-store-" + std::to_string(getpid()));
  }();
  return dir;
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// With FH_FUZZ_SEED_DIR set, leaves a real save file there as a starting point.
void WriteSeed() {
  const char* dir = std::getenv("FH_FUZZ_SEED_DIR");
  if (!dir) return;
  const fs::path scratch = Scratch() / "seed";
  fs::remove_all(scratch);
  {
    fh::Store::OpenResult opened = fh::Store::Open(scratch);
    if (!opened.store) return;
    opened.store->SetInt("LeveltoLoad", 3);
    opened.store->SetFloat("TotalCashEarned", 1250.0f);
    opened.store->SetString("controltype", "tilt");
  }
  std::error_code ignored;
  fs::copy_file(scratch / fh::Store::kFileName, fs::path(dir) / "seed-store", fs::copy_options::overwrite_existing, ignored);
  fs::remove_all(scratch);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fh::Log::enabled = false;
  WriteSeed();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path dir = Scratch();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / fh::Store::kFileName;
  const size_t split = bytes.find('\xff');
  Write(file, bytes.substr(0, split));
  if (split != std::string_view::npos) Write(file.string() + "-wal", bytes.substr(split + 1));

  fh::Store::OpenResult opened = fh::Store::Open(dir);
  if (!opened.store) {
    if (opened.error.empty()) __builtin_trap();
  } else {
    if (!opened.store->SetInt("FuzzKey", 7) || opened.store->GetInt("FuzzKey") != 7) __builtin_trap();
    opened.store.reset();
    fh::Store::OpenResult again = fh::Store::Open(dir);
    if (!again.store || again.store->GetInt("FuzzKey") != 7) __builtin_trap();
  }
  fs::remove_all(dir);
  return 0;
}
