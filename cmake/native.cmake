# Native tree: the portable core under GoogleTest, with sanitizers.
if(VELORIN_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(velorin_core PRIVATE ${_san})
  target_link_options(velorin_core PUBLIC ${_san})
endif()

add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_TEST_SOURCES})
velorin_target_defaults(unit_tests)
if(VELORIN_SANITIZE)
  target_compile_options(unit_tests PRIVATE ${_san})
endif()
target_compile_definitions(unit_tests PRIVATE
  VELORIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VELORIN_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/data/real")
target_link_libraries(unit_tests PRIVATE velorin_core GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS unit)

# Benchmarks of the portable core (reports, not tests).
file(GLOB BENCH_NATIVE_SOURCES CONFIGURE_DEPENDS bench/native_*.cpp)
foreach(src ${BENCH_NATIVE_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  velorin_target_defaults(${name})
  target_link_libraries(${name} PRIVATE velorin_core)
endforeach()

# The release tool's naming rule, against the table both programs' tests read.
add_test(NAME ReleaseTool.NamesTheNewProgramFileByTheSharedTable
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/tools/new_program_files_test.py)
set_tests_properties(ReleaseTool.NamesTheNewProgramFileByTheSharedTable PROPERTIES LABELS unit)
