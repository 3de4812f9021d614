# 64-bit Windows, from the same sources.
set(KAVUL_MINGW_TARGET x86_64)
set(KAVUL_WINDOWS_BUILD win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
