/*
 * Keeps one table from name to asset, with the asset's type stored beside its untyped pointer. The
 * typed templates in the header cast back to T only after the lookup here has matched that type.
 */
#include "platform/render/Resources.h"

#include <map>

#include "platform/core/Log.h"

namespace fh {
namespace {

struct Entry {
  std::type_index type;
  std::shared_ptr<void> asset;
};

std::map<std::string, Entry, std::less<>>& Table() {
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}

}  // namespace

void Resources::Put(std::string name, std::type_index type, std::shared_ptr<void> asset) {
  // A name already in use is overwritten, type included; holders of the old asset keep it alive.
  Table().insert_or_assign(std::move(name), Entry{type, std::move(asset)});
}

std::shared_ptr<void> Resources::Get(std::string_view name, std::type_index type, bool logMissing) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    if (logMissing) Log::Error("Resources: no resource named '" + std::string(name) + "'");
    return nullptr;
  }
  // The match is exact: an asset registered as a derived class is not found through its base,
  // because the untyped pointer can only be cast back to the type it came from.
  if (it->second.type != type) {
    if (logMissing) Log::Error("Resources: '" + std::string(name) + "' is of another type");
    return nullptr;
  }
  return it->second.asset;
}

bool Resources::Contains(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> Resources::Names() {
  std::vector<std::string> out;
  for (const auto& [k, v] : Table()) out.push_back(k);
  return out;
}

void Resources::Unregister(std::string_view name) {
  auto it = Table().find(name);
  if (it != Table().end()) Table().erase(it);
}

void Resources::Clear() { Table().clear(); }

}  // namespace fh
