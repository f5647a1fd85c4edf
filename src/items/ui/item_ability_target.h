#pragma once
// ItemAbilityTarget: what the item bar asks of the runner when an item fires. The run's runner
// (プレイヤー) performs the ability; the bar holds a Ref to the runner's behaviour and asks it through
// this interface, so the bar does not depend on the run's code.

namespace items {

class ItemAbilityTarget {
 public:
  virtual ~ItemAbilityTarget() = default;
  // The item's ability number (1 to 7) and effect length in seconds.
  virtual void UseItem(int AbilityNo, float Duration) = 0;
};

}  // namespace items
