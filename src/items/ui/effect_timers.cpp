/*
 * Runs a pool of countdown gauges. AddItem wakes a hidden timer, or makes one when none is free,
 * and Update drains and hides it again. Four lists share one index per timer, so they must grow
 * together, which Keep does.
 */
#include "items/ui/effect_timers.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "items/item_pictures.h"

namespace items {

namespace {

constexpr int kLastPlace = 99;  // past the end: lands on the last place among the siblings

engine::ui::Image* ChildImage(engine::GameObject& timer, const char* name) {
  engine::Transform* part = timer.transform().Find(name);
  return part != nullptr ? part->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

void ShowIcon(engine::GameObject& timer, const ItemPicture& s) {
  if (engine::ui::Image* icon = ChildImage(timer, "Sprite")) {
    icon->sprite = PictureSprite(s);
  } else {
    engine::Log::Error("EffectTimeManeger: the timer has no \"Sprite\" image");
  }
}

}  // namespace

void EffectTimeManeger::MakeTimersAhead(engine::GameObject& area, int count) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject& timer = area.engine().Instantiate(ItemTemplate, &area);
    timer.SetActive(false);
    // The zero length is not divided by while the timer stays hidden: Update skips it, and AddItem
    // writes the real length before showing it.
    Keep(timer, 0.0f);
  }
}

void EffectTimeManeger::Keep(engine::GameObject& timer, float t) {
  objs.emplace_back(timer);
  FillImage.emplace_back(ChildImage(timer, "Ground/Fill"));
  EffactMaxTime.push_back(t);
  elapsedtime.push_back(t);
}

void EffectTimeManeger::Start() {
  if (engine::Transform* area = transform().Find("TimeArea")) {
    timearea = area->gameObject();
  } else {
    engine::Log::Error("EffectTimeManeger: no child \"TimeArea\"");
  }
}

void EffectTimeManeger::AddItem(const ItemPicture& s, float t) {
  for (size_t i = 0; i < objs.size(); ++i) {
    engine::GameObject* timer = objs[i].get();
    // A timer that is gone keeps its place in the lists, so the indexes of the others stay valid.
    if (timer == nullptr || timer->activeSelf()) continue;
    ShowIcon(*timer, s);
    EffactMaxTime[i] = t;
    elapsedtime[i] = t;
    timer->transform().SetSiblingIndex(kLastPlace);
    timer->SetActive(true);
    return;
  }
  if (!timearea) {
    engine::Log::Error("EffectTimeManeger: no TimeArea to show a timer in");
    return;
  }
  engine::GameObject& timer = engine().Instantiate(ItemTemplate, timearea.get());
  ShowIcon(timer, s);
  Keep(timer, t);
}

void EffectTimeManeger::Update() {
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < objs.size(); ++i) {
    engine::GameObject* timer = objs[i].get();
    if (timer == nullptr || !timer->activeSelf()) continue;
    // With a length of 2 s and frames of 0.5 s the fill goes 1, 0.75, 0.5, 0.25, and the timer
    // hides in that fourth frame.
    if (engine::ui::Image* fill = FillImage[i].get()) fill->SetFillAmount(elapsedtime[i] / EffactMaxTime[i]);
    elapsedtime[i] -= dt;
    if (elapsedtime[i] <= 0.0f) timer->SetActive(false);
  }
}

}  // namespace items
