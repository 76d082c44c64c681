/*
 * Forwards the calls to a single Store, built in memory on first use, and hands its success flags
 * back, so the caller learns when a write did not reach the disk.
 */
#include "platform/store/Prefs.h"

namespace fh {
namespace {

std::unique_ptr<Store>& Installed() {
  static std::unique_ptr<Store> store = Store::OpenInMemory();
  return store;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
bool Prefs::SetInt(std::string_view key, int value) { return Current().SetInt(key, value); }
bool Prefs::SetFloat(std::string_view key, float value) { return Current().SetFloat(key, value); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Current().SetString(key, value); }
bool Prefs::DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
bool Prefs::Save() { return Current().Save(); }
std::optional<StoreValue> Prefs::Get(std::string_view key) { return Current().Get(key); }

void Prefs::Use(std::unique_ptr<Store> store) {
  Installed() = store ? std::move(store) : Store::OpenInMemory();
  // Counted after the swap and for null too, since a fresh in-memory store has other contents as
  // well: a cache filled at generation 0 sees 1 after the first call and reads again.
  ++installs_;
}

Store& Prefs::Current() { return *Installed(); }

}  // namespace fh
