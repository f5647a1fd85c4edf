#pragma once
// What the advertising SDK puts on the screen, as plain shapes for whoever draws the frame.
//
// Coordinates are screen pixels with the origin at the top-left corner and y growing downwards (as
// pointer positions arrive). Draw lists go back to front: every rect, then every text on top.

#include <string>
#include <vector>

namespace platform::ads {

struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  [[nodiscard]] bool Contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;  // 0 to 1
};

struct FilledRect {
  ScreenRect rect;
  Colour colour;
};

// One line of text, centred in its box, `pixelSize` high.
struct TextLabel {
  std::string text;
  ScreenRect box;
  float pixelSize = 0;
  Colour colour;
};

struct AdDrawList {
  std::vector<FilledRect> rects;
  std::vector<TextLabel> texts;
};

// The full-screen card of a rewarded video being shown.
struct VideoCardModel {
  AdDrawList draw;
  int secondsLeft = 0;        // the countdown's number: whole seconds left, rounded up
  float progress = 0;         // 0 to 1 of the video played
  bool rewardEarned = false;  // the video reached its end
  ScreenRect closeButton;     // pressing here closes the card
};

// A loaded banner that is on the screen.
struct BannerModel {
  AdDrawList draw;
  ScreenRect rect;  // the banner's area; a press inside opens the advertiser's page
  std::string adUnitId;
};

}  // namespace platform::ads
