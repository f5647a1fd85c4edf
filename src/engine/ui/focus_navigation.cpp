#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_theme.h"

namespace engine::ui {

namespace {

constexpr double kLookEverySeconds = 0.2;  // how often a shown focus checks that the screen still has it right
constexpr float kAcrossWeight = 3.0f;      // a button off to the side counts as this much farther away
constexpr double kSubmitGuardSeconds = 0.3;  // after a new scope comes on top

glm::vec2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// How far apart two spans are (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

// The nearest control up the hierarchy from a hit object (a button's label hits as the button).
Selectable* ControlOf(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr; o = o->transform().parent() != nullptr ? &o->transform().parent()->gameObject() : nullptr)
    if (auto* control = o->GetComponent<Selectable>(); control != nullptr && control->enabled()) return control;
  return nullptr;
}

bool PadPushed(const Input& in) {
  using B = PadButton;
  for (B b : {B::A, B::DPadUp, B::DPadDown, B::DPadLeft, B::DPadRight, B::StickUp, B::StickDown, B::StickLeft, B::StickRight})
    if (in.GetPadButtonDown(b)) return true;
  return false;
}

glm::vec2 Direction(const Input& in) {
  using B = PadButton;
  const auto went = [&in](B pad, B stick, Key key) {
    return in.GetPadButtonDown(pad) || in.GetPadButtonDown(stick) || in.GetKeyDown(key);
  };
  if (went(B::DPadUp, B::StickUp, Key::UpArrow)) return {0.0f, 1.0f};
  if (went(B::DPadDown, B::StickDown, Key::DownArrow)) return {0.0f, -1.0f};
  if (went(B::DPadLeft, B::StickLeft, Key::LeftArrow)) return {-1.0f, 0.0f};
  if (went(B::DPadRight, B::StickRight, Key::RightArrow)) return {1.0f, 0.0f};
  return {0.0f, 0.0f};
}

}  // namespace

// ---- FocusScope ----

void FocusScope::OnEnable() {
  remembered_ = nullptr;  // a window shown again starts at its first button
  steered_ = false;
  engine().Service<FocusNavigation>().Register(*this);
}

void FocusScope::OnDisable() {
  if (auto* navigation = engine().FindService<FocusNavigation>()) navigation->Unregister(*this);
}

// ---- FocusNavigation ----

FocusNavigation::FocusNavigation(Engine& engine) : engine_(engine), ui_(engine.Service<UiSystem>()) {
  // Made after the UI system: its pointer step (which may open or close a window) comes first.
  hook_ = engine_.AddPhaseHook(Phase::Input, [this] { InputPhase(); });
}

FocusNavigation::~FocusNavigation() { engine_.RemovePhaseHook(hook_); }

void FocusNavigation::Register(FocusScope& scope) {
  if (std::find(scopes_.begin(), scopes_.end(), &scope) == scopes_.end()) scopes_.push_back(&scope);
  dirty_ = true;
}

void FocusNavigation::Unregister(FocusScope& scope) {
  std::erase(scopes_, &scope);
  dirty_ = true;
}

void FocusNavigation::InputPhase() {
  Input& in = engine_.Service<InputSystem>().input();
  if (in.GetMouseButtonDown(0)) shown_ = false;  // the player went back to the pointer
  const glm::vec2 direction = Direction(in);
  const bool submit =
      in.GetPadButtonDown(PadButton::A) || (shown_ && (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Space)));
  const bool cancel = in.GetPadButtonDown(PadButton::B) || in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Back);
  if (scopes_.empty()) {
    // A pad player (not one on the keys, whose arrows steer the run) sees the focus on the next screen.
    if (PadPushed(in)) shown_ = true;
    top_ = nullptr;
    focused_ = nullptr;
    return;
  }
  if (cancel) Cancel();
  if (direction != glm::vec2(0.0f) || submit) {
    if (!shown_ && (direction != glm::vec2(0.0f) || in.GetPadButtonDown(PadButton::A))) {
      Show();  // the first press shows where the focus is; it neither moves nor presses
      return;
    }
    if (direction != glm::vec2(0.0f)) Move(direction);
    if (submit) Submit();
    return;
  }
  // A shown focus keeps up with the screen: at once when scopes come or go or its button goes, and
  // every so often for what a refresh alone can see (a button that became reachable or usable).
  if (!shown_) return;
  const Selectable* f = focused_.get();
  const bool lost = f == nullptr || !f->isActiveAndEnabled() || !f->interactable();
  const double now = engine_.clock().unscaledTime;
  if (dirty_ || lost || now >= nextLook_) Refresh();
}

void FocusNavigation::Show() {
  shown_ = true;
  Refresh();
  submitFrom_ = 0.0;  // the player is looking: the next press is meant
}

void FocusNavigation::Collect(FocusScope& scope) {
  candidates_.clear();
  for (Selectable* control : ui_.controls()) {
    auto* button = dynamic_cast<Button*>(control);
    if (button == nullptr || !button->interactable() || !button->isActiveAndEnabled()) continue;
    if (&button->gameObject() != &scope.gameObject() && !button->transform().IsChildOf(scope.transform())) continue;
    const auto* rect = button->gameObject().GetComponent<RectTransform>();
    if (rect != nullptr) candidates_.push_back({button, rect->worldRect()});
  }
  centres_.clear();
  for (const Candidate& c : candidates_) centres_.push_back(Centre(c.rect));
  ui_.HitTest(centres_, hits_);
  const glm::vec2 screen = ui_.screenSize();
  size_t kept = 0;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const glm::vec2 c = centres_[i];
    if (c.x < 0.0f || c.y < 0.0f || c.x > screen.x || c.y > screen.y) continue;
    if (ControlOf(hits_[i]) != candidates_[i].button) continue;  // something else would take a tap there
    candidates_[kept++] = candidates_[i];
  }
  candidates_.resize(kept);
}

void FocusNavigation::Refresh() {
  dirty_ = false;
  nextLook_ = engine_.clock().unscaledTime + kLookEverySeconds;
  // The topmost scope that has a button to give; its own remembered one if that can still take it.
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
    FocusScope& scope = **it;
    Collect(scope);
    if (candidates_.empty()) continue;
    if (top_.get() != &scope) {
      top_ = scope;
      submitFrom_ = engine_.clock().unscaledTime + kSubmitGuardSeconds;
    }
    // The scope's first button until the player steers; then the player's last choice, which a
    // window sliding over it only hides for a while; else where the focus is; else the default.
    Selectable* pick = nullptr;
    if (!scope.steered_ && Find(scope.first.get()) != nullptr) {
      pick = scope.first.get();
    } else if (Find(scope.remembered_.get()) != nullptr) {
      pick = scope.remembered_.get();
    } else if (Find(focused_.get()) != nullptr) {
      pick = focused_.get();
    } else {
      pick = DefaultIn(scope);
    }
    const Selectable* kept = scope.remembered_.get();
    SetFocus(pick, kept == nullptr || !kept->isActiveAndEnabled() || !kept->interactable());
    return;
  }
  candidates_.clear();
  top_ = nullptr;
  focused_ = nullptr;
}

const FocusNavigation::Candidate* FocusNavigation::Find(const Selectable* control) const {
  if (control == nullptr) return nullptr;
  for (const Candidate& c : candidates_)
    if (c.button == control) return &c;
  return nullptr;
}

Selectable* FocusNavigation::DefaultIn(FocusScope& scope) const {
  if (Find(scope.first.get()) != nullptr) return scope.first.get();
  // Reading order: the highest first, then the leftmost; the way back only when it is all there is.
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates_) {
    if (c.button == scope.cancel.get() && candidates_.size() > 1) continue;
    if (best == nullptr || c.rect.y + c.rect.height > best->rect.y + best->rect.height + 0.5f ||
        (std::abs(c.rect.y + c.rect.height - best->rect.y - best->rect.height) <= 0.5f && c.rect.x < best->rect.x))
      best = &c;
  }
  return best != nullptr ? best->button : nullptr;
}

void FocusNavigation::SetFocus(Selectable* control, bool remember) {
  focused_ = control;
  if (top_ && remember) top_->remembered_ = control;
  if (control != nullptr && control->gameObject().GetComponent<FocusRing>() == nullptr)
    control->gameObject().AddComponent<FocusRing>();
}

void FocusNavigation::Move(glm::vec2 direction) {
  Refresh();
  const Candidate* from = Find(focused_.get());
  if (from == nullptr) return;
  const glm::vec2 across{-direction.y, direction.x};
  const glm::vec2 origin = Centre(from->rect);
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : candidates_) {
    if (&c == from) continue;
    const glm::vec2 centre = Centre(c.rect);
    if (glm::dot(centre - origin, direction) <= 1.0f) continue;  // not that way
    const bool vertical = direction.x == 0.0f;
    const Rect& a = from->rect;
    const Rect& b = c.rect;
    const float along = vertical ? Gap(a.y, a.y + a.height, b.y, b.y + b.height) : Gap(a.x, a.x + a.width, b.x, b.x + b.width);
    const float side = vertical ? Gap(a.x, a.x + a.width, b.x, b.x + b.width) : Gap(a.y, a.y + a.height, b.y, b.y + b.height);
    // Ties (buttons in one row) go to the one whose centre lines up best.
    const float score = along + kAcrossWeight * side + 0.01f * std::abs(glm::dot(centre - origin, across));
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  if (best != nullptr) SetFocus(best->button, true);
  if (top_) top_->steered_ = true;
}

void FocusNavigation::Submit() {
  Refresh();
  if (engine_.clock().unscaledTime < submitFrom_) return;
  if (auto* button = dynamic_cast<Button*>(focused_.get())) button->Press();
}

void FocusNavigation::Cancel() {
  if (scopes_.empty()) return;
  Refresh();
  // The scope on top, whether or not the focus could settle there (a window whose only button is its
  // close control has that as its focus anyway).
  FocusScope* top = top_ ? top_.get() : scopes_.back();
  Button* back = top->cancel.get();
  if (back != nullptr && back->isActiveAndEnabled() && back->interactable()) back->Press();
}

void FocusNavigation::Focus(Selectable& control) {
  Refresh();
  if (Find(&control) == nullptr) return;
  SetFocus(&control, true);
  if (top_) top_->steered_ = true;
}

// ---- FocusRing ----

FocusRing::FocusRing() {
  color = theme::kFocusRing;
  outset = theme::kFocusRingOutset;
}

void FocusRing::Populate(const GraphicDraw& draw) {
  auto* navigation = draw.ui != nullptr ? gameObject().engine().FindService<FocusNavigation>() : nullptr;
  const auto* control = gameObject().GetComponent<Selectable>();
  if (navigation == nullptr || control == nullptr || !navigation->ShowsFocusOn(*control)) return;
  if (!sprite) {
    // Round like the button: its own corner radius (a sliced rounded sprite's border), else the kit's.
    float corner = theme::kButtonRadius;
    if (const auto* face = gameObject().GetComponent<Image>(); face != nullptr && face->sprite && face->sprite->HasBorder())
      corner = face->sprite->border.x * face->sprite->borderUnits;
    const float side = std::min(draw.local.width, draw.local.height);
    const int radius = static_cast<int>(std::min(corner, side * 0.5f) + theme::kFocusRingOutset);
    sprite = draw.ui->OutlineSprite(radius, theme::kFocusRingWidth);
  }
  // Breathes between 70 % and full strength, a cycle a second, on real time (it shows while paused).
  const float breath = 0.85f + 0.15f * static_cast<float>(std::sin(Time::unscaledTime() * 6.2831853));
  const glm::vec4 base = color;
  color.a = base.a * breath;
  PanelDecoration::Populate(draw);
  color = base;
}

}  // namespace engine::ui
