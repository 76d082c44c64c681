#include "menu/StartingAsync.h"

#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

StartingAsync::StartingAsync() {
  Bind(kShowMain, [this] { ShowMain(); });
  Inspection::RegisterInstance("StartingAsync", [] { return instance ? instance->sceneObject() : nullptr; });
}

void StartingAsync::OnStart() {
  instance = this;
  CallLater(kShowMain, kHandOverSeconds);
  Prefs::SetInt(keys::first, 0);
  Log::enabled = logs;
}

void StartingAsync::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void StartingAsync::ShowMain() {
  if (isloadready) return;
  CancelCall(kShowMain);
  isloadready = true;
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void StartingAsync::Inspect(Inspector& in) {
  in.Field("isloadready", isloadready);
  in.Field("logs", logs);
}

void Starting::OnStart() {
  for (auto& object : WorldObjects)
    if (object) object->SetActive(true);
}

void Starting::Inspect(Inspector& in) { in.Field("WorldObjects", WorldObjects); }

abc::abc() { Bind(kLoadlevel, [this] { loadlevel(); }); }

void abc::loadlevel() { SceneManager::LoadScene(kMainMenuScene); }

}  // namespace fh
