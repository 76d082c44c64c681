#include "platform/render/RenderAsset.h"

#include <atomic>

namespace fh {
namespace {
// Atomic: textures may be made and painted on worker threads (the world's texture sets are
// painted while the start-up screen shows).
std::atomic<uint64_t> gNextAssetId{1};
}

RenderAsset::RenderAsset() : id_(gNextAssetId++) {}
RenderAsset::~RenderAsset() {
  if (releaseHook) releaseHook(id_);
}
RenderAsset::RenderAsset(const RenderAsset& other) : name(other.name), id_(gNextAssetId++) {}
RenderAsset& RenderAsset::operator=(const RenderAsset& other) {
  name = other.name;
  MarkChanged();
  return *this;
}

}  // namespace fh
