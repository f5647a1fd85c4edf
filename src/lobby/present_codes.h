#pragma once
// The present codes of the lobby's present window: eleven codes, numbered 1 to 11, each granting gems
// or coins once per player. The number is what the profile store records as used and what the save
// file keeps, so a code keeps its number for good.
//
// The code texts are secrets of the build: the configuration holds only a salted digest of each,
//
//   "presentCodes": { "salt": "<text>", "sha256": ["<64 hex digits of code 1>", ..., "<code 11>"] }
//
// where a code's digest is SHA-256 over the salt's bytes followed by the code's (lower-case) text, so
// reading the game's files reveals no code. scripts/present-code-digests makes the section from a list
// of codes.

#include <array>
#include <string>
#include <string_view>

namespace lobby {

inline constexpr int kPresentCodeCount = 11;

struct PresentReward {
  int gems;
  int coins;
  std::string_view message;  // what the message strip says when the code is redeemed
};

// The reward of code `number` (1 to kPresentCodeCount). Throws std::out_of_range for another number.
[[nodiscard]] const PresentReward& PresentRewardOf(int number);

// The player's typed code as it is looked up: ASCII letters lower-cased, everything else (spaces
// included) kept as typed.
[[nodiscard]] std::string LowerCased(std::string_view typed);

class PresentCodeTable {
 public:
  // The table of the configuration in use. Throws engine::ConfigError naming the key when the section
  // is missing, the salt is empty, or there are not exactly eleven different digests of 64 hexadecimal
  // digits.
  [[nodiscard]] static PresentCodeTable FromConfig();

  // The number (1 to 11) of the code whose text is exactly `code`, or 0 when none is.
  [[nodiscard]] int NumberOf(std::string_view code) const;

  // The digest the table keeps of a code text (64 lower-case hexadecimal digits); also what the log
  // shows in place of a typed code.
  [[nodiscard]] std::string DigestOf(std::string_view code) const;

 private:
  PresentCodeTable() = default;
  std::string salt_;
  std::array<std::string, kPresentCodeCount> digests_;  // lower-case hex, by number − 1
};

}  // namespace lobby
