#include "scenes/game_setup.h"

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "content/sound_bank.h"
#include "data/config.h"
#include "data/profile_store_object.h"
#include "engine/audio/audio_service.h"
#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "items/item_pictures.h"
#include "lobby/link_button.h"
#include "lobby/present_codes.h"
#include "lobby/sound_fx.h"
#include "lobby/vibration_setting.h"
#include "run/runner_items_effects.h"
#include "scenes/boot_scene.h"
#include "scenes/register_scenes.h"
#include "scenes/save_problem_notice.h"
#include "scenes/surface_textures.h"

namespace scenes {

bool SetUpGame(engine::Engine& engine, const engine::CommandLine& options) {
  try {
    // The effects now, before the first frame; the music, a few tenths of a second of work, on its own
    // thread from now, and the scenes start it when it is made; the items' sounds on a thread of theirs,
    // or the run's build would spend a frame on them. A headless game has no audio device: no one would
    // hear a sound, so effects and music are silence of the same lengths, the items' too.
    content::SoundBank::Prepare(options.headless ? content::SoundBank::Sound::Silent
                                                 : content::SoundBank::Sound::Audible);
    run::PrepareItemSounds(options.headless ? run::ItemSoundSamples::Silent
                                            : run::ItemSoundSamples::Synthesized);
    // The run's track texture, the other tenth of a second a scene build would spend in one frame;
    // nothing draws it headless.
    PrepareRegolithTrack(options.headless ? TrackPixels::Blank : TrackPixels::Drawn);
    PrepareSurfaceTextures();  // the props' and shadows' smaller textures, which the lobby's build uses first
    // Likewise the item pictures, painted when a list or slot first shows them.
    items::SetPicturePixels(options.headless ? items::PicturePixels::Blank : items::PicturePixels::Painted);
    engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json", engine::Paths::DataFolder() + "/config.json");
    if (!options.backend.empty()) engine::Config::Override("backend.url", options.backend);
    RegisterScenes(engine, options);
    // A recorded or replayed session: the energy timer reads the recording's clock on frame time.
    if (options.sessionClockMs != 0) engine.Service<data::SessionWallClock>().StartAt(options.sessionClockMs);
    // What the profile store and the settings panel need is checked now, so a bad value stops the
    // start with one line naming it.
    const items::ItemDataBase& catalogue = data::StartupCatalogue();
    // The shop's and the deck's pictures, which their lists' first cells would paint in one frame.
    std::vector<items::ItemPicture> pictures;
    for (const items::ItemRef& item : catalogue.GetItemLists()) {
      pictures.push_back(item->GetIcon());
      pictures.push_back(item->GetFrameImage());
    }
    items::PaintPicturesAhead(std::move(pictures));
    (void)data::CurrentConfig();
    (void)lobby::LinkAddress();
    (void)lobby::PresentCodeTable::FromConfig();
    // The profile store lives from the first scene to the end of the process: the boot scene makes
    // it as its own; a start in another scene gets it first.
    if (options.scene != kBootScene) data::CreateProfileStore(engine, catalogue);
    // Over every scene: the one line a player sees when a save finds the disk full.
    CreateSaveProblemNotice(engine);
    lobby::RestoreStoredVolumes(engine.Service<engine::AudioService>().mixer());
    lobby::RestoreStoredVibration();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The game cannot start: ") + e.what());
    std::fprintf(stderr, "regolith-rush: %s\n", e.what());
    return false;
  }
  return true;
}

}  // namespace scenes
