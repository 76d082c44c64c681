#include "platform/store/Store.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/store/CorruptFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/PrefsDatabase.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

template <class T>
constexpr std::string_view kTypeName = std::is_same_v<T, int>     ? "int"
                                       : std::is_same_v<T, float> ? "float"
                                                                  : "string";

// Once on stderr whatever the log settings, and once in the log.
void Announce(const std::string& line) {
  bool echoed = Log::echoToStderr && Log::enabled;
  Log::Error(line);
  if (!echoed) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.append(1, '"').append(key).append(1, '"');
  return quoted;
}

}  // namespace

Store::OpenResult Store::Open(const fs::path& dataDir) {
  if (auto problem = PrepareDataDir(dataDir)) return {nullptr, *problem, std::nullopt};
  fs::path file = dataDir / kFileName;
  PrefsDatabase::Opened opened = PrefsDatabase::OpenFile(file);
  std::optional<fs::path> movedAside;
  if (opened.failure == PrefsDatabase::Failure::kUnusable) {
    MovedAside moved = MoveAsideCorrupt(file);
    if (!moved.error.empty())
      return {nullptr,
              "saved progress " + file.string() + " is unreadable (" + opened.reason +
                  ") and could not be moved aside: " + moved.error,
              std::nullopt};
    Announce("saved progress " + file.string() + " was unreadable (" + opened.reason + "); moved it to " +
             moved.to.string() + " and started fresh");
    movedAside = moved.to;
    opened = PrefsDatabase::OpenFile(file);
  }
  if (!opened.db) return {nullptr, "cannot open saved progress " + file.string() + ": " + opened.reason, movedAside};
  std::unique_ptr<Store> store(new Store(std::move(opened.db), file));
  Log::Info("store: " + file.string() + " open, " + std::to_string(store->KeyCount()) + " keys");
  return {std::move(store), {}, movedAside};
}

std::unique_ptr<Store> Store::OpenInMemory() {
  return std::unique_ptr<Store>(new Store(PrefsDatabase::OpenInMemory(), {}));
}

Store::Store(std::unique_ptr<PrefsDatabase> db, fs::path file) : db_(std::move(db)), file_(std::move(file)) {
  db_->LoadAll([this](std::string key, StoreValue value) {
    cache_.insert_or_assign(std::move(key), Entry{std::move(value), true});
  });
}

Store::~Store() = default;

template <class T>
const T* Store::Find(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second.value)) return value;
  if (mismatchLogged_.find(key) == mismatchLogged_.end()) {
    mismatchLogged_.emplace(key);
    Log::Error("store: key " + Quoted(key) + " holds " + std::string(TypeName(it->second.value)) +
                    ", read as " + std::string(kTypeName<T>) + "; reads as absent");
  }
  return nullptr;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

std::optional<StoreValue> Store::Get(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second.value;
}

bool Store::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void Store::SetInt(std::string_view key, int value) { Set(key, value); }

void Store::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("store: key " + Quoted(key) + ": NaN is not stored; the key keeps its value");
    return;
  }
  Set(key, value);
}

void Store::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Some writers store the same value every frame; the database already holds it, so such a
// write costs a lookup and no transaction.
void Store::Set(std::string_view key, StoreValue value) {
  auto it = cache_.find(key);
  if (it != cache_.end() && it->second.persisted && SameValue(it->second.value, value)) return;
  bool ok = db_->Upsert(key, value);
  NoteWrite(ok, key);
  if (it == cache_.end())
    cache_.emplace(std::string(key), Entry{std::move(value), ok});
  else
    it->second = Entry{std::move(value), ok};
}

void Store::DeleteKey(std::string_view key) {
  NoteWrite(db_->Delete(key), key);
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
}

void Store::Save() {
  if (!db_->Checkpoint()) Log::Error("store: saving " + file_.string() + " failed: " + db_->LastError());
}

// A failed write keeps the new value for this session; the next write of that key tries again.
void Store::NoteWrite(bool ok, std::string_view key) {
  if (ok) {
    writesFailing_ = false;
    return;
  }
  if (writesFailing_) return;
  writesFailing_ = true;
  Log::Error("store: writing key " + Quoted(key) + " to " + file_.string() + " failed: " + db_->LastError() +
                  "; further failures are not logged until a write succeeds");
}

}  // namespace fh
