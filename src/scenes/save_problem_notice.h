#pragma once
// Tells the player once, in a short line over every scene, that a save found no room:
// "could not save: disk full". The log has the details; without this the player would lose progress
// without a word. Shown for a few seconds at the first such failure of the process, never again.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Engine;
}

namespace scenes {

class SaveProblemNotice : public engine::Behaviour {
 public:
  static constexpr const char* kMessage = "could not save: disk full";
  static constexpr float kShownSeconds = 4.0f;

  engine::Ref<engine::ui::Image> strip;  // hidden until shown, the label on it
  engine::Ref<engine::ui::Text> label;

  void Update() override;

 private:
  unsigned failuresAtStart_ = 0;
  bool started_ = false;
  bool shown_ = false;
  float shownFor_ = 0;
};

// Its own canvas above every other, kept across scene loads.
SaveProblemNotice& CreateSaveProblemNotice(engine::Engine& engine);

}  // namespace scenes
