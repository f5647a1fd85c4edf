#pragma once
// Focus navigation: a game controller's (or the arrow keys') hand on the buttons of a screen.
//
// A FocusScope marks a part of the UI where the focus may go: a screen (the lobby, the results panel)
// or a window (MakeWindow gives every window one, with its close control as the way back). Scopes
// stack in the order they are shown; the focus lives in the topmost one that has a button it can take
// and moves nowhere else, so a window keeps it while it is open, and when the window goes the scope
// below gets back the button it last had.
//
// A button can take the focus while it is shown, enabled, interactable, its centre on the screen and a
// tap at its centre would reach it (nothing drawn over it catches the touch there: not a dimmer, not a
// window, not a scroll view's clip).
//
// Each input phase (after the UI's pointer step):
//   - the d-pad, the left stick's edges or the arrow keys move the focus to the nearest button in that
//     direction (judged by the gap between the two rectangles along the direction, and more strongly
//     by how far apart they are across it); with none that way the focus stays (edges stop it);
//   - A, or Return or Space while the focus is shown, presses the focused button;
//   - B, Escape or the Back key press the top scope's cancel control, when it has one that is usable.
// The focus is shown only to a player who steers with it: the first direction or A shows it (on the
// scope's `first` button, or its remembered one, else the first in reading order that is not the
// cancel control) without moving it; a press of the pointer hides it again. While shown it follows
// the screen: within a fifth of a second of a button leaving or coming, the focus is where it should be;
// until the player steers in a scope, its `first` button takes the focus as soon as it can. A press of
// A (or Return, Space) in the first 0.3 s after another scope came on top does nothing: a player
// mashing A through the end of a run does not press the results' button unseen. A push of the pad on a
// screen without scopes (the run) shows the focus on the next one; the arrow keys there do not.
//
// The focused button's look is a ring drawn around it (FocusRing, in the colours of ui_theme.h), added
// to the button the first time it takes the focus. Nothing here allocates in a steady frame.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/panel_decoration.h"

namespace engine::ui {

class UiSystem;

class FocusScope : public Component {
 public:
  Ref<Selectable> first;  // where the focus starts in this scope (optional)
  Ref<Button> cancel;     // what B presses while this scope is on top (optional)

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class FocusNavigation;
  Ref<Selectable> remembered_;  // the button the player chose here last (or was given, without a choice)
  bool steered_ = false;        // the player moved the focus here since the scope was shown
};

class FocusNavigation final : public EngineService {
 public:
  explicit FocusNavigation(Engine& engine);
  ~FocusNavigation() override;
  FocusNavigation(const FocusNavigation&) = delete;
  FocusNavigation& operator=(const FocusNavigation&) = delete;

  // The button with the focus, or null; whether the focus is shown.
  [[nodiscard]] Selectable* focused() const { return focused_.get(); }
  [[nodiscard]] bool shown() const { return shown_; }
  // True for the focused button while the focus is shown: what its ring draws by.
  [[nodiscard]] bool ShowsFocusOn(const Selectable& control) const { return shown_ && focused_.get() == &control; }

  // What the input phase does on a press (tests and tools may call them too). Move's direction is in
  // screen terms, y up (e.g. {0, 1} up).
  void Move(glm::vec2 direction);
  void Submit();
  void Cancel();
  // Gives the focus to this button (shown or not, as it was), if it can take it.
  void Focus(Selectable& control);

  void Register(FocusScope& scope);
  void Unregister(FocusScope& scope);

 private:
  struct Candidate {
    Button* button;
    Rect rect;
  };
  void InputPhase();
  void Show();
  // Finds the topmost scope with candidates (into candidates_) and settles the focus in it.
  void Refresh();
  void Collect(FocusScope& scope);
  [[nodiscard]] const Candidate* Find(const Selectable* control) const;
  [[nodiscard]] Selectable* DefaultIn(FocusScope& scope) const;
  // `remember`: the scope keeps it as the player's choice (a move, or nothing better to keep).
  void SetFocus(Selectable* control, bool remember);

  Engine& engine_;
  UiSystem& ui_;
  std::vector<FocusScope*> scopes_;  // in the order they were shown
  Ref<FocusScope> top_;              // the scope the focus is in
  Ref<Selectable> focused_;
  bool shown_ = false;
  bool dirty_ = true;
  double nextLook_ = 0.0;
  double submitFrom_ = 0.0;  // no press before this time (just after the top scope changed)
  int hook_ = 0;
  // Kept between refreshes for their room.
  std::vector<Candidate> candidates_;
  std::vector<glm::vec2> centres_;
  std::vector<GameObject*> hits_;
};

// The focus look: a bright rounded ring just outside its button, breathing gently while the button
// has the shown focus; nothing otherwise.
class FocusRing : public PanelDecoration {
 public:
  FocusRing();
  void Populate(const GraphicDraw& draw) override;
};

}  // namespace engine::ui
