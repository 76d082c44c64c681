/*
 * Forwards each call to a single Store held in this file, separate from the one Prefs holds, so a
 * store installed with Prefs::Use is not seen here.
 */
#include "platform/store/PlayerPrefs.h"

namespace fh {
namespace {

std::unique_ptr<Store>& Installed() {
  static std::unique_ptr<Store> store = Store::OpenInMemory();
  return store;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
// The Store's success flag is dropped here; after a failed write the Store still returns the new
// value and keeps it queued.
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::Save() { Current().Save(); }
std::optional<StoreValue> PlayerPrefs::Get(std::string_view key) { return Current().Get(key); }

void PlayerPrefs::Use(std::unique_ptr<Store> store) {
  // Replacing the store destroys the old one, so a reference from Current() must not be kept
  // across this call.
  Installed() = store ? std::move(store) : Store::OpenInMemory();
}

Store& PlayerPrefs::Current() { return *Installed(); }

}  // namespace fh
