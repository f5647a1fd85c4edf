#pragma once
// ItemAbilityTarget: what the item bar asks of the runner when an item fires. The run's runner
// (プレイヤー) performs the ability; the bar holds a Ref to the runner's behaviour and asks it through
// this interface, so the bar does not depend on the run's code.

namespace items {

class ItemAbilityTarget {
 public:
  virtual ~ItemAbilityTarget() = default;
  // The item's ability number (1 to 7) and effect length in seconds. True when the ability started;
  // false when the runner could not perform it (the run lost, the runner not on the track yet, a
  // number it does not know), and then the item must not be spent.
  virtual bool UseItem(int AbilityNo, float Duration) = 0;
  // The runner is on the track and running: the run's item controls show and act only then.
  [[nodiscard]] virtual bool ReadyForItems() const = 0;
  // Seconds the runner's King effect lasts: the King button's timer shows exactly that long.
  [[nodiscard]] virtual float KingEffectSeconds() const = 0;
};

}  // namespace items
