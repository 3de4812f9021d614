# Cross-build for Windows with MinGW-w64, for the target named by
# KAVUL_MINGW_TARGET (i686 or x86_64) and KAVUL_WINDOWS_BUILD (the Wine build
# that runs its programs, win32 or win64), which the toolchain file of each
# sets before including this one. The win32 thread model needs no
# winpthreads library, which every program would otherwise carry; its C++
# library has no std::thread, so the resizer and the tests start their
# threads with CreateThread. Executables are linked statically and run under
# Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KAVUL_MINGW_TARGET})

set(triplet ${KAVUL_MINGW_TARGET}-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-win32)
set(CMAKE_CXX_COMPILER ${triplet}-g++-win32)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${KAVUL_WINDOWS_BUILD})
