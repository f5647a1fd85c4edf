// Counters, disc values and ring gauges: the ways the game shows a number or a share.
#include "engine/ui/anchors.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "widgets/widgets.h"

namespace widgets {
namespace {

namespace ui = engine::ui;

std::shared_ptr<const ui::Sprite> Disc(engine::GameObject& o) { return o.engine().Service<ui::UiSystem>().DiscSprite(); }

// Shared by the icons, shine and gauge layers here: an image that takes no pointer hits, so it
// never steals a press from what it decorates.
ui::Image& Decoration(engine::GameObject& parent, const std::string& name, glm::vec4 colour,
                      std::shared_ptr<const ui::Sprite> sprite) {
  ui::Image& image = ui::MakeImage(parent, name, colour, std::move(sprite));
  image.raycastTarget = false;
  return image;
}

}  // namespace

// Bold is set only when asked for, otherwise the label keeps the style MakeLabel gave it; wrap is
// written either way, so the argument always decides.
ui::Text& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                   glm::vec4 colour, bool bold, ui::TextAlign align, bool wrap) {
  ui::Text& t = ui::MakeLabel(parent, name, text, size, colour, align);
  if (bold) t.fontStyle = ui::FontStyle::Bold;
  t.wrap = wrap;
  return t;
}

// The icon covers 26 to 90 across the chip and the value starts at 100 and ends 34 short of the
// right edge, which leaves the number 196 of the natural 330. A caller that resizes the chip
// changes only the value's room, as the icon keeps its size.
Counter MakeCounter(engine::GameObject& parent, const std::string& name, glm::vec4 iconColour, const std::string& value) {
  ui::Image& chip = ui::MakePanel(parent, name, theme::kChip, theme::kChipRadius);
  ui::RectOf(chip).sizeDelta = {330, 104};
  engine::GameObject& o = chip.gameObject();
  ui::Image& icon = Decoration(o, "Icon", iconColour, Disc(o));
  ui::Place(icon, ui::Anchor::Left, {26, 0}, {64, 64});
  ui::Text& text = MakeText(o, "Value", value, 58, theme::kText, true, ui::TextAlign::MiddleRight);
  // Counters show outside data: any number must stay in the chip, shown whole rather than cut.
  text.overflow = ui::TextOverflow::Shrink;
  text.minShrink = 0.3f;
  ui::RectOf(text).SetStretch(100, 0, 34, 0);
  return {o, icon, text};
}

CaptionedCounter MakeCaptionedCounter(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                      glm::vec4 colour, const std::string& value) {
  engine::GameObject& row = ui::MakeGroup(parent, name);
  ui::RectOf(row).sizeDelta = {820, 120};
  ui::Image& icon = Decoration(row, "Icon", colour, Disc(row));
  ui::Place(icon, ui::Anchor::Left, {0, 0}, {72, 72});
  ui::Text& label = MakeText(row, "Caption", caption, theme::kSmallSize, theme::kTextMuted, true,
                             ui::TextAlign::MiddleLeft);
  // The caption starts 28 past the 72-wide icon. Its box and the value's are fixed sizes held to
  // opposite ends of the row, so a narrower row brings them closer together.
  ui::Place(label, ui::Anchor::Left, {100, 0}, {360, 100});
  ui::Text& text = MakeText(row, "Value", value, 64, theme::kText, true, ui::TextAlign::MiddleRight);
  // Any number fits, and is shown whole rather than cut ("1000000000/2147483647").
  text.overflow = ui::TextOverflow::Shrink;
  text.minShrink = 0.35f;
  ui::Place(text, ui::Anchor::Right, {0, 0}, {420, 100});
  return {row, icon, label, text};
}

// Sizes follow the disc: with disc 60 the row is 70 high, the shine 18 across and the value starts
// at 84, 20 past the disc's right edge. The value gets what is left, so width must be well over
// disc + 24.
DiscValue MakeDiscValue(engine::GameObject& parent, const std::string& name, glm::vec4 colour, const std::string& value,
                        float disc, float textSize, float width) {
  engine::GameObject& row = ui::MakeGroup(parent, name);
  ui::RectOf(row).sizeDelta = {width, disc + 10.0f};
  ui::Image& icon = Decoration(row, "Icon", colour, Disc(row));
  ui::Place(icon, ui::Anchor::Left, {4, 0}, {disc, disc});
  ui::Image& shine = Decoration(icon.gameObject(), "Shine", glm::vec4(1, 1, 1, 0.35f), Disc(row));
  // Anchored at a point up and to the left of the disc's centre; as a child of the icon, the shine
  // moves with it.
  ui::RectOf(shine).SetFixed({0.35f, 0.65f}, {0, 0}, {disc * 0.3f, disc * 0.3f});
  ui::Text& text = MakeText(row, "Value", value, textSize, theme::kText, true, ui::TextAlign::MiddleLeft);
  text.overflow = ui::TextOverflow::Shrink;
  ui::RectOf(text).SetStretch(disc + 24.0f, 0, 0, 0);
  return {row, icon, text};
}

// The ring is a whole disc filled by angle, and the hole laid over its middle leaves only a band
// visible. The hole is painted, not cut out, so holeColour should match what lies behind the
// gauge. In a track 200 across, thickness 20 leaves a hole of 160.
RingGauge MakeRingGauge(engine::GameObject& parent, const std::string& name, const std::string& ringName,
                        glm::vec4 colour, glm::vec4 holeColour, float thickness) {
  ui::Image& track = Decoration(parent, name, theme::kTrack, Disc(parent));
  ui::Image& ring = Decoration(track.gameObject(), ringName, colour, Disc(parent));
  ring.type = ui::ImageType::Filled;
  ring.fillMethod = ui::FillMethod::Radial360;
  ring.fillOrigin = ui::FillOrigin::Top;
  ring.SetFillAmount(0.0f);
  ui::Place(ring, ui::Anchor::Stretch);
  // Made after the ring, as its sibling, so that it covers the ring's middle and is not affected
  // by the ring's fill.
  ui::Image& hole = Decoration(track.gameObject(), "RingHole", holeColour, Disc(parent));
  ui::RectOf(hole).SetStretch(thickness, thickness, thickness, thickness);
  return {track, ring, hole};
}

}  // namespace widgets
