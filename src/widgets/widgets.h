#pragma once
// The game's shared widgets, built on the UI kit and styled from the game's theme (widgets/theme.h).
// Every builder makes its widget under `parent` with the parts named below (game code may find them by
// name), gives it its natural size, and leaves placing it to the caller: put it in a layout container
// (layout.h) or place it in one call (anchors.h).
//
//   widgets::Counter coins = widgets::MakeCounter(hud, "Coins", theme::kGold);
//   ui::Place(coins.object, ui::Anchor::TopLeft, {40, -56}, {330, 104});
//   director.CoinText = coins.value;
//
//   widgets::Card card = widgets::MakeTitledCard(screen, "Profile", "ASTRONAUT", {900, 700});
//   widgets::MakeCaptionedCounter(card.body, "Coins", "COINS", theme::kGold);   // rows of the card
//   ui::Button& go = widgets::MakePrimaryButton(screen, "GoButton", "GO");
//
// Numbers are shown as the caller writes them (plain decimal in this game).

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/theme.h"

namespace widgets {

// A rounded chip with a round icon at its left and a bold value at its right (the HUD's coins and
// score). Natural size 330 x 104.
struct Counter {
  engine::GameObject& object;  // the chip (its own panel image)
  engine::ui::Image& icon;     // "Icon"
  engine::ui::Text& value;     // "Value"
};
Counter MakeCounter(engine::GameObject& parent, const std::string& name, glm::vec4 iconColour,
                    const std::string& value = "0");

// A row of a profile card: a round icon, a muted caption and the value, right-aligned (the lobby's
// level, coins, gems, energy). Natural size 820 x 120.
struct CaptionedCounter {
  engine::GameObject& object;  // the row
  engine::ui::Image& icon;     // "Icon"
  engine::ui::Text& caption;   // "Caption"
  engine::ui::Text& value;     // "Value"
};
CaptionedCounter MakeCaptionedCounter(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                      glm::vec4 colour, const std::string& value = "0");

// A shiny coloured disc with a value beside it (the coins of a run, a reward). `disc` is the disc's
// side; natural size: `width` x (disc + 10).
struct DiscValue {
  engine::GameObject& object;  // the row
  engine::ui::Image& disc;     // "Icon", with "Shine"
  engine::ui::Text& value;     // "Value"
};
DiscValue MakeDiscValue(engine::GameObject& parent, const std::string& name, glm::vec4 colour,
                        const std::string& value, float disc, float textSize, float width);

// A round gauge: a dark disc track with a coloured ring that fills clockwise from the top (fill 0 at
// first) and a hole of `holeColour`, `thickness` inside the edge. The track is the object; the caller
// sizes it. The ring is a Filled image: SetFillAmount shows progress.
struct RingGauge {
  engine::ui::Image& track;  // `name`
  engine::ui::Image& ring;   // `ringName`
  engine::ui::Image& hole;   // "RingHole"
};
RingGauge MakeRingGauge(engine::GameObject& parent, const std::string& name, const std::string& ringName,
                        glm::vec4 colour, glm::vec4 holeColour, float thickness);

// An item's picture: a soft glow behind ("Glow", hidden until a rarity shows it), the frame ("Frame"),
// the icon inset in it ("Item"), the sparkle of rare items ("Sparkle") and four rating stars in a row
// over the top edge ("Stars"/"Star"). `side` is its natural size; the parts scale with it. The sprites
// are the caller's (items::PictureSprite); the rarity display decides what is shown.
struct ItemPicture {
  engine::GameObject& object;
  engine::ui::Image& glow;
  engine::ui::Image& frame;
  engine::ui::Image& icon;
  engine::ui::Image& sparkle;
  engine::GameObject& stars;
  std::array<engine::ui::Image*, 4> star;
};
ItemPicture MakeItemPicture(engine::GameObject& parent, const std::string& name, float side);

// A rounded card with a bold title over a rule and a body below: the body ("Body") is a vertical
// stack (spacing 24) that fills the rest of the card, inset 40. Natural size: `size`.
struct Card {
  engine::ui::Image& panel;   // the card (`name`)
  engine::ui::Text& title;    // "Title"
  engine::GameObject& body;   // "Body"
};
Card MakeTitledCard(engine::GameObject& parent, const std::string& name, const std::string& title, glm::vec2 size);

// The two kinds of action: primary (safety orange, dark label) and secondary (blue, light label).
// Natural size 420 x kButtonHeight, the label bold and on one line ("Label").
engine::ui::Button& MakePrimaryButton(engine::GameObject& parent, const std::string& name, const std::string& label);
engine::ui::Button& MakeSecondaryButton(engine::GameObject& parent, const std::string& name, const std::string& label);

// A label in one call: the theme's text colour, bold if asked, on one line unless `wrap`.
engine::ui::Text& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                           glm::vec4 colour = theme::kText, bool bold = false,
                           engine::ui::TextAlign align = engine::ui::TextAlign::MiddleCenter, bool wrap = false);

}  // namespace widgets
