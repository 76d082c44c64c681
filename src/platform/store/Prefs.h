#pragma once
// The game's door to the store: static calls on whichever Store is installed. An in-memory
// store is there from the start, so code and tests run without opening a file; the app
// installs the file store at start-up. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Store.h"

namespace fh {

class Prefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  // True when the write is on disk; false keeps it in memory to be written again (Store).
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static bool Save();  // flush (checkpoint); writes are already durable without it
  // Typed raw read for automation and inspection: nullopt when absent.
  static std::optional<StoreValue> Get(std::string_view key);

  // Installs store; null installs a fresh in-memory store.
  static void Use(std::unique_ptr<Store> store);
  static Store& Current();
  // Counts the stores installed, so a cache of stored values can tell it must read again.
  static int generation() { return installs_; }

 private:
  static inline int installs_ = 0;
};

}  // namespace fh
