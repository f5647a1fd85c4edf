/*
 * Maps a key to its printable name through a table indexed by the enum's value.
 */
#include "engine/input/key.h"

#include <array>

namespace engine {

std::string_view KeyName(Key key) {
  // Matched by position, so a new Key needs its name at the same place here. A missing name at the
  // end still compiles and leaves an empty string.
  static constexpr std::array<std::string_view, kKeyCount> kNames = {
      "A",         "B",          "C",           "D",
      "E",         "F",          "G",           "H",
      "I",         "J",          "K",           "L",
      "M",         "N",          "O",           "P",
      "Q",         "R",          "S",           "T",
      "U",         "V",          "W",           "X",
      "Y",         "Z",          "Digit0",      "Digit1",
      "Digit2",    "Digit3",     "Digit4",      "Digit5",
      "Digit6",    "Digit7",     "Digit8",      "Digit9",
      "Space",     "Return",     "Backspace",   "Delete",
      "Tab",       "Escape",     "LeftArrow",   "RightArrow",
      "UpArrow",   "DownArrow",  "Home",        "End",
      "LeftShift", "RightShift", "LeftControl", "RightControl",
      "LeftAlt",   "RightAlt",   "F1",          "F2",
      "F3",        "F4",         "F5",          "F6",
      "F7",        "F8",         "F9",          "F10",
      "F11",       "F12",        "Back"};
  const std::size_t index = KeyIndex(key);
  // Key::Count and values cast from outside the enum give "?" instead of reading past the table.
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

}  // namespace engine
