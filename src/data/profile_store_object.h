#pragma once
// Making the profile store's scene object as the boot scene does: an object named and tagged
// "DataManeger" carrying the DataManeger, its catalogue set before the store wakes and loads.
//
// The catalogue comes from assets/items.json; a damaged catalogue or configuration throws
// (items::CatalogueError, engine::ConfigError) so start-up stops with one clear line.

#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "items/items.h"

namespace data {

// The catalogue of the assets folder, loaded once per process.
[[nodiscard]] const items::ItemDataBase& StartupCatalogue();

// Creates the object in the scene being built (or the current one); the store wakes when the batch
// it is made in ends, or at once outside a batch.
DataManeger& CreateProfileStore(engine::Engine& engine, const items::ItemDataBase& catalogue);

// The wall clock of the engine's stores when it is not the device's (a recorded or replayed session):
// CreateProfileStore gives it to the store before it loads. It ends with the engine.
class SessionWallClock final : public engine::EngineService {
 public:
  explicit SessionWallClock(engine::Engine& engine) : engine_(engine) {}
  // From now on the stores' clock starts at `startMs` (ms since 1970) and runs on frame time.
  void StartAt(std::int64_t startMs) { clock_ = std::make_shared<FrameWallClock>(startMs, engine_.clock()); }
  [[nodiscard]] const std::shared_ptr<const WallClock>& clock() const { return clock_; }

 private:
  engine::Engine& engine_;
  std::shared_ptr<const WallClock> clock_;
};

}  // namespace data
