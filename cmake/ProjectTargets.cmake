# Shared settings for every target of the project: warnings are errors, sanitizers on demand.

set(RR_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

if(RR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# rr_library(NAME folder-relative-sources... DEPS targets...)
# A static library of one folder; its include root is src/ so includes read "engine/core/log.h".
function(rr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${RR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# rr_test(NAME SOURCES... DEPS...) : one GoogleTest executable registered with CTest.
function(rr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RR_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "RR_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS "${ARG_LABELS}")
endfunction()

# rr_bench(NAME SOURCES... DEPS...) : one Google Benchmark executable (not run by the tests).
function(rr_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt, so folders can arrive one at a time.
# RR_ONLY (a ;-list such as "engine/core;engine/tween") limits a build to some folders while others
# are being written.
set(RR_ONLY "" CACHE STRING "Build only these folders (empty: all)")
macro(rr_add_folders)
  foreach(folder ${ARGN})
    if(RR_ONLY AND NOT folder IN_LIST RR_ONLY)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endmacro()
