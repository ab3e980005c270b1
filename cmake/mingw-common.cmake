set(CMAKE_C_COMPILER ${VELORIN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORIN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORIN_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VELORIN_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests run through Wine: the x86_64 tree's on this machine, the i686
# tree's inside the emulated machine, whose kernel runs 32-bit code.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
