#pragma once
// The keys the engine reports. Sources translate their platform's codes into these; a key the engine
// does not know is dropped at the source, so game code only ever sees these names.

#include <cstddef>
#include <string_view>

namespace engine {

// clang-format off: one row per group reads better than one key per line
enum class Key {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Return,
  Backspace,
  Delete,
  Tab,
  Escape,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Home,
  End,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Back,  // Android's back button (SDL reports it as AC Back)
  Count  // not a key: the number of keys
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

[[nodiscard]] constexpr std::size_t KeyIndex(Key key) {
  return static_cast<std::size_t>(key);
}

// A readable name for logs and test failures ("A", "Space", "LeftArrow").
[[nodiscard]] std::string_view KeyName(Key key);

}  // namespace engine
