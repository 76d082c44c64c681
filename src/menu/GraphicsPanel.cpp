/*
 * Steps the graphics choices from buttons and keeps the stored settings, the running game and the
 * labels in agreement. A button handler changes one value in settings_ and then goes through
 * Store, which saves, applies and relabels. The local copy is reloaded when the panel starts and
 * when it is shown again.
 */
#include "menu/GraphicsPanel.h"

#include <cmath>
#include <string>

#include "platform/core/Inspector.h"

namespace fh {

GraphicsPanel::GraphicsPanel() {
  Bind(kNextScale, [this] { NextScale(); });
  Bind(kToggleShadows, [this] { ToggleShadows(); });
  Bind(kNextDistance, [this] { NextDistance(); });
}

void GraphicsPanel::OnStart() {
  settings_ = GraphicsSettings::Load();
  ShowLabels();
}

// Shown again (a settings tab opened): the choices may have changed elsewhere since.
void GraphicsPanel::OnEnable() {
  // The first enable comes before OnStart, which does the loading itself.
  if (!started()) return;
  settings_ = GraphicsSettings::Load();
  ShowLabels();
}

void GraphicsPanel::NextScale() {
  // auto -> 1 -> 0.85 -> 0.67 -> 0.5 -> auto; a scale from the command line goes on from the next lower one.
  float next = GraphicsSettings::kAutoScale;
  if (settings_.scale == GraphicsSettings::kAutoScale) {
    next = kScales[0];
  } else {
    // The list runs downwards, so the first smaller entry is the next step: 0.75 goes to 0.67. At
    // 0.5 nothing is smaller and next stays at auto. The 0.001 margin stops a scale that differs
    // only by float rounding from matching its own entry.
    for (float s : kScales)
      if (s < settings_.scale - 1e-3f) {
        next = s;
        break;
      }
  }
  settings_.scale = next;
  Store();
}

void GraphicsPanel::ToggleShadows() {
  settings_.shadows = !settings_.shadows;
  Store();
}

void GraphicsPanel::NextDistance() {
  using D = GraphicsSettings::Distance;
  settings_.distance = settings_.distance == D::Far ? D::Medium : settings_.distance == D::Medium ? D::Near : D::Far;
  Store();
}

void GraphicsPanel::Store() {
  settings_.Save();
  settings_.Apply();
  ShowLabels();
}

void GraphicsPanel::ShowLabels() {
  if (scaleLabel) {
    // Rounding rather than truncating keeps a float slightly under 0.67 from showing as 66%.
    scaleLabel->text = settings_.scale == GraphicsSettings::kAutoScale
                           ? "3D: AUTO"
                           : "3D: " + std::to_string(static_cast<int>(std::lround(settings_.scale * 100))) + "%";
  }
  if (shadowsLabel) shadowsLabel->text = settings_.shadows ? "SHADOWS ON" : "SHADOWS OFF";
  if (distanceLabel) {
    using D = GraphicsSettings::Distance;
    const D d = settings_.distance;
    distanceLabel->text = d == D::Far ? "VIEW: FAR" : d == D::Medium ? "VIEW: MEDIUM" : "VIEW: NEAR";
  }
}

void GraphicsPanel::Inspect(Inspector& in) {
  in.Field("scaleLabel", scaleLabel);
  in.Field("shadowsLabel", shadowsLabel);
  in.Field("distanceLabel", distanceLabel);
  in.ReadOnly("scale", settings_.scale);
  in.ReadOnly("shadows", settings_.shadows);
  in.ReadOnly("distance", static_cast<int>(settings_.distance));
}

}  // namespace fh
