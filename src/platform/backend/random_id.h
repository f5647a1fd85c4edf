#pragma once
// Random identifiers from the operating system's random source. Any thread.

#include <string>

namespace platform::backend {

// A version 4 UUID in lowercase, e.g. "3f2a6c1e-8b4d-4e0f-9a7b-1c2d3e4f5a6b": a device's anonymous id.
[[nodiscard]] std::string RandomUuid();
// Ten letters and digits, like Parse's object ids.
[[nodiscard]] std::string RandomObjectId();

}  // namespace platform::backend
