/*
 * Turns a typed text into a code number, and a number into its reward. FromConfig checks the salt
 * and every digest before it hands out a table, so NumberOf can compare digests without checking
 * them again. Rewards and digests share one order: index i in either belongs to code i + 1.
 */
#include "lobby/present_codes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/config.h"
#include "platform/crypto/sha256.h"

namespace lobby {
namespace {

// The row order is the code numbering, so moving or inserting a row changes what existing numbers
// grant. The message does not derive from the amounts; change both together.
constexpr std::array<PresentReward, kPresentCodeCount> kRewards{{
    {30, 0, "You received 30 gems!!"},
    {0, 1000, "You received 1000 coins!!"},
    {0, 1000, "You received 1000 coins!!"},
    {0, 1000, "You received 1000 coins!!"},
    {30, 0, "You received 30 gems!!"},
    {0, 2000, "You received 2000 coins!!"},
    {0, 10000, "You received 10000 coins!!"},
    {20, 0, "You received 20 gems!!"},
    {99999, 0, "You received 99999 gems!!"},
    {99999, 0, "You received 99999 gems!!"},
    {20, 1000, "You received 1000 coins and 20 jems!!"},
}};

constexpr const char* kSaltKey = "presentCodes.salt";
constexpr const char* kDigestsKey = "presentCodes.sha256";

bool IsDigest(const std::string& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

}  // namespace

const PresentReward& PresentRewardOf(int number) {
  // Also rejects the 0 that NumberOf returns for no match, before number - 1 could turn into a
  // huge index.
  if (number < 1 || number > kPresentCodeCount)
    throw std::out_of_range("no present code number " + std::to_string(number));
  return kRewards[static_cast<std::size_t>(number - 1)];
}

std::string LowerCased(std::string_view typed) {
  std::string lowered(typed);
  // Bytes of multi-byte UTF-8 characters lie outside A to Z, so they pass through intact.
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

PresentCodeTable PresentCodeTable::FromConfig() {
  PresentCodeTable table;
  table.salt_ = engine::Config::String(kSaltKey);
  if (table.salt_.empty()) throw engine::ConfigError(std::string("the configuration value '") + kSaltKey + "' must not be empty");
  const nlohmann::json& digests = engine::Config::Value(kDigestsKey);
  if (!digests.is_array() || digests.size() != kPresentCodeCount)
    throw engine::ConfigError(std::string("the configuration value '") + kDigestsKey + "' must list " +
                              std::to_string(kPresentCodeCount) + " digests, one per present code");
  for (std::size_t i = 0; i < table.digests_.size(); ++i) {
    if (!digests[i].is_string() || !IsDigest(digests[i].get<std::string>()))
      throw engine::ConfigError(std::string("the configuration value '") + kDigestsKey + "' entry " +
                                std::to_string(i + 1) + " must be 64 hexadecimal digits of SHA-256");
    // Stored in lower case because NumberOf compares the digests as text, while IsDigest accepts
    // both cases.
    table.digests_[i] = LowerCased(digests[i].get<std::string>());
    // Searches only the i entries filled so far; for i = 2 those are entries 0 and 1. As this
    // follows the lower-casing, digests that differ only in letter case count as repeats.
    if (std::find(table.digests_.begin(), table.digests_.begin() + static_cast<std::ptrdiff_t>(i),
                  table.digests_[i]) != table.digests_.begin() + static_cast<std::ptrdiff_t>(i))
      throw engine::ConfigError(std::string("the configuration value '") + kDigestsKey + "' entry " +
                                std::to_string(i + 1) + " repeats an earlier code");
  }
  return table;
}

std::string PresentCodeTable::DigestOf(std::string_view code) const {
  // The code is hashed exactly as given, so a caller must lower-case it first.
  std::string salted = salt_;
  salted += code;
  return platform::crypto::ToHex(platform::crypto::Sha256(salted));
}

int PresentCodeTable::NumberOf(std::string_view code) const {
  const std::string digest = DigestOf(code);
  for (std::size_t i = 0; i < digests_.size(); ++i)
    if (digests_[i] == digest) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace lobby
