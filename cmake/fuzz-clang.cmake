# Native toolchain for the libFuzzer targets.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(VELORIN_FUZZ ON CACHE BOOL "" FORCE)
