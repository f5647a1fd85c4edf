/*
 * Looks up the profile store by its scene tag; a missing object and a tagged object without the
 * component end alike, in one logged line and a null result.
 */
#include "data/find_profile_store.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace data {

DataManeger* FindProfileStore(std::string_view caller, std::string_view consequence) {
  engine::GameObject* store = engine::FindWithTag("DataManeger");
  DataManeger* found = store != nullptr ? store->GetComponent<DataManeger>() : nullptr;
  if (found == nullptr) {
    std::string line = std::string(caller) + ": no profile store tagged \"DataManeger\"";
    if (!consequence.empty()) line += "; " + std::string(consequence);
    engine::Log::Error(line);
  }
  return found;
}

}  // namespace data
