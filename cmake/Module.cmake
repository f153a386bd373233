# client_module(NAME [DEPENDS mod...]): one static library from NAME/**/*.cpp (tests/ excepted) and,
# when NAME/tests holds sources, one GoogleTest binary NAME_tests run by ctest.
set(CLIENT_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # A class declared once as struct and once as class differs only under the Microsoft ABI.
  list(APPEND CLIENT_WARNINGS -Wno-mismatched-tags)
endif()

# client_test_binary(TARGET): ctest runs each test of TARGET on its own, and, in the plain build, the
# whole binary once, so that a test that leaves state behind for the next one is caught. The sanitizer
# builds run each test on its own only: the whole run would repeat every test under them a second time
# (more than half of their suite's time, and its longest single run) to find what the plain build's
# whole run already finds.
# Every test program also gets a data folder and a temporary folder of its own
# (engine/testing/IsolatedDataFolder.cpp), so no test reads or writes the real settings of the machine
# it runs on, and nothing it leaves outlives it.
# COST N, for a binary of long tests: ctest starts its tests first (a fresh tree has no timings of its
# own), so the longest ones do not set the end of a parallel run.
# FILTER F: only the tests F names (a --gtest_filter) run on their own, for a binary that registers the
# rest itself with properties of their own.
# WHOLE_SHARDS N, for a binary whose whole run is long: that run is N entries (NAME.whole.0 ..), each a
# process of its own taking every Nth test in order (GoogleTest's sharding), so ctest spreads it over its
# jobs instead of one serial entry setting the end of the suite. Each still runs its tests one after the
# other in one process, with its own data and temporary folders, and every test is in one of them.
function(client_test_binary target)
  cmake_parse_arguments(ARG "" "COST;FILTER;WHOLE_SHARDS" "" ${ARGN})
  set(filter)
  if(ARG_FILTER)
    set(filter TEST_FILTER ${ARG_FILTER})
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/engine/testing/IsolatedDataFolder.cpp)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} ${filter}
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 COST ${ARG_COST})
  if(CLIENT_SANITIZE)
    return()
  endif()
  if(NOT ARG_WHOLE_SHARDS OR ARG_WHOLE_SHARDS LESS 2)
    add_test(NAME ${target}.whole COMMAND ${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${target}.whole PROPERTIES TIMEOUT 300 COST ${ARG_COST})
    return()
  endif()
  math(EXPR last "${ARG_WHOLE_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.whole.${shard} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${target}.whole.${shard} PROPERTIES TIMEOUT 300 COST ${ARG_COST}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_WHOLE_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# client_sources(OUT DIR): the .cpp files under DIR, leaving out its tests/, fuzz/ and testing/
# folders. Matched on the path below DIR, so a checkout under a folder of one of those names builds.
function(client_sources out dir)
  set(depends CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(depends)  # cmake -P knows no re-configure
  endif()
  file(GLOB_RECURSE found ${depends} RELATIVE ${dir} ${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "(^|/)(tests|fuzz|testing)/")
  list(TRANSFORM found PREPEND ${dir}/)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# client_module(NAME [DEPENDS mod...] [WHOLE_SHARDS N]): WHOLE_SHARDS as for client_test_binary.
function(client_module name)
  cmake_parse_arguments(ARG "" "WHOLE_SHARDS" "DEPENDS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/${name})
  if(NOT EXISTS ${dir})
    return()
  endif()
  client_sources(sources ${dir})
  if(NOT sources)
    return()
  endif()
  # The sanitizer tree links its modules shared: a static copy of them in each of its thirty programs
  # came to 6 GB, more than some machines have free.
  if(CLIENT_SHARED_MODULES)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${CLIENT_WARNINGS})
  foreach(dep IN LISTS ARG_DEPENDS)
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  if(name STREQUAL "engine")
    target_link_libraries(engine PUBLIC nlohmann_json::nlohmann_json fmt::fmt CURL::libcurl
                                        ICU::uc ICU::i18n Threads::Threads)
  else()
    target_link_libraries(${name} PUBLIC engine PkgConfig::LIBDEFLATE simdjson::simdjson SQLite::SQLite3 OpenSSL::Crypto)
  endif()

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(tests)
    add_executable(${name}_tests ${tests})
    target_compile_options(${name}_tests PRIVATE ${CLIENT_WARNINGS})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main
                                                PkgConfig::HTTPLIB)
    target_compile_definitions(${name}_tests PRIVATE
      CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CLIENT_BINARY_DIR="${CMAKE_BINARY_DIR}")
    client_test_binary(${name}_tests WHOLE_SHARDS "${ARG_WHOLE_SHARDS}")
  endif()
  # A module's own extra build rules (fuzz targets, test data, dependencies on programs).
  if(EXISTS ${dir}/module.cmake)
    include(${dir}/module.cmake)
  endif()
endfunction()

# client_fuzz_target(NAME SOURCES src... LIBS lib...): a libFuzzer program (clang and CLIENT_FUZZ only;
# scripts/test builds them into build-fuzz/, where every library carries the fuzzer's coverage).
function(client_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT CLIENT_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${CLIENT_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${name} PRIVATE CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
