#include "props/Device_Spec.h"

#include "platform/render/QualitySettings.h"
#include "platform/system/Device.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

void Device_Spec::OnCreate() {
  Apply(Device::MemoryMb());
  // A shadows choice the player stored wins over the device's default.
  if (Prefs::HasKey(keys::GraphicsShadows))
    QualitySettings::shadows = Prefs::GetInt(keys::GraphicsShadows) == 1 ? ShadowQuality::All : ShadowQuality::Disable;
}

// A device of exactly 1200 MB gets neither reduction.
void Device_Spec::Apply(int memoryMb) {
  QualitySettings::SetQualityLevel(0);
  if (memoryMb > kSmallMemoryMb && memoryMb <= kMiddleMemoryMb) {
    QualitySettings::masterTextureLimit = kMiddleTextureLimit;
    QualitySettings::pixelLightCount = 0;
    QualitySettings::shadows = ShadowQuality::Disable;
  } else if (memoryMb < kSmallMemoryMb) {
    QualitySettings::shadows = ShadowQuality::Disable;
    QualitySettings::masterTextureLimit = kSmallTextureLimit;
    QualitySettings::pixelLightCount = 0;
  }
}

}  // namespace fh
