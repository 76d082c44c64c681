/*
 * Drives the store's retries and shows its latest notice for a limited time. OnFrame sets and
 * clears the text, and OnDrawGui only reads it, drawing nothing while it is empty.
 */
#include "app/SaveNotice.h"

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UiSystem.h"

namespace fh {

void SaveNotice::Install() {
  SceneObject* object = SceneObject::Create("SaveNotice");
  object->AddComponent<SaveNotice>();
  KeepAcrossScenes(object);
}

void SaveNotice::Inspect(Inspector& in) {
  in.Field("text", text);
  in.Field("shownUntil", shownUntil);
}

void SaveNotice::OnFrame() {
  Store& store = Prefs::Current();
  // Retried before the notice is taken, so a notice raised by this attempt can show in the same
  // frame.
  store.RetryIfDue(Time::realTimeSinceStart);
  if (std::optional<std::string> notice = store.TakeNotice()) {
    text = *notice;
    // A newer notice replaces the text and restarts the six seconds.
    shownUntil = Time::realTimeSinceStart + kShownSeconds;
  }
  if (!text.empty() && Time::realTimeSinceStart >= shownUntil) text.clear();
}

void SaveNotice::OnDrawGui() {
  if (text.empty()) return;
  const glm::vec2 screen(UiSystem::Get().screenSize());
  GUIStyle style = GUI::skin.box;
  style.boxColor = Color(0.55f, 0.08f, 0.06f, 0.9f);
  style.normal.textColor = Color::White();
  // Sizes follow the screen: at 1920 x 1080 the font is 37, and the box is 1152 wide starting at x
  // = 384.
  style.fontSize = static_cast<int>(screen.y * 0.035f);
  style.alignment = TextAnchor::MiddleCenter;
  style.cornerRadius = 8;
  const float width = screen.x * 0.6f, height = screen.y * 0.08f;
  GUI::Label(Rect((screen.x - width) * 0.5f, screen.y * 0.03f, width, height), text, style);
}

}  // namespace fh
