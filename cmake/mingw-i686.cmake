# 32-bit Windows: the build users of every Windows take.
set(KAVUL_MINGW_TARGET i686)
set(KAVUL_WINDOWS_BUILD win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
