/*
 * Paints the vehicle's body from the stored CarDesign and spins an object by a fixed step per
 * frame. Apply does the painting: it reads the preference, narrows it with Design, builds the path
 * with MaterialName and sets the loaded material on the renderer.
 */
#include "kit/ShowroomPieces.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

void SelectionRotateScript::OnFrame() {
  glm::vec3 angles = transform()->localAngles();
  angles.y += kDegreesPerFrame;
  transform()->set_localAngles(angles);
}

std::string ChangeVehicleMaterial::MaterialName(int design) { return "CarMaterials/car_body " + std::to_string(design); }

// Out-of-range values fall back to 1: an unset 0 or a 9 gives 1, while 5 stays 5.
int ChangeVehicleMaterial::Design(int stored) { return stored >= 2 && stored <= kDesigns ? stored : 1; }

void ChangeVehicleMaterial::OnStart() { Apply(); }

void ChangeVehicleMaterial::OnFrame() {
  if (SceneManager::GetActiveScene().buildIndex == kRefreshScene) Apply();
}

void ChangeVehicleMaterial::Apply() {
  Renderer* renderer = GetComponent<Renderer>();
  if (!renderer) {
    Log::Error(sceneObject()->name + ": ChangeVehicleMaterial has no renderer to paint");
    return;
  }
  // Load logs a missing material; the body then keeps the one it has.
  if (auto material = Resources::Load<Material>(MaterialName(Design(Prefs::GetInt(keys::CarDesign)))))
    renderer->set_sharedMaterial(material);
}

}  // namespace fh
