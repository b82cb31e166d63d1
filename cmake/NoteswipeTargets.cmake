# Helpers that give every target of the project the same flags and folder conventions.

# Adds ROOT itself (when it has a CMakeLists.txt) or else each of its child folders that has one,
# recursively, so a new folder joins the build by holding a CMakeLists.txt.
function(noteswipe_add_subdirectories root)
  set(dir "${CMAKE_SOURCE_DIR}/${root}")
  if(NOT IS_DIRECTORY "${dir}")
    return()
  endif()
  if(EXISTS "${dir}/CMakeLists.txt")
    add_subdirectory("${dir}" "${CMAKE_BINARY_DIR}/${root}")
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}" "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${child}")
      noteswipe_add_subdirectories("${child}")
    endif()
  endforeach()
endfunction()

function(noteswipe_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # typeid(*pointer) on a polymorphic object is how a manager's exact type is asked for.
    target_compile_options(${target} PRIVATE -Wno-potentially-evaluated-expression)
  endif()
endfunction()

# Files of one target compiled together as one unit: most of a file's compile time goes to the
# same standard, JSON and engine headers, so a batch parses them once. NOTESWIPE_UNITY_BATCH=0
# (or 1) compiles every file on its own, as a check that each file includes what it uses.
set(NOTESWIPE_UNITY_BATCH 16 CACHE STRING "Files per unity-build unit (0: no unity build)")

function(noteswipe_unity target)
  if(NOTESWIPE_UNITY_BATCH GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NOTESWIPE_UNITY_BATCH})
  endif()
endfunction()

# noteswipe_library(NAME [NO_UNITY] [DEPS lib...] [SOURCES file...])
# A static library of the .cpp files in the calling folder (or SOURCES), with the repository
# root on the include path: headers are included as "platform/engine/GameObject.h". Its files
# compile as unity units; NO_UNITY compiles them one by one, for a folder whose files define the
# same local names.
function(noteswipe_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  noteswipe_warnings(${name})
  if(NOT ARG_NO_UNITY)
    noteswipe_unity(${name})
  endif()
endfunction()

# Flags, defines and framework every test executable shares (so they can share one precompiled
# header, which is only valid with the same ones).
function(noteswipe_test_settings target)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main nlohmann_json::nlohmann_json)
  target_compile_definitions(${target} PRIVATE
    NOTESWIPE_SHARED_DIR="${NOTESWIPE_SHARED_DIR}"
    NOTESWIPE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NOTESWIPE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  noteswipe_warnings(${target})
endfunction()

# One precompiled header for all test executables: the test framework, JSON and the standard
# headers most test files start with, parsed once per build instead of once per unit. On in the
# unoptimised sanitizer build only: with it, GCC 12 at -O2 inlines differently and gives false
# -Warray-bounds errors on string concatenation.
option(NOTESWIPE_TEST_PCH "Test executables share one precompiled header" OFF)

function(noteswipe_test_pch)
  if(TARGET noteswipe_test_pch)
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/noteswipe_test_pch.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The precompiled header's own unit.\n")
  add_library(noteswipe_test_pch OBJECT "${source}")
  noteswipe_test_settings(noteswipe_test_pch)
  target_precompile_headers(noteswipe_test_pch PRIVATE
    <gtest/gtest.h> <nlohmann/json.hpp>
    <algorithm> <atomic> <chrono> <filesystem> <fstream> <functional> <map> <memory> <optional>
    <set> <sstream> <string> <thread> <vector>)
endfunction()

# noteswipe_test(NAME [NO_UNITY] [DEPS lib...] [SOURCES file...])
# A GoogleTest executable of the .cpp files in the calling folder, registered with ctest. Its
# files are compiled a few at a time as one unit (test files spend most of their compile time on
# the same framework headers and instantiations); NO_UNITY compiles them one by one, for a
# folder whose files define the same local names.
function(noteswipe_test name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  noteswipe_test_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(NOT ARG_NO_UNITY)
    noteswipe_unity(${name})
  endif()
  if(NOTESWIPE_TEST_PCH)
    noteswipe_test_pch()
    target_precompile_headers(${name} REUSE_FROM noteswipe_test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_property(GLOBAL APPEND PROPERTY NOTESWIPE_TEST_TARGETS ${name})
endfunction()

# noteswipe_bench(NAME [DEPS lib...] [SOURCES file...]): a Google Benchmark executable, with the
# allocation counter of bench/support linked in (Bench::AllocationCount()).
function(noteswipe_bench name)
  if(NOT NOTESWIPE_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} bench_support benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE NOTESWIPE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NOTESWIPE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  noteswipe_warnings(${name})
endfunction()
