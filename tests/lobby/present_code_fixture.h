#pragma once
// Present codes of the tests' own, of the forms the game's table gives, put into the configuration as
// the shipped build puts its own: a salt and the eleven salted digests.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/config.h"
#include "platform/crypto/sha256.h"

namespace test_support {

inline const std::array<std::string, 11> kTestPresentCodes = {
    "qatestaa1001", "qatestbb1002", "qatestccc", "qatestd104",   "qatestee",  "qatestff",
    "qatest1007",   "qat108",       "qatestii",  "qatestjjjjjj", "qatek1011",
};
inline const std::string kTestPresentSalt = "test-salt-7f3a";

// The configuration's "presentCodes" section for the test codes.
inline nlohmann::json TestPresentCodesSection() {
  nlohmann::json digests = nlohmann::json::array();
  for (const std::string& code : kTestPresentCodes)
    digests.push_back(platform::crypto::ToHex(platform::crypto::Sha256(kTestPresentSalt + code)));
  return {{"salt", kTestPresentSalt}, {"sha256", digests}};
}

inline void UseTestPresentCodes() { engine::Config::Override("presentCodes", TestPresentCodesSection()); }

}  // namespace test_support
