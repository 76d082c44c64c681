#include "menu/TextWriter.h"

#include "ads/AdsManager.h"
#include "level/Objective_panel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Text.h"

namespace fh {

void TextWriter::OnStart() {
  if (Playbtn) Playbtn->SetActive(false);
  txt = GetComponent<Text>();
  const Objective_panel* panel = sceneObject()->GetComponentInParent<Objective_panel>();
  if (!panel) Log::Error("TextWriter: no Objective_panel above " + sceneObject()->name);
  story = panel ? panel->objectiveText : std::string();
  if (txt) txt->text.clear();
  finished_ = false;
  StartSequence(PlayText());
}

Sequence TextWriter::PlayText() {
  for (char c : story) {
    if (txt) txt->text.push_back(c);
    if (TxtSound) TxtSound->Play();  // from its start
    co_await Wait(speed);
  }
  if (TxtSound) TxtSound->Stop();
  if (AdsManager::Instance) AdsManager::Instance->ShowRectBannerAd();
  if (Playbtn) Playbtn->SetActive(true);
  finished_ = true;
}

void TextWriter::Inspect(Inspector& in) {
  in.Field("story", story);
  in.Field("Playbtn", Playbtn);
  in.Field("speed", speed);
  in.ReadOnly("finished", finished_);
}

}  // namespace fh
