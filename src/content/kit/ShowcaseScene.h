#pragma once
// The car showcase: two parked cars, the camera flying between them and a short drive with the
// chase camera. "CarShowcase" has bound buttons; "CarShowcaseGui" draws its own.
namespace fh::content {

inline constexpr const char* kCarShowcaseSceneName = "CarShowcase";
inline constexpr const char* kCarShowcaseGuiSceneName = "CarShowcaseGui";

void BuildCarShowcaseScene();
void BuildCarShowcaseGuiScene();

}  // namespace fh::content
