/*
 * Counters that the draw passes add to as they draw.
 */
#pragma once
namespace fh::gl {

struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;
};

}  // namespace fh::gl
