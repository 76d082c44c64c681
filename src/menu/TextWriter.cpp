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

// A character every `speed` seconds; when a frame is longer than that, the characters due in it
// appear together, so the whole story takes its typing time at any frame rate.
Sequence TextWriter::PlayText() {
  double due = Time::time;
  size_t typed = 0;
  while (typed < story.size()) {
    while (typed < story.size() && due <= Time::time) {
      if (txt) txt->text.push_back(story[typed]);
      ++typed;
      due += speed;
    }
    if (TxtSound) TxtSound->Play();  // from its start
    if (typed < story.size()) co_await Wait(static_cast<float>(due - Time::time));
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
