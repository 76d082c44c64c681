#pragma once
// The world props' sounds, synthesised and added to the clip library under these names the
// first time a level with props is built.
namespace fh::content {

inline constexpr const char* kRockRumble = "rockRumble";      // loop, 2 s: rocks tumbling down
inline constexpr const char* kBarrierMotor = "barrierMotor";  // 1.4 s: the boom's motor and clunk
inline constexpr const char* kCarAlarm = "carAlarm";          // loop, 1 s: two-tone siren

void RegisterHazardSounds();

}  // namespace fh::content
