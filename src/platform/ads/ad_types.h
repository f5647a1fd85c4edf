#pragma once
// Plain values that go in and out of the advertising SDK: requests, errors, rewards, banner sizes and
// positions.

#include <string>

namespace platform::ads {

// What a load asks the advert server for. The game sends empty requests: no targeting, no keywords.
struct AdRequest {};

// Why a load failed, as the SDK words it.
struct AdError {
  std::string message;
};

// What a watched rewarded video pays, as set for the unit on the advert server (AdSettings here).
struct Reward {
  std::string type;
  double amount = 0;
};

// A banner's size in density-independent points (dp), as phones measure it.
struct AdSize {
  int width = 320;   // = 320
  int height = 100;  // = 100: the "large banner"
};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace platform::ads
