#pragma once
// UseItemEffect: the short burst a slot shows when an item is shown on it or used. When its object
// starts it grows to three times its size and fades out over one second (the tween library's default
// easing), and the object is destroyed 1.1 s after it started.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace items {

class UseItemEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RectTransform> rt;
  engine::Ref<engine::ui::Image> image;

  void Start() override;
};

}  // namespace items
