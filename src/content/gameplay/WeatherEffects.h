#pragma once
// The gameplay scene's weather pieces: the rain and snowfall on the truck (the rain with its
// sound and its thunder and lightning), the sun's rain light, the minimap camera's fog switch
// and the device quality set-up.

namespace fh {
class Light;
class SceneObject;
}  // namespace fh

namespace fh::content {

// The layer of the falling rain and snow, which the minimap camera does not draw.
inline constexpr int kWeatherLayer = 8;

// "Rain" under the truck: falling streaks, the rain's sound, and a "Lightning" child whose
// thunder schedule runs while the rain is active. Inactive until the weather shows it.
SceneObject* BuildRain(SceneObject* truck);
// "Snowfall" under the truck: drifting flakes. Inactive until the weather shows it.
SceneObject* BuildSnowfall(SceneObject* truck);
// The sun's lightChange, disabled: the level look enables it on the levels whose sun follows
// the rain.
void AddRainLight(Light& sun);
// The minimap draws without fog and without the falling weather.
void SetUpMinimapWeather(SceneObject& minimapCamera);
// A scene root whose creation fits the rendering quality to the device's memory.
SceneObject* BuildDeviceSpec();

}  // namespace fh::content
