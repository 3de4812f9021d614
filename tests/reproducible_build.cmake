# Builds KavulConfig.exe again with the preset PRESET from a copy of the
# sources at another path, in a build folder of its own and at a later time,
# and checks that it is the same, byte for byte, as BUILT: neither the
# folders nor the time of a build may show in the executable. Everything goes under WORK, in the build folder.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(copy ${WORK}/copy-of-the-sources)
file(COPY ${SOURCE_DIR}/ DESTINATION ${copy} PATTERN .git EXCLUDE PATTERN build EXCLUDE
  PATTERN dist EXCLUDE)
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
foreach(step "--preset;${PRESET};-S;${copy};-B;${WORK}/build"
    "--build;${WORK}/build;--target;KavulConfig;-j;${jobs}")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake ${step} failed:\n${output}")
  endif()
endforeach()

set(again ${WORK}/build/KavulConfig.exe)
file(SHA256 ${BUILT} built_sum)
file(SHA256 ${again} again_sum)
if(NOT built_sum STREQUAL again_sum)
  message(FATAL_ERROR "${again} differs from ${BUILT}; both are left for comparison.")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "The second build gave the same ${BUILT}")
