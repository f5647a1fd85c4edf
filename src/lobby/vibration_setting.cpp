#include "lobby/vibration_setting.h"

#include "engine/core/settings.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "items/item_pictures.h"
#include "platform/haptics/vibrate.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace lobby {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kIconSize = 96.0f;
constexpr float kCaptionWidth = 290.0f;  // as the volume rows' captions: the switches line up with the sliders
constexpr glm::vec2 kSwitchSize{210.0f, 100.0f};
constexpr float kKnobSide = 80.0f;
constexpr float kKnobInset = 10.0f;
// What the player feels on turning vibration on: the item's light tap, a little longer.
constexpr platform::haptics::Rumble kTurnedOnRumble{0.4f, 0.18f};

items::ItemPicture Icon(const char* shape, items::Rgb main) { return {shape, main, {20, 24, 36}, {255, 204, 64}}; }

ui::Image& RowIcon(GameObject& row, const char* name, const items::ItemPicture& picture) {
  ui::Image& image = ui::MakeImage(row, name, glm::vec4(1.0f), items::PictureSprite(picture));
  image.raycastTarget = false;
  ui::LayoutOf(image).preferred = {kIconSize, kIconSize};
  return image;
}

}  // namespace

bool StoredVibration() { return engine::Settings::GetInt(VibrationKey, 1) != 0; }

void RestoreStoredVibration() { platform::haptics::SetVibrationEnabled(StoredVibration()); }

void VibrationToggle::Toggle() {
  const bool on = !platform::haptics::VibrationEnabled();
  platform::haptics::SetVibrationEnabled(on);
  engine::Settings::SetInt(VibrationKey, on ? 1 : 0);
  Show(on);
  if (on) platform::haptics::Vibrate(kTurnedOnRumble);
}

void VibrationToggle::Start() { Show(platform::haptics::VibrationEnabled()); }

void VibrationToggle::OnEnable() { Show(platform::haptics::VibrationEnabled()); }

void VibrationToggle::Show(bool on) {
  if (OnImage) OnImage->SetActive(on);
  if (OffImage) OffImage->SetActive(!on);
  if (Switch) Switch->color = on ? theme::kAccent : theme::kTrack;
  if (Knob) ui::Place(*Knob, on ? ui::Anchor::Right : ui::Anchor::Left, {on ? -kKnobInset : kKnobInset, 0.0f},
                      {kKnobSide, kKnobSide});
  if (StateText) {
    StateText->SetText(on ? "ON" : "OFF");
    StateText->color = on ? theme::kTextDark : theme::kTextMuted;
    ui::Place(*StateText, on ? ui::Anchor::Left : ui::Anchor::Right, {on ? 18.0f : -18.0f, 0.0f}, {100.0f, 70.0f});
  }
}

VibrationSettingRow BuildVibrationSetting(GameObject& parent) {
  GameObject& row = ui::MakeGroup(parent, "Vibration");
  ui::LayoutOf(row).preferred.y = kVibrationRowHeight;
  auto& line = row.AddComponent<ui::HorizontalStack>();
  line.spacing = 24.0f;
  line.padding.right = 44.0f;  // where the volume sliders end
  line.crossAlign = ui::Align::Center;

  ui::Image& on = RowIcon(row, "OnImage", Icon("vibration", {245, 247, 255}));
  ui::Image& off = RowIcon(row, "OffImage", Icon("vibration-off", {150, 160, 185}));
  off.gameObject().SetActive(false);
  ui::Text& caption = widgets::MakeText(row, "Caption", "Vibration", theme::kBodySize, theme::kText, false,
                                        ui::TextAlign::MiddleLeft);
  ui::LayoutOf(caption).preferred = {kCaptionWidth, kVibrationRowHeight};
  ui::LayoutOf(ui::MakeGroup(row, "Gap")).flexible.x = 1.0f;  // the switch at the row's right end

  ui::Button& button = ui::MakeButton(row, "Switch", "", theme::kTrack, theme::kText);
  ui::LayoutOf(button).preferred = kSwitchSize;
  auto* pill = button.gameObject().GetComponent<ui::Image>();
  pill->sprite = row.engine().Service<ui::UiSystem>().RoundedSprite(static_cast<int>(kSwitchSize.y / 2));
  ui::Image& knob = ui::MakeImage(button.gameObject(), "Knob", theme::kText, row.engine().Service<ui::UiSystem>().DiscSprite());
  knob.raycastTarget = false;
  ui::Text& state = widgets::MakeText(button.gameObject(), "State", "ON", theme::kSmallSize, theme::kTextDark, true);
  state.raycastTarget = false;

  VibrationToggle& toggle = button.gameObject().AddComponent<VibrationToggle>();
  toggle.OnImage = on.gameObject();
  toggle.OffImage = off.gameObject();
  toggle.Switch = *pill;
  toggle.Knob = knob.gameObject();
  toggle.StateText = state;
  button.onClick.AddListener(toggle, [&toggle] { toggle.Toggle(); });
  return {row, toggle, button};
}

}  // namespace lobby
