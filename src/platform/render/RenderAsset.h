#pragma once
// Shared render data (meshes, textures, render targets): a unique id that is never reused, a
// name, and a version that changes with every edit, so a back end can cache GPU copies by
// (id, version) and drop them when the asset goes away.
#include <cstdint>
#include <functional>
#include <string>

namespace fh {

class RenderAsset {
 public:
  RenderAsset();
  virtual ~RenderAsset();
  RenderAsset(const RenderAsset& other);
  RenderAsset& operator=(const RenderAsset& other);

  std::string name;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  // Marks the contents changed; GPU copies are refreshed on their next use.
  void MarkChanged() { ++version_; }

  // Called with the id of every asset destroyed while set (the GL back end frees its copies).
  static inline std::function<void(uint64_t)> releaseHook;

 private:
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace fh
