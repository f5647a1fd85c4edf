#pragma once
// The build's version: the project's version and the commit it was built from, e.g.
// "0.1.0+3f2a9c1d5e7b" ("-dirty" after it when the sources had changes). A replay file carries it:
// only the build that wrote one plays it back.

namespace engine {

[[nodiscard]] const char* BuildVersion();

}  // namespace engine
