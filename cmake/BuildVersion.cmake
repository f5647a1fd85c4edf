# Writes OUT (a C++ source defining engine::BuildVersion) from VERSION (the project's) and the commit
# the sources are at ("-dirty" when they differ from it); rewritten only when that text changes, so a
# build that changes nothing recompiles nothing. Run at every build: cmake -DVERSION=... -DSOURCE=... -DOUT=... -P
execute_process(COMMAND git -C "${SOURCE}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Made by cmake/BuildVersion.cmake at build time.\n#include \"engine/app/build_version.h\"\n\nnamespace engine {\nconst char* BuildVersion() { return \"${VERSION}+${commit}\"; }\n}  // namespace engine\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
