# Cross build for 64-bit Windows with the mingw-w64 toolchain of the build
# machine (Debian: g++-mingw-w64-x86-64-posix). The program is linked
# statically, so relalg.exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RELALG_MINGW_PREFIX x86_64-w64-mingw32)

# The posix-threads flavour first: its runtime is the complete one; the plain
# name is whichever flavour the system chose.
find_program(CMAKE_CXX_COMPILER NAMES ${RELALG_MINGW_PREFIX}-g++-posix ${RELALG_MINGW_PREFIX}-g++
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${RELALG_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RELALG_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
