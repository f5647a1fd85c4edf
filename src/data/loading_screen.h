#pragma once
// The loading screens: AwakeLoad, the boot scene's (object "AwakeLoad"), and LoadManeger, for any
// other scene load a screen should front. Both load SceneName in the background and show its progress
// on `slider` (0 to 1) and `loadtext` ("Loading..." + the percentage + "%") once per frame until the
// new scene takes over; the engine then activates it at once. The bar and the text are shown when
// loading begins (a screen may keep them hidden until then).
//
//   AwakeLoad: starts when ReadScene() is called (the profile store calls it once a name is known).
//   LoadManeger: starts when its scene starts.
//
// The shown progress is the engine's divided by 0.9 (a load reaches 0.9 when the scene is built and
// only waits to be activated), so the bar is full when the scene is ready. A scene that is not
// registered loads nothing: the engine logs it and the screen stays as it is.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace data {

// The share of a load to show: engine progress / 0.9, held within 0..1 (single precision).
[[nodiscard]] float ShownProgress(float engineProgress);
// "Loading..." + shown × 100 in the default text of a single-precision number (seven significant
// digits, trailing zeros dropped), + "%": Loading...0%, Loading...50%, Loading...55.55556%,
// Loading...100%.
[[nodiscard]] std::string LoadingText(float shown);

// What both screens share: the four fields and the LoadData routine.
class LoadingScreen : public engine::Behaviour {
 public:
  std::shared_ptr<engine::SceneLoad> async;  // the background load of SceneName, once begun
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Text> loadtext;
  std::string SceneName;

  // Begins the load and follows it every frame until it is done.
  engine::Routine LoadData();

 protected:
  explicit LoadingScreen(std::string sceneName) : SceneName(std::move(sceneName)) {}
  void Show(float engineProgress);
};

class AwakeLoad : public LoadingScreen {
 public:
  AwakeLoad() : LoadingScreen("Lobby") {}
  // Starts LoadData. Once a load has begun, asking again (OK tapped twice) starts no second one.
  void ReadScene();
  [[nodiscard]] const engine::Operations& operations() const override;
};

class LoadManeger : public LoadingScreen {
 public:
  LoadManeger() : LoadingScreen("") {}
  void Start() override;
};

}  // namespace data
