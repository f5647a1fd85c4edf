#pragma once
// FitTextWidth: keeps a one-line text inside its rectangle's width by making the font smaller as the
// text grows (a long name in a field or on a card), down to `minimumSize`; from there on the text is
// clipped or overflows as its parent decides. The size it starts with is the largest it uses.
//
//   auto& fit = name.gameObject().AddComponent<widgets::FitTextWidth>();
//   fit.minimumSize = 34;
//
// The text is measured only when it or the width changes, late in the frame (before it is drawn).

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace widgets {

class FitTextWidth : public engine::Behaviour {
 public:
  float minimumSize = 30.0f;  // canvas units per em

  void Awake() override;
  void LateUpdate() override;

 private:
  float largest_ = 0.0f;  // the font size as authored
  std::string fitted_;    // the text and width of the last fit
  float fittedWidth_ = -1.0f;
};

}  // namespace widgets
