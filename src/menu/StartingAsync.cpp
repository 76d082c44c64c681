/*
 * Moves the game from the start-up scene to the next one, with two small scene helpers alongside.
 * OnStart schedules ShowMain by name, other code may call it sooner, and isloadready lets only the
 * first call load.
 */
#include "menu/StartingAsync.h"

#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

StartingAsync::StartingAsync() {
  Bind(kShowMain, [this] { ShowMain(); });
  ExposeSingleton(instance);
}

void StartingAsync::OnStart() {
  TakeSingleton(instance, this);
  CallLater(kShowMain, kHandOverSeconds);
  Prefs::SetInt(keys::first, 0);
  Log::enabled = logs;
}

void StartingAsync::OnDestroy() {
  LeaveSingleton(instance, this);
}

void StartingAsync::ShowMain() {
  if (isloadready) return;
  CancelCall(kShowMain);
  isloadready = true;
  // Goes by build order, from index 0 to 1, whereas abc::loadlevel goes by scene name.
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
