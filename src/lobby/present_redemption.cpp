/*
 * Redeems a typed code against the table and the profile store, returning before the store changes
 * when the code is unknown or already used.
 */
#include "lobby/present_redemption.h"

#include "data/data_manager.h"
#include "engine/core/log.h"

namespace lobby {
namespace {
constexpr std::size_t kLoggedDigits = 16;  // enough to tell codes apart in a log, not to guess one
}  // namespace

int RedeemPresentCode(std::string_view typed, const PresentCodeTable& codes, data::DataManeger& store,
                      const std::function<void(std::string)>& bottomMessage, std::string& code) {
  // Filled in before the lookup, so the caller gets the text even when nothing is granted.
  code = LowerCased(typed);
  engine::Log::Info("EnterCode;" + codes.DigestOf(code).substr(0, kLoggedDigits));
  const int number = codes.NumberOf(code);
  engine::Log::Info("CodeNo;" + std::to_string(number));
  if (number == 0) {
    bottomMessage("Code not found");
    return 0;
  }
  if (store.isCodeDone(number)) {
    bottomMessage("The code you have already entered");
    return 0;
  }
  // Marked as used before the reward is added; the stars record is saved last, after both grants.
  store.AddDoneCode(number);
  const PresentReward& reward = PresentRewardOf(number);
  if (reward.gems != 0) store.AddGem(reward.gems);
  if (reward.coins != 0) store.AddCoin(reward.coins);
  bottomMessage(std::string(reward.message));
  store.SaveStarsData();
  return number;
}

}  // namespace lobby
