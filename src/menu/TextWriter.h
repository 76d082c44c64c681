#pragma once
// On the objective screen's text: types the level's objective out a character at a time with a
// tick each, then asks for the rectangle banner and shows the play button. An empty objective
// shows the button at once.
#include <string>

#include "platform/core/Core.h"

namespace fh {

class AudioSource;
class Text;

class TextWriter : public Component {
  FH_COMPONENT(TextWriter)

 public:
  Ref<Text> txt;                 // the text on this object, taken at start
  std::string story;             // the objective, taken from the screen above
  Ref<SceneObject> Playbtn;      // hidden until the text is complete
  float speed = 0.001f;          // game seconds per character (the screen runs at time scale 0.1)
  Ref<AudioSource> TxtSound;     // the typing tick

  void OnStart() override;
  void Inspect(Inspector& in) override;

  bool finished() const { return finished_; }
  // How long the whole story takes to type, in game seconds.
  float TypingSeconds() const { return speed * static_cast<float>(story.size()); }

 private:
  Sequence PlayText();
  bool finished_ = false;
};

}  // namespace fh
