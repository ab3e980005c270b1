# Fuzz tree (clang): one libFuzzer binary per tests/fuzz/fuzz_*.cpp, each
# run for a bounded time by ctest.
set(_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
target_compile_options(velorin_core PRIVATE ${_fuzz})
set(VELORIN_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under ctest")

include(cmake/fuzz-samples.cmake)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/fuzz_*.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  velorin_target_defaults(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE velorin_core)
  set(corpus ${CMAKE_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  set(inputs ${corpus})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
  endif()
  set(samples)
  if(FUZZ_SAMPLES_${name})
    list(TRANSFORM FUZZ_SAMPLES_${name} PREPEND ${CMAKE_SOURCE_DIR}/tests/data/images/ OUTPUT_VARIABLE paths)
    string(JOIN "," joined ${paths})
    set(samples -seed_inputs=${joined})
  endif()
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${VELORIN_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
            -print_final_stats=1 ${samples} ${inputs})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endforeach()
