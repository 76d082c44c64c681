#pragma once
// A keyframed curve from 0..1 to a value: cubic Hermite between keys, flat outside them. The
// fortune wheel maps spin progress to rotation progress with it; the keys decide the ease.
#include <algorithm>
#include <vector>

namespace fh::Brightvane {

struct SpinCurve {
  struct Key {
    float time;
    float value;
    float tangent;  // slope at the key, value per unit of time
  };
  std::vector<Key> keys;  // in increasing time

  float Evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float u = (t - a.time) / span;
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.tangent + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * b.tangent;
  }
};

}  // namespace fh::Brightvane
