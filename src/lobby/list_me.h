#pragma once
// List_Me: one row of the ranking panel's scrolling list (places 4 and below): the place, the name and
// the score, in that order. The player's own row is marked by a highlight behind the texts.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace lobby {

class List_Me : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> Number;
  engine::Ref<engine::ui::Text> Name;
  engine::Ref<engine::ui::Text> Score;
  engine::Ref<engine::GameObject> OwnRowMark;  // shown behind the player's own row; hidden otherwise

  // Writes the row: Number = n, Name = name, Score = score, numbers in plain decimal.
  void InitDatas(int n, std::string name, int score);
  // Shows or hides the own-row highlight.
  void MarkOwnRow(bool own);
};

}  // namespace lobby
