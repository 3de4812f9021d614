# kavul_source_constant(VAR FILE NAME PATTERN): sets VAR to the value of the
# constant NAME as the C++ source FILE writes it, `NAME = VALUE`, where
# PATTERN matches the value and holds one group, the part taken (a quoted
# text's letters, a number's digits). A change to FILE configures again, so
# that what the build writes with it follows the source.
function(kavul_source_constant var file name pattern)
  file(STRINGS ${file} line REGEX "${name} = ${pattern}")
  if(NOT line MATCHES "${name} = ${pattern}")
    message(FATAL_ERROR "No ${name} in ${file}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
