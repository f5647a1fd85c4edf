#pragma once
// スマホフリック: swipes on the screen become the runner's moves. It sits on the runner's object beside
// プレイヤー and reads the primary pointer (mouse button 0 or the first touch) once per frame.
//
// A swipe starts when the pointer goes down while it is not on the item bar (ItemManeger::OnPointer);
// from then on, every frame until the release, a pointer at least 1 pixel from the start is classified
// by its offset from the start (ClassifyFlick) and the result acts on the runner. The start is kept, so
// a held swipe repeats its action every frame: sideways it changes lane every 0.2 s (the runner's lane
// lock) up to the edge, up it jumps on each landing, down it keeps sliding or falling fast. A press that
// starts on the bar is never a swipe, even when the pointer then leaves the bar.
//
// With an empty deck at the start there is no bar and it is never consulted. A missing profile store
// counts as an empty deck (with an error line) and a bar not yet made as one not pointed at, so swipes
// still work.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "run/runner_input.h"

namespace items {
class ItemManeger;
}

namespace run {

class プレイヤー;

enum class Flick { Touch, Right, Left, Up, Down };

// Screen pixels, y up. Strictly more than 15 pixels along the strictly larger axis; anything else
// (equal axes included) is a touch.
[[nodiscard]] Flick ClassifyFlick(glm::vec2 offset);

class スマホフリック : public RunnerInput {
 public:
  glm::vec3 touchStartPos{0.0f};
  glm::vec3 touchEndPos{0.0f};
  bool touch = false;
  engine::Ref<プレイヤー> playersc;
  engine::Ref<items::ItemManeger> itemManeger;
  bool noitem = false;

  void Awake() override;
  void Update() override;

 private:
  void Act(Flick flick);
};

}  // namespace run
