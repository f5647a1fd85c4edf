/*
 * Builds a vertical stack of two volume rows, a vibration row and a website button. Each row
 * helper lays out its parts, adds the controller component to the control's own object, hands it
 * the icons and binds the control's event to it. BuildSoundSettings then returns the root together
 * with the four controllers, so the caller can reach them without searching the tree.
 */
#include "lobby/sound_settings_block.h"

#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "items/item_pictures.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace lobby {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kRowHeight = 150.0f;
constexpr float kIconSize = 96.0f;
constexpr float kCaptionWidth = 290.0f;  // room for the knob when it stands at -80
constexpr float kSliderHeight = 64.0f;

items::ItemPicture Icon(const char* shape, items::Rgb main) {
  // The last two colours are shared by every icon in the block; only shape and main colour vary.
  return {shape, main, {20, 24, 36}, {255, 204, 64}};
}

// An icon of the row: the on and the off icon take turns in one place (a hidden child takes no room).
ui::Image& RowIcon(GameObject& row, const char* name, const items::ItemPicture& picture) {
  ui::Image& image = ui::MakeImage(row, name, glm::vec4(1.0f), items::PictureSprite(picture));
  image.raycastTarget = false;
  ui::LayoutOf(image).preferred = {kIconSize, kIconSize};
  return image;
}

// One volume row, left to right: the icon, the caption, and the slider with its soundFx taking the rest.
soundFx& VolumeRow(GameObject& block, const char* name, const char* caption, const char* parameter) {
  GameObject& row = ui::MakeGroup(block, name);
  // Only the height is asked for here; the width comes from the column, which stretches its
  // children across.
  ui::LayoutOf(row).preferred.y = kRowHeight;
  auto& line = row.AddComponent<ui::HorizontalStack>();
  line.spacing = 24.0f;
  line.padding.right = 44.0f;  // the knob reaches half its width past the slider's end
  line.crossAlign = ui::Align::Center;

  ui::Image& on = RowIcon(row, "OnImage", Icon("speaker", {245, 247, 255}));
  ui::Image& off = RowIcon(row, "OffImage", Icon("speaker-off", {150, 160, 185}));
  // Starts hidden so that only one icon of the pair takes up room until soundFx picks the right
  // one in ShowIcon.
  off.gameObject().SetActive(false);
  ui::Text& label = widgets::MakeText(row, "Caption", caption, theme::kBodySize, theme::kText, false,
                                      ui::TextAlign::MiddleLeft);
  ui::LayoutOf(label).preferred = {kCaptionWidth, kRowHeight};

  // The lower end is kVolumeOff itself, so a slider pulled all the way down gives exactly the
  // value that ShowIcon treats as off. The starting 0 gives way to the mixer's value when soundFx
  // starts.
  ui::Slider& slider = ui::MakeSlider(row, "Slider", kVolumeOff, 0.0f, 0.0f);
  ui::LayoutOf(slider).preferred = {0.0f, kSliderHeight};
  // With no preferred width, the slider lives on what the others leave. One icon, the caption, two
  // gaps and the right padding take 96 + 290 + 48 + 44 = 478, so a row 1000 wide leaves it 522.
  ui::LayoutOf(slider).flexible.x = 1.0f;
  soundFx& fx = slider.gameObject().AddComponent<soundFx>();
  // Serves both as the mixer parameter's name and as part of the settings key, so a changed name
  // would no longer find the volume already kept.
  fx.SEorBGM = parameter;
  fx.OnImage = on.gameObject();
  fx.OffImage = off.gameObject();
  slider.onValueChanged.AddListener(fx, [&fx](float) { fx.Set(); });
  return fx;
}

// The vibration row, left to right: the buzz icon, the caption, and the switch with its
// VibrationToggle at the row's right end, where the sliders end.
VibrationToggle& VibrationRow(GameObject& block) {
  constexpr glm::vec2 kSwitchSize{210.0f, 100.0f};
  GameObject& row = ui::MakeGroup(block, "Vibration");
  ui::LayoutOf(row).preferred.y = kRowHeight;
  auto& line = row.AddComponent<ui::HorizontalStack>();
  line.spacing = 24.0f;
  line.padding.right = 44.0f;
  line.crossAlign = ui::Align::Center;

  ui::Image& on = RowIcon(row, "OnImage", Icon("vibration", {245, 247, 255}));
  ui::Image& off = RowIcon(row, "OffImage", Icon("vibration-off", {150, 160, 185}));
  off.gameObject().SetActive(false);
  ui::Text& label = widgets::MakeText(row, "Caption", "Vibration", theme::kBodySize, theme::kText, false,
                                      ui::TextAlign::MiddleLeft);
  ui::LayoutOf(label).preferred = {kCaptionWidth, kRowHeight};
  // An empty group that soaks up the spare width and so pushes the switch to the right.
  ui::LayoutOf(ui::MakeGroup(row, "Gap")).flexible.x = 1.0f;

  ui::Button& button = ui::MakeButton(row, "Switch", "", theme::kTrack, theme::kText);
  ui::LayoutOf(button).preferred = kSwitchSize;
  ui::UiSystem& uis = row.engine().Service<ui::UiSystem>();
  // The button's own background image doubles as the pill, which is later handed to the toggle as
  // `Switch`.
  auto* pill = button.gameObject().GetComponent<ui::Image>();
  // Half the height, 100 / 2 = 50, makes each end of the pill a full half circle.
  pill->sprite = uis.RoundedSprite(static_cast<int>(kSwitchSize.y / 2));
  ui::Image& knob = ui::MakeImage(button.gameObject(), "Knob", theme::kText, uis.DiscSprite());
  // The knob and the state text lie on top of the button; taking no raycasts, they leave the taps
  // to it.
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
  return toggle;
}

}  // namespace

SoundSettingsBlock BuildSoundSettings(GameObject& parent) {
  GameObject& root = ui::MakeGroup(parent, "SoundSettings");
  ui::Place(root, ui::Anchor::Stretch);
  auto& column = root.AddComponent<ui::VerticalStack>();
  column.spacing = 10.0f;
  column.crossAlign = ui::Align::Stretch;
  soundFx& effects = VolumeRow(root, "SoundEffects", "Sound FX", "SE");
  soundFx& music = VolumeRow(root, "Music", "Music", "BGM");
  VibrationToggle& vibration = VibrationRow(root);

  GameObject& linkRow = ui::MakeGroup(root, "Link");
  // The button sits at the bottom of a row 10 taller than itself, which adds to the column's
  // spacing of 10 and sets it 20 below the vibration row.
  ui::LayoutOf(linkRow).preferred.y = theme::kButtonHeight + 10.0f;
  ui::Button& button = widgets::MakeSecondaryButton(linkRow, "LinkButton", "Our website");
  ui::Place(button, ui::Anchor::Bottom, {0.0f, 0.0f}, {620.0f, theme::kButtonHeight});
  ui::Image& globe = ui::MakeImage(button.gameObject(), "Globe", glm::vec4(1.0f),
                                   items::PictureSprite(Icon("globe", {64, 120, 230})));
  globe.raycastTarget = false;
  ui::Place(globe, ui::Anchor::Left, {30.0f, 0.0f}, {90.0f, 90.0f});
  // The label becomes 100 narrower than the button and moves 50 to the right, so all the space it
  // gives up is on the left, where the globe sits.
  if (engine::Transform* label = button.transform().Find("Label")) ui::Place(label->gameObject(), ui::Anchor::Stretch, {50.0f, 0.0f}, {-100.0f, 0.0f});
  url& link = button.gameObject().AddComponent<url>();
  button.onClick.AddListener(link, [&link] { link.onClick(); });
  return {root, effects, music, vibration, link};
}

}  // namespace lobby
