#pragma once
// The one way a controller finds the profile store: the DataManeger component of the scene object
// tagged "DataManeger" (made at start-up, kept across scene loads).
//
//   dataManeger = data::FindProfileStore("KingButton");
//
// Null when there is none, with one error line: "<caller>: no profile store tagged "DataManeger"",
// followed by "; <consequence>" when one is given (what the caller does without it).

#include <string_view>

#include "data/data_manager.h"

namespace data {

[[nodiscard]] DataManeger* FindProfileStore(std::string_view caller, std::string_view consequence = {});

}  // namespace data
