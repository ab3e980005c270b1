# Windows trees (x86_64 and i686): the two programs, the carried libraries,
# and (x86_64) the Windows-side and end-to-end test layers.
enable_language(RC)
# UNICODE: a system call written without its A or W suffix is the wide one,
# and handing it a narrow text does not compile, so no name can pass through
# the ANSI code page unnoticed.
set(VELORIN_WIN_DEFS WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 STRICT UNICODE _UNICODE)
# wWinMain and wmain: the programs take their command line in UTF-16.
set(VELORIN_GUI_LINK -static -mwindows -municode)
set(VELORIN_CONSOLE_LINK -static)
# Every target of the tree: the programs, the tools, the tests and the benchmarks.
add_compile_definitions(${VELORIN_WIN_DEFS})

# The system libraries that a window does not need before it waits for its
# user are delay-loaded: each DLL is loaded by the first call into it, so a
# start pays only for the libraries it uses. Their delay-load import
# libraries are made here from MinGW's ordinary ones; MinGW's runtime holds
# the loader they call.
set(VELORIN_DELAY_LOADED gdiplus windowscodecs comdlg32 winhttp bcrypt crypt32 msimg32 shlwapi ole32
    oleaut32 shell32)
set(VELORIN_DELAY_LIBS)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delay-import)
foreach(lib ${VELORIN_DELAY_LOADED})
  find_library(import_${lib} NAMES lib${lib}.a NO_CACHE REQUIRED)
  set(delay_lib ${CMAKE_BINARY_DIR}/delay-import/lib${lib}.a)
  add_custom_command(OUTPUT ${delay_lib}
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/make-delay-import-lib ${VELORIN_TRIPLE}- ${import_${lib}} ${lib}.dll ${delay_lib}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/make-delay-import-lib ${import_${lib}}
    COMMENT "Delay-load import library of ${lib}.dll")
  list(APPEND VELORIN_DELAY_LIBS ${delay_lib})
endforeach()
add_custom_target(delay_import_libs DEPENDS ${VELORIN_DELAY_LIBS})
set(VELORIN_SYSTEM_LIBS ${VELORIN_DELAY_LIBS} uuid comctl32 version gdi32 user32 kernel32)

# The window toolkit shared by both programs.
file(GLOB TOOLKIT_SOURCES CONFIGURE_DEPENDS toolkit/*_win.cpp)
add_library(toolkit STATIC ${TOOLKIT_SOURCES})
velorin_target_defaults(toolkit)
target_link_libraries(toolkit PUBLIC velorin_core ${VELORIN_SYSTEM_LIBS})
add_dependencies(toolkit delay_import_libs)

# ---- Upgrade ---------------------------------------------------------------
file(GLOB_RECURSE UPGRADE_SOURCES CONFIGURE_DEPENDS updater/*_win.cpp)
add_executable(Upgrade WIN32 ${UPGRADE_SOURCES} resources/upgrade.rc)
velorin_target_defaults(Upgrade)
target_link_libraries(Upgrade PRIVATE toolkit)
target_link_options(Upgrade PRIVATE ${VELORIN_GUI_LINK})

# ---- Carried libraries: small inert DLLs of our own ------------------------
function(velorin_carried_dll target output_name version_commas version_text description)
  file(WRITE ${CMAKE_BINARY_DIR}/generated/${target}.rc
"#define CARRIED_VERSION_COMMAS ${version_commas}
#define CARRIED_VERSION_TEXT \"${version_text}\"
#define CARRIED_DESCRIPTION \"${description}\"
#define CARRIED_FILENAME \"${output_name}.dll\"
#include \"inert.rc\"
")
  add_library(${target} SHARED resources/carried/inert.c ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${output_name} SUFFIX ".dll")
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/resources/carried)
  target_link_options(${target} PRIVATE -static -s)
endfunction()
velorin_carried_dll(carried_libeay32 libeay32 "1,0,0,3" "1.0.0c" "Inert stand-in for the crypto library")
velorin_carried_dll(carried_ssleay32 ssleay32 "1,0,0,3" "1.0.0c" "Inert stand-in for the TLS library")
velorin_carried_dll(carried_tutil32 TUTIL32 "5,0,0,38" "5.0.0.38" "Inert stand-in for the table-utility library")
set_target_properties(carried_tutil32 PROPERTIES SUFFIX ".DLL")

# ---- Velorin -----------------------------------------------------------------
file(GLOB_RECURSE VELORIN_WIN_SOURCES CONFIGURE_DEPENDS main/*_win.cpp)
list(FILTER VELORIN_WIN_SOURCES EXCLUDE REGEX "/main/VelorinEntry_win\\.cpp$")
add_library(velorin_win STATIC ${VELORIN_WIN_SOURCES})
velorin_target_defaults(velorin_win)
target_link_libraries(velorin_win PUBLIC toolkit velorin_core)

file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/generated/carried.rc CONTENT
"LIBEAY32 RC_DATA1 \"$<TARGET_FILE:carried_libeay32>\"
LIBSSL32 RC_DATA2 \"$<TARGET_FILE:carried_ssleay32>\"
SSLEAY32 RC_DATA3 \"$<TARGET_FILE:carried_ssleay32>\"
TUTIL32 RC_DATA0 \"$<TARGET_FILE:carried_tutil32>\"
UPGRADE RC_DATA4 \"$<TARGET_FILE:Upgrade>\"
")

# The header of one program's own settings: its version (for VERSIONINFO),
# its update server and the key its updates must be signed with.
function(velorin_program_settings folder version update_host public_key)
  string(REPLACE "." "," commas "${version}")
  file(READ "${public_key}" key_hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," key_bytes "${key_hex}")
  file(CONFIGURE OUTPUT ${folder}/program-settings.h CONTENT
"#define VELORIN_VERSION_COMMAS ${commas}
#define VELORIN_VERSION_TEXT \"${version}\"
#define VELORIN_UPDATE_HOST \"${update_host}\"
#define VELORIN_UPDATE_PUBLIC_KEY_BYTES ${key_bytes}
")
endfunction()

# velorin_program(TARGET OUTPUT_DIRECTORY dir VERSION v UPDATE_HOST h PUBLIC_KEY der)
# A Velorin.exe with its own settings, linked from the shared libraries.
function(velorin_program target)
  # PARSE_ARGV keeps an empty value (a program without an update server).
  cmake_parse_arguments(PARSE_ARGV 1 P "" "OUTPUT_DIRECTORY;VERSION;UPDATE_HOST;PUBLIC_KEY" "")
  set(settings ${CMAKE_BINARY_DIR}/generated/${target})
  velorin_program_settings(${settings} ${P_VERSION} "${P_UPDATE_HOST}" ${P_PUBLIC_KEY})
  add_executable(${target} WIN32 main/VelorinEntry_win.cpp main/settings/UpdateServer.cpp resources/velorin.rc)
  velorin_target_defaults(${target})
  target_include_directories(${target} BEFORE PRIVATE ${settings})
  target_link_libraries(${target} PRIVATE velorin_win)
  target_link_options(${target} PRIVATE ${VELORIN_GUI_LINK})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME Velorin RUNTIME_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY})
  add_dependencies(${target} Upgrade carried_libeay32 carried_ssleay32 carried_tutil32)
endfunction()

# The publisher's settings, for whatever links the shared libraries without
# settings of its own (tests, tools, benchmarks): a program that compiles
# main/settings/UpdateServer.cpp itself never pulls this archive's copy.
add_library(velorin_default_settings STATIC main/settings/UpdateServer.cpp)
velorin_target_defaults(velorin_default_settings)
target_include_directories(velorin_default_settings BEFORE PRIVATE ${CMAKE_BINARY_DIR}/generated/Velorin)
target_link_libraries(velorin_win PUBLIC velorin_default_settings)

velorin_program(Velorin OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} VERSION ${VELORIN_VERSION}
  UPDATE_HOST "${VELORIN_UPDATE_HOST}" PUBLIC_KEY ${VELORIN_UPDATE_PUBLIC_KEY})
set_source_files_properties(resources/velorin.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_BINARY_DIR}/Upgrade.exe;${CMAKE_BINARY_DIR}/libeay32.dll;${CMAKE_BINARY_DIR}/ssleay32.dll;${CMAKE_BINARY_DIR}/TUTIL32.DLL;${CMAKE_BINARY_DIR}/generated/carried.rc")

# ---- Tools -------------------------------------------------------------------
file(GLOB TOOL_SOURCES CONFIGURE_DEPENDS tools/*_win.cpp)
foreach(src ${TOOL_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_win$" "" name ${name})
  add_executable(${name} ${src})
  velorin_target_defaults(${name})
  target_link_libraries(${name} PRIVATE velorin_win)
  target_link_options(${name} PRIVATE ${VELORIN_CONSOLE_LINK} -municode)
endforeach()

# ---- Test layers ---------------------------------------------------------------
# Both trees build the Windows-side and end-to-end tests from the same
# sources. The x86_64 tree's run on this machine under wine64; the i686
# tree's, with its unit tests and fuzz replays, run inside the emulated
# machine (scripts/emulated-machine), where 32-bit code can execute and
# everything is many times slower: hence its longer bound per test.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(VELORIN_TEST_TIMEOUT 1800 CACHE STRING "Seconds a test may run before ctest stops it")
else()
  set(VELORIN_TEST_TIMEOUT 300 CACHE STRING "Seconds a test may run before ctest stops it")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)
include(cmake/test-keys.cmake)
include(cmake/test-programs.cmake)

# Small programs that e2e tests start (stand-ins, probes).
file(GLOB E2E_PROGRAM_SOURCES CONFIGURE_DEPENDS tests/e2e/programs/*.cpp)
set(E2E_PROGRAMS)
foreach(src ${E2E_PROGRAM_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  velorin_target_defaults(${name})
  target_link_libraries(${name} PRIVATE toolkit)
  target_link_options(${name} PRIVATE ${VELORIN_CONSOLE_LINK})
  list(APPEND E2E_PROGRAMS ${name})
endforeach()

file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS tests/win/*.cpp)
if(WIN_TEST_SOURCES)
  add_executable(win_tests ${WIN_TEST_SOURCES} resources/velorin.rc)
  velorin_target_defaults(win_tests)
  # The product's own settings, so its resources are those of Velorin.exe.
  target_include_directories(win_tests BEFORE PRIVATE ${CMAKE_BINARY_DIR}/generated/Velorin)
  target_compile_definitions(win_tests PRIVATE
    VELORIN_BIN_DIR="${CMAKE_BINARY_DIR}"
    VELORIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELORIN_TEST_KEYS_DIR="${VELORIN_TEST_KEYS_DIR}"
    VELORIN_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/data/real")
  target_link_libraries(win_tests PRIVATE velorin_win e2e_driver GTest::gtest_main)
  target_link_options(win_tests PRIVATE ${VELORIN_CONSOLE_LINK})
  add_dependencies(win_tests Upgrade carried_libeay32 carried_ssleay32 carried_tutil32)
  gtest_discover_tests(win_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600 NO_PRETTY_VALUES
    PROPERTIES LABELS win TIMEOUT ${VELORIN_TEST_TIMEOUT})
endif()

# The end-to-end driver and its local HTTP server.
file(GLOB E2E_DRIVER_SOURCES CONFIGURE_DEPENDS tests/e2e/driver/*_win.cpp)
add_library(e2e_driver STATIC ${E2E_DRIVER_SOURCES})
velorin_target_defaults(e2e_driver)
target_include_directories(e2e_driver PUBLIC ${CMAKE_SOURCE_DIR}/tests/e2e)
target_compile_definitions(e2e_driver PUBLIC VELORIN_BIN_DIR="${CMAKE_BINARY_DIR}"
  VELORIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VELORIN_TEST_PROGRAMS_DIR="${VELORIN_TEST_PROGRAMS}"
  VELORIN_TEST_RELEASES_DIR="${VELORIN_TEST_RELEASES}"
  VELORIN_TEST_UPDATE_PORT=${VELORIN_TEST_UPDATE_PORT}
  VELORIN_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/data/real")
target_link_libraries(e2e_driver PUBLIC ws2_32 psapi gdi32 user32)

file(GLOB E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
if(E2E_SOURCES)
  add_executable(e2e_tests ${E2E_SOURCES})
  velorin_target_defaults(e2e_tests)
  target_link_libraries(e2e_tests PRIVATE e2e_driver toolkit GTest::gtest_main)
  target_link_options(e2e_tests PRIVATE ${VELORIN_CONSOLE_LINK})
  add_dependencies(e2e_tests Velorin Upgrade test_releases ${E2E_PROGRAMS})
  gtest_discover_tests(e2e_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600 NO_PRETTY_VALUES
    PROPERTIES LABELS e2e TIMEOUT ${VELORIN_TEST_TIMEOUT} RUN_SERIAL TRUE)
  # The screens suite again on a table of other screens and DPIs, each in a
  # Wine session and on an Xvfb screen of its own (tests/e2e/screen-table):
  # a few rows, each a start of Velorin and a Go, hence twice a test's bound.
  # The shipped 32-bit build runs the layout's code as the 64-bit one does,
  # and its emulated machine takes minutes for each row: it runs the rows of
  # a window that shrinks to fit and of one on the smallest scale.
  set(screen_rows)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(screen_rows "144 1280x1024 shrinks" "96 640x480 floor")
  endif()
  add_test(NAME Screens.DpiAndScreenTable
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/screen-table $<TARGET_FILE:e2e_tests> ${screen_rows})
  math(EXPR screen_table_timeout "${VELORIN_TEST_TIMEOUT} * 2")
  set_tests_properties(Screens.DpiAndScreenTable PROPERTIES LABELS e2e TIMEOUT ${screen_table_timeout}
    RUN_SERIAL TRUE)
endif()

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  # The portable core's unit tests and the fuzzers' entry points, built for
  # 32 bits: sizes, offsets and pointer arithmetic that hold at 64 bits can
  # overflow here.
  file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
  add_executable(unit_tests ${UNIT_TEST_SOURCES})
  velorin_target_defaults(unit_tests)
  target_compile_definitions(unit_tests PRIVATE
    VELORIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELORIN_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/data/real")
  target_link_libraries(unit_tests PRIVATE velorin_core GTest::gtest_main)
  target_link_options(unit_tests PRIVATE ${VELORIN_CONSOLE_LINK})
  gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600 NO_PRETTY_VALUES
    PROPERTIES LABELS unit TIMEOUT ${VELORIN_TEST_TIMEOUT})
  include(cmake/fuzz-replay.cmake)
endif()

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  # The floors the benchmarks set beside Velorin: the same jobs done with
  # plain system calls and nothing of Velorin's.
  file(GLOB BENCH_FLOOR_SOURCES CONFIGURE_DEPENDS bench/floors/win_*.cpp)
  set(BENCH_FLOORS)
  foreach(src ${BENCH_FLOOR_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} WIN32 ${src})
    velorin_target_defaults(${name})
    target_link_options(${name} PRIVATE ${VELORIN_GUI_LINK})
    list(APPEND BENCH_FLOORS ${name})
  endforeach()
  target_link_libraries(win_plain_go PRIVATE wininet ole32 windowscodecs uuid)

  add_library(bench_support STATIC bench/BenchSupport_win.cpp)
  velorin_target_defaults(bench_support)
  target_link_libraries(bench_support PUBLIC velorin_core e2e_driver)

  file(GLOB BENCH_WIN_SOURCES CONFIGURE_DEPENDS bench/win_*.cpp)
  foreach(src ${BENCH_WIN_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    velorin_target_defaults(${name})
    target_link_libraries(${name} PRIVATE velorin_win e2e_driver bench_support psapi)
    target_link_options(${name} PRIVATE ${VELORIN_CONSOLE_LINK})
    add_dependencies(${name} test_releases ${BENCH_FLOORS})
  endforeach()
endif()
