#include "level/LevelLoadError.h"

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UiSystem.h"

namespace fh {

LevelLoadError::LevelLoadError() { Bind(kGoHome, [this] { GoHome(); }); }

std::string LevelLoadError::MessageFor(int levelIndex, std::string_view error) {
  return "Level " + std::to_string(levelIndex + 1) + " could not be loaded: " + std::string(error);
}

void LevelLoadError::Inspect(Inspector& in) { in.Field("message", message); }

void LevelLoadError::OnDrawGui() {
  const glm::vec2 screen(UiSystem::Get().screenSize());
  GUIStyle panel = GUI::skin.box;
  panel.boxColor = Color(0.08f, 0.09f, 0.12f, 1.0f);
  panel.normal.textColor = Color::White();
  panel.fontSize = static_cast<int>(screen.y * 0.032f);
  panel.alignment = TextAnchor::MiddleCenter;
  panel.wordWrap = true;
  panel.cornerRadius = 12;
  const Rect box(screen.x * 0.15f, screen.y * 0.25f, screen.x * 0.7f, screen.y * 0.5f);
  GUI::Label(box, "", panel);
  GUIStyle text = panel;
  text.boxColor = Color::Clear();
  GUI::Label(Rect(box.x + box.width * 0.05f, box.y + box.height * 0.08f, box.width * 0.9f, box.height * 0.55f), message, text);
  GUIStyle button = GUI::skin.button;
  button.fontSize = panel.fontSize;
  const Rect back(screen.x * 0.5f - screen.x * 0.12f, box.y + box.height * 0.7f, screen.x * 0.24f, box.height * 0.18f);
  if (GUI::Button(back, kBackLabel, button)) GoHome();
}

void LevelLoadError::GoHome() {
  Time::timeScale = 1;
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1);
}

}  // namespace fh
