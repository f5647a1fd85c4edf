/*
 * Keeps three things in step: the live state held by haptics, the stored choice and the switch's
 * picture. RestoreStoredVibration copies the store into haptics; after that the switch reads
 * haptics and never the store, so the restore has to come before the switch is first shown.
 */
#include "lobby/vibration_setting.h"

#include "engine/core/settings.h"
#include "engine/ui/anchors.h"
#include "platform/haptics/vibrate.h"
#include "widgets/theme.h"

namespace lobby {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;

constexpr float kKnobSide = 80.0f;
constexpr float kKnobInset = 10.0f;
// What the player feels on turning vibration on: the item's light tap, a little longer.
constexpr platform::haptics::Rumble kTurnedOnRumble{0.4f, 0.18f};

}  // namespace

bool StoredVibration() { return engine::Settings::GetInt(VibrationKey, 1) != 0; }

void RestoreStoredVibration() { platform::haptics::SetVibrationEnabled(StoredVibration()); }

void VibrationToggle::Toggle() {
  const bool on = !platform::haptics::VibrationEnabled();
  platform::haptics::SetVibrationEnabled(on);
  engine::Settings::SetInt(VibrationKey, on ? 1 : 0);
  Show(on);
  // Comes after haptics is enabled, since it is the new setting that lets the buzz through;
  // turning off gives none.
  if (on) platform::haptics::Vibrate(kTurnedOnRumble);
}

void VibrationToggle::Start() { Show(platform::haptics::VibrationEnabled()); }

void VibrationToggle::OnEnable() { Show(platform::haptics::VibrationEnabled()); }

void VibrationToggle::Show(bool on) {
  // Each part may be left unwired; the others still update.
  if (OnImage) OnImage->SetActive(on);
  if (OffImage) OffImage->SetActive(!on);
  if (Switch) Switch->color = on ? theme::kAccent : theme::kTrack;
  // The inset changes sign with the anchor: 10 units leftwards from the right end, or 10
  // rightwards from the left.
  if (Knob) ui::Place(*Knob, on ? ui::Anchor::Right : ui::Anchor::Left, {on ? -kKnobInset : kKnobInset, 0.0f},
                      {kKnobSide, kKnobSide});
  if (StateText) {
    StateText->SetText(on ? "ON" : "OFF");
    StateText->color = on ? theme::kTextDark : theme::kTextMuted;
    ui::Place(*StateText, on ? ui::Anchor::Left : ui::Anchor::Right, {on ? 18.0f : -18.0f, 0.0f}, {100.0f, 70.0f});
  }
}

}  // namespace lobby
