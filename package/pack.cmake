# Packs the programs (PROGRAMS, in the zip's order) and their read-me into the
# zip users download, and writes
# SHA256SUMS beside it, in DIST (emptied first). Two builds of the same commit
# give the same bytes: the entries come in a fixed order with fixed
# permissions, and all their times are SOURCE_DATE_EPOCH, the commit's time
# unless the caller sets it, in UTC: the zip also holds each time in the
# builder's local time, which would otherwise differ between time zones.
#
# CMake's own tar writes the zip. CPack's archive generators (CMake 3.25)
# honour SOURCE_DATE_EPOCH as well, but store the entries in the order the
# file system lists its staging folder, which differs from one file system to
# another; `tar --mtime` alone leaves the access and creation times the zip
# also holds. Either way the zip records the entries' owner, the user and
# group ids of whoever builds it: strip-nondeterminism then sets them to 0,
# so that the zip is the same whoever builds it.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR epoch STREQUAL "")
    message(FATAL_ERROR "The zip's entries take the time of the last commit, and ${SOURCE_DIR} "
      "has no git history: set SOURCE_DATE_EPOCH to the time to give them.")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changes)
  if(NOT changes STREQUAL "")
    message(WARNING "The sources differ from their last commit, whose time the zip's entries "
      "take:\n${changes}")
  endif()
endif()

set(ENV{TZ} UTC)

file(REMOVE_RECURSE ${STAGE} ${DIST})
file(COPY ${PROGRAMS} DESTINATION ${STAGE} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY ${README} DESTINATION ${STAGE} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
  WORLD_READ)
set(entries "")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  list(APPEND entries ${name})
endforeach()
get_filename_component(readme ${README} NAME)
file(MAKE_DIRECTORY ${DIST})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DIST}/${ZIP} --format=zip -- ${entries}
  ${readme} WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not write ${DIST}/${ZIP}.")
endif()
execute_process(COMMAND strip-nondeterminism --type zip --timestamp $ENV{SOURCE_DATE_EPOCH}
  ${DIST}/${ZIP} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "strip-nondeterminism could not normalise ${DIST}/${ZIP}.")
endif()
file(SHA256 ${DIST}/${ZIP} sum)
file(WRITE ${DIST}/SHA256SUMS "${sum}  ${ZIP}\n")
