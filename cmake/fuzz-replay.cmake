# i686 tree: each fuzz target's entry point linked with a replay driver
# instead of libFuzzer, run by ctest over the target's seeds, its sample
# pictures and the corpus that the fuzz tree's runs have grown (when that
# tree exists beside this one).
include(cmake/fuzz-samples.cmake)
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/fuzz_*.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(replay_${name} ${src} tests/fuzz/replay_main.cpp)
  velorin_target_defaults(replay_${name})
  target_link_libraries(replay_${name} PRIVATE velorin_core)
  target_link_options(replay_${name} PRIVATE ${VELORIN_CONSOLE_LINK})
  set(inputs)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
  endif()
  if(FUZZ_SAMPLES_${name})
    list(TRANSFORM FUZZ_SAMPLES_${name} PREPEND ${CMAKE_SOURCE_DIR}/tests/data/images/ OUTPUT_VARIABLE paths)
    list(APPEND inputs ${paths})
  endif()
  add_test(NAME replay_${name}
    COMMAND replay_${name} ${inputs} --optional ${CMAKE_BINARY_DIR}/../fuzz/corpus/${name})
  set_tests_properties(replay_${name} PROPERTIES LABELS fuzz-replay TIMEOUT ${VELORIN_TEST_TIMEOUT})
endforeach()
