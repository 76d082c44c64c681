/*
 * Keeps the stored mode and its two marks in step, as a selection saves the preference and then
 * redraws from what is stored, and leads free driving back to the showroom.
 */
#include "kit/ModeChoice.h"

#include "kit/VehicleSelection.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

ModeChoice::ModeChoice() {
  Bind(kSelectCareer, [this] { Select(VehicleSelection::kCareerMode); });
  Bind(kSelectFreeMode, [this] { Select(kFreeMode); });
}

// Any stored value other than the career string counts as free mode.
bool ModeChoice::IsCareer() { return Prefs::GetString(keys::mode) == VehicleSelection::kCareerMode; }

void ModeChoice::OnStart() { Mark(); }

void ModeChoice::Select(const char* mode) {
  Prefs::SetString(keys::mode, mode);
  Prefs::Save();
  Mark();
}

void ModeChoice::Mark() {
  const bool career = IsCareer();
  if (CareerOn) CareerOn->SetActive(career);
  if (FreeOn) FreeOn->SetActive(!career);
}

FreeModeBack::FreeModeBack() {
  Bind(kBack, [] { SceneManager::LoadScene(VehicleSelection::kShowroomScene); });
}

void FreeModeBack::OnFrame() {
  if (Input::GetKeyDown(KeyCode::Escape)) CallOperation(kBack);
}

}  // namespace fh
