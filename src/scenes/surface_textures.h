#pragma once
// The game scene's drawn textures, made from code once per process and shared: the regolith track,
// the panelled hulls of habitats and vehicles, crates, rock, and the soft shapes of shadows and dust.
// Each multiplies its material's base colour, so one texture serves props of several colours.

#include <array>
#include <memory>
#include <thread>

#include "engine/render/texture.h"

namespace scenes {

using TextureRef = std::shared_ptr<const engine::render::Texture>;

// One ground tile, 12 units across and 15 along the track, top row at the tile's far end: compacted
// regolith between the kerbs with expansion joints every 5 units, dashed lane lines at x = ±1.75
// (3 long in every 5, starting 4 from the near end), solid edge lines, loose grain, small craters and
// dust outside. The grain repeats every 15 units
// along the track and the variant only moves the craters (kept clear of the tile's ends), so any
// variant follows any other without a seam. Variants 0 and 1. Making both takes a tenth of a second:
// PrepareRegolithTrack starts it on a thread of its own (at start-up), so that the run scene's build
// finds them made; RegolithTrack waits for that work (or starts it). Where no pixel is ever drawn (the
// headless game's null renderer), Blank gives textures of the same size and wrap, all zero, at once.
// The first Prepare decides.
[[nodiscard]] TextureRef RegolithTrack(int variant);
enum class TrackPixels { Drawn, Blank };
void PrepareRegolithTrack(TrackPixels pixels);
[[nodiscard]] std::array<TextureRef, 2> MakeRegolithTrackLooks(TrackPixels pixels);

// The five below are drawn together, some 15 ms of work, once per process: PrepareSurfaceTextures
// starts them on a thread of their own (at start-up), so that the lobby's build, the first to use them,
// finds them made instead of drawing them inside one of the boot's frames; the first use waits for that
// work (or, if nothing started it, draws them itself).
void PrepareSurfaceTextures();
// The thread they were drawn on, once they are (waits like a first use).
[[nodiscard]] std::thread::id SurfaceTexturesDrawnOn();

// Hull plates in a 4 × 4 grid with dark seams, rivets and a little grime; repeats.
[[nodiscard]] TextureRef HullPanels();
// A crate's face: a frame of boards round a cross brace.
[[nodiscard]] TextureRef CrateFace();
// Speckled rock with a few pits, for a sphere's texture coordinates.
[[nodiscard]] TextureRef RockGrain();
// Black with a soft round edge: a blob shadow, most opaque at its centre.
[[nodiscard]] TextureRef BlobShadow();
// White with a soft round edge: a puff of dust or a spark.
[[nodiscard]] TextureRef SoftDot();

}  // namespace scenes
