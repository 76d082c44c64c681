#include "platform/render/RenderAsset.h"

namespace fh {
namespace {
uint64_t gNextAssetId = 1;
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
