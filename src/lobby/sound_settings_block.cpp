#include "lobby/sound_settings_block.h"

#include "engine/ui/ui_builders.h"
#include "widgets/theme.h"
#include "items/item_pictures.h"

namespace lobby {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kRowHeight = 150.0f;
constexpr float kIconSize = 96.0f;
constexpr float kCaptionWidth = 250.0f;

items::ItemPicture Icon(const char* shape, items::Rgb main) {
  return {shape, main, {20, 24, 36}, {255, 204, 64}};
}

ui::Image& IconImage(GameObject& row, const char* name, const items::ItemPicture& picture) {
  ui::Image& image = ui::MakeImage(row, name, glm::vec4(1.0f), items::PictureSprite(picture));
  image.raycastTarget = false;
  ui::RectOf(image).SetFixed({0.0f, 0.5f}, {0.0f, 0.0f}, {kIconSize, kIconSize});
  return image;
}

// One volume row: the icon pair, the caption and the slider with its soundFx.
soundFx& VolumeRow(GameObject& block, const char* name, const char* caption, const char* parameter, float top) {
  GameObject& row = ui::MakeGroup(block, name);
  ui::RectTransform& r = ui::RectOf(row);  // the block's width, kRowHeight tall, `top` below its top
  r.anchorMin = {0.0f, 1.0f};
  r.anchorMax = {1.0f, 1.0f};
  r.pivot = {0.5f, 1.0f};
  r.anchoredPosition = {0.0f, -top};
  r.sizeDelta = {0.0f, kRowHeight};

  ui::Image& on = IconImage(row, "OnImage", Icon("speaker", {245, 247, 255}));
  ui::Image& off = IconImage(row, "OffImage", Icon("speaker-off", {150, 160, 185}));
  ui::Text& label = ui::MakeLabel(row, "Caption", caption, theme::kBodySize, theme::kText, ui::TextAlign::MiddleLeft);
  ui::RectOf(label).SetFixed({0.0f, 0.5f}, {kIconSize + 24.0f, 0.0f}, {kCaptionWidth, kRowHeight});

  ui::Slider& slider = ui::MakeSlider(row, "Slider", kVolumeOff, 0.0f, 0.0f);
  ui::RectOf(slider).SetStretch(kIconSize + 24.0f + kCaptionWidth + 20.0f, (kRowHeight - 64.0f) / 2.0f, 30.0f,
                                (kRowHeight - 64.0f) / 2.0f);
  soundFx& fx = slider.gameObject().AddComponent<soundFx>();
  fx.SEorBGM = parameter;
  fx.OnImage = on.gameObject();
  fx.OffImage = off.gameObject();
  slider.onValueChanged.AddListener(fx, [&fx](float) { fx.Set(); });
  return fx;
}

}  // namespace

SoundSettingsBlock BuildSoundSettings(GameObject& parent) {
  GameObject& root = ui::MakeGroup(parent, "SoundSettings");
  ui::RectOf(root).SetStretch();
  soundFx& effects = VolumeRow(root, "SoundEffects", "Sound FX", "SE", 0.0f);
  soundFx& music = VolumeRow(root, "Music", "Music", "BGM", kRowHeight + 10.0f);

  ui::Button& button = ui::MakeButton(root, "LinkButton", "Our website", theme::kSecondary, theme::kText);
  ui::RectOf(button).SetFixed({0.5f, 0.0f}, {0.0f, 0.0f}, {620.0f, theme::kButtonHeight});
  ui::Image& globe = ui::MakeImage(button.gameObject(), "Globe", glm::vec4(1.0f),
                                   items::PictureSprite(Icon("globe", {64, 120, 230})));
  globe.raycastTarget = false;
  ui::RectOf(globe).SetFixed({0.0f, 0.5f}, {30.0f, 0.0f}, {90.0f, 90.0f});
  url& link = button.gameObject().AddComponent<url>();
  button.onClick.AddListener(link, [&link] { link.onClick(); });
  return {root, effects, music, link};
}

}  // namespace lobby
