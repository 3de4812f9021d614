# Builds the executables BUILT (a list of paths, each named after its
# target) again with the preset PRESET from a copy of the sources at another
# path, in a build folder of its own and at a later time, and checks that
# each is the same, byte for byte, as the one built: neither the folders nor
# the time of a build may show in an executable. Everything goes under WORK,
# in the build folder.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(copy ${WORK}/copy-of-the-sources)
file(COPY ${SOURCE_DIR}/ DESTINATION ${copy} PATTERN .git EXCLUDE PATTERN build EXCLUDE
  PATTERN dist EXCLUDE)
set(targets "")
foreach(built IN LISTS BUILT)
  get_filename_component(target ${built} NAME_WE)
  list(APPEND targets ${target})
endforeach()
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
foreach(step "--preset;${PRESET};-S;${copy};-B;${WORK}/build"
    "--build;${WORK}/build;--target;${targets};-j;${jobs}")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake ${step} failed:\n${output}")
  endif()
endforeach()

set(differing "")
foreach(built IN LISTS BUILT)
  get_filename_component(name ${built} NAME)
  file(SHA256 ${built} built_sum)
  file(SHA256 ${WORK}/build/${name} again_sum)
  if(NOT built_sum STREQUAL again_sum)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  list(JOIN differing ", " differing)
  message(FATAL_ERROR "${differing} of ${WORK}/build differ from those built first; both are "
    "left for comparison.")
endif()
file(REMOVE_RECURSE ${WORK})
list(JOIN BUILT ", " built)
message(STATUS "The second build gave the same ${built}")
