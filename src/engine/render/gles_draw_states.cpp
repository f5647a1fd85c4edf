/*
 * Notes each distinct draw state once, by its key in a sorted vector; a state first met while
 * warming up never joins the late list, however often it is drawn afterwards.
 */
#include "engine/render/gles_draw_states.h"

#include <algorithm>

namespace engine::render {

void DrawStateLog::Drew(const DrawState& state, bool warming) {
  const std::uint32_t key = state.Key();
  const auto at = std::lower_bound(seen_.begin(), seen_.end(), key);
  if (at != seen_.end() && *at == key) return;
  seen_.insert(at, key);
  if (!warming) late_.push_back(state);
}

bool DrawStateLog::Seen(const DrawState& state) const {
  return std::binary_search(seen_.begin(), seen_.end(), state.Key());
}

}  // namespace engine::render
